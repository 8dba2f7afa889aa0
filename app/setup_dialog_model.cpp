/*
 * Decides what the viewer's input leads to and computes the dialog's font and client sizes.
 * Answers go back as plain values for the caller to carry out. The phase only ever leaves
 * Choosing, so one model serves one run.
 */
#include "app/setup_dialog_model.h"

#include <cmath>

std::array<CaptionFontSize, CaptionFontCount> CaptionFontSizes() {
  std::array<CaptionFontSize, CaptionFontCount> sizes{};
  for (int i = 0; i < CaptionFontCount; ++i) {
    // Height is truncated from 2a, not doubled from the width: i = 1 gives a = 11.545, so 11 by
    // 23.
    const double a = std::sin(i * 3.141592653589793 / 10) * 5 + 10;
    sizes[i] = {static_cast<int>(a), static_cast<int>(a + a)};
  }
  return sizes;
}

void SetupDialogModel::SelectMode(int index) {
  // Choice() indexes the lists unchecked and relies on this range test.
  if (index >= 0 && index < static_cast<int>(ModeList.size())) selectedMode = index;
}

void SetupDialogModel::SelectRate(int index) {
  if (index >= 0 && index < static_cast<int>(RateList.size())) selectedRate = index;
}

ChosenMode SetupDialogModel::Choice() const {
  const ModeEntry& mode = ModeList[selectedMode];
  return {static_cast<double>(mode.width), static_cast<double>(mode.height), RateList[selectedRate].hertz};
}

int SetupDialogModel::NextCaptionFont() {
  const int shown = captionFont;
  captionFont = (captionFont + 1) % CaptionFontCount;
  return shown;
}

DialogAction SetupDialogModel::Click(DialogButton button) {
  if (currentPhase != Phase::Choosing) return DialogAction::None;
  switch (button) {
    case DialogButton::ReadMe:
      return DialogAction::ShowReadMe;
    case DialogButton::Quit:
      currentPhase = Phase::Closed;
      return DialogAction::Quit;
    case DialogButton::LetsGo:
      currentPhase = Phase::Preparing;
      return DialogAction::Start;
  }
  return DialogAction::None;
}

bool SetupDialogModel::Press(platform::MouseButton button) {
  if (currentPhase != Phase::Choosing) return false;
  switch (button) {
    case platform::MouseButton::Left:
    case platform::MouseButton::Middle:
      rightClicks = 0;
      return false;
    case platform::MouseButton::Right:
      // Counted on past twenty, so only the press that makes it exactly twenty writes.
      ++rightClicks;
      // The lists are checked only at the twentieth press; correcting them afterwards needs a left
      // or middle press and a new count.
      return rightClicks == GestureRightClicks && selectedMode == static_cast<int>(ModeList.size()) - 1 &&
             selectedRate == static_cast<int>(RateList.size()) - 1;
    case platform::MouseButton::Other:
      return false;
  }
  return false;
}

platform::DialogSize CutClientSize(platform::DialogSize templateClient) {
  // A 300 by 300 template becomes 299 by 245.
  return {templateClient.width + 5 - FrameWidth, templateClient.height - 30 - FrameHeight};
}

platform::DialogSize GrownClientSize(platform::DialogSize cut, int step) {
  // The width stays at the cut size; a cut height of 245 grows from 250 at step 0 to 299 at step
  // 49.
  return {cut.width + 6 - FrameWidth, cut.height + 30 + step - FrameHeight};
}

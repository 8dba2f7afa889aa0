// The setup dialog's logic without a window: the lists' defaults and tables, the caption's ten
// fonts, the hidden gesture, what the buttons lead to, and the cut and growth of its template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/setup_dialog.h"
#include "app/setup_dialog_model.h"
#include "platform/dialog_metrics.h"

using platform::MouseButton;

TEST(SetupDialogModel, DefaultsGive800x600At75Hz) {
  SetupDialogModel model;
  EXPECT_EQ(ModeList[model.modeIndex()].label, std::string("800x600"));
  EXPECT_EQ(RateList[model.rateIndex()].label, std::string("75Hz"));
  const ChosenMode mode = model.Choice();
  EXPECT_EQ(mode.width, 800.0);
  EXPECT_EQ(mode.height, 600.0);
  EXPECT_EQ(mode.refreshRate, 75);
}

TEST(SetupDialogModel, ChoicesComeFromTheTablesNotTheLabels) {
  struct Case {
    int mode, rate;
    double width, height;
    int hertz;
  } cases[] = {{5, 10, 1280, 720, 240}, {0, 0, 640, 400, 60}, {10, 2, 2048, 1536, 72}, {8, 4, 1280, 1024, 85}};
  for (const Case& c : cases) {
    SetupDialogModel model;
    model.SelectMode(c.mode);
    model.SelectRate(c.rate);
    const ChosenMode mode = model.Choice();
    EXPECT_EQ(mode.width, c.width) << ModeList[c.mode].label;
    EXPECT_EQ(mode.height, c.height) << ModeList[c.mode].label;
    EXPECT_EQ(mode.refreshRate, c.hertz) << RateList[c.rate].label;
  }
  // An index off either list changes nothing.
  SetupDialogModel model;
  // The last valid index of both lists is 10. After the two rejected calls the mode is still entry
  // 5, and the rate, never validly chosen, is still the default 75.
  model.SelectMode(5);
  model.SelectMode(11);
  model.SelectMode(-1);
  model.SelectRate(11);
  EXPECT_EQ(model.Choice().width, 1280.0);
  EXPECT_EQ(model.Choice().refreshRate, 75);
}

TEST(SetupDialogModel, CaptionPulsesThroughTenFontsEveryHalfSecond) {
  const std::array<CaptionFontSize, CaptionFontCount> expected = {
      {{10, 20}, {11, 23}, {12, 25}, {14, 28}, {14, 29}, {15, 30}, {14, 29}, {14, 28}, {12, 25}, {11, 23}}};
  // The sizes climb from 10 by 20 to 15 by 30 and come back down. The last one is a step above the
  // first, so the wrap from font 9 to font 0 continues the pulse without a jump.
  EXPECT_EQ(CaptionFontSizes(), expected);
  EXPECT_EQ(CaptionFontCount * CaptionTickMilliseconds, 500);
  SetupDialogModel model;
  std::vector<int> shown;
  // The first call returns font 0, so the index moves on after it is handed out; twelve calls run
  // past the end and show the wrap.
  for (int tick = 0; tick < 12; ++tick) shown.push_back(model.NextCaptionFont());
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
}

namespace {

// One press of a gesture script: R right, L left, M middle, O any other button.
MouseButton ButtonFor(char c) {
  switch (c) {
    case 'R': return MouseButton::Right;
    case 'L': return MouseButton::Left;
    case 'M': return MouseButton::Middle;
    default: return MouseButton::Other;
  }
}

// The presses after which the block is written, counted from 1.
std::vector<int> Writes(SetupDialogModel& model, const std::string& presses) {
  std::vector<int> writes;
  // Positions count from the start of this script, while the model keeps its own click count
  // between calls. A gesture split over two calls therefore reports its position in the second
  // one.
  for (size_t i = 0; i < presses.size(); ++i)
    if (model.Press(ButtonFor(presses[i]))) writes.push_back(static_cast<int>(i) + 1);
  return writes;
}

std::string Right(int count) { return std::string(count, 'R'); }

}  // namespace

// Right clicks count up; a left or middle click starts the count again, and any other button
// leaves it alone. So ten, a left click and twenty more write at 10 + 1 + 20 = 31, while ten,
// another button and ten more write at 21. Past twenty, further right clicks write nothing until a
// reset, which is why forty in a row write once.
TEST(SetupDialogModel, HiddenGestureNeedsExactlyTwentyRightClicksOnTheLastEntries) {
  struct Case {
    const char* what;
    int mode, rate;
    std::string presses;
    std::vector<int> writes;
  } cases[] = {
      {"nineteen", 10, 10, Right(19), {}},
      {"twenty", 10, 10, Right(20), {20}},
      {"a left click after the tenth", 10, 10, Right(10) + "L" + Right(10), {}},
      {"a left click after the tenth, then twenty", 10, 10, Right(10) + "L" + Right(20), {31}},
      {"a middle click after the tenth", 10, 10, Right(10) + "M" + Right(10), {}},
      {"another button does not reset", 10, 10, Right(10) + "O" + Right(10), {21}},
      {"only the mode list on its last entry", 10, 3, Right(20), {}},
      {"only the rate list on its last entry", 2, 10, Right(20), {}},
      {"a second burst of twenty", 10, 10, Right(40), {20}},
      {"a second burst after a left click", 10, 10, Right(20) + "L" + Right(20), {20, 41}},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh model, since the click count would otherwise carry over from the
    // case before.
    SetupDialogModel model;
    model.SelectMode(c.mode);
    model.SelectRate(c.rate);
    EXPECT_EQ(Writes(model, c.presses), c.writes) << c.what;
  }
}

TEST(SetupDialogModel, TheListsAreReadWhenTheTwentiethClickComes) {
  SetupDialogModel model;
  // These nineteen clicks count although the lists are still on their defaults. The selections
  // matter only at the twentieth, which is press 1 of the second script.
  EXPECT_TRUE(Writes(model, Right(19)).empty());
  model.SelectMode(10);
  model.SelectRate(10);
  EXPECT_EQ(Writes(model, "R"), std::vector<int>{1});
}

TEST(SetupDialogModel, ButtonsLeadWhereTheySayOnlyWhileChoosing) {
  {
    SetupDialogModel model;  // the box, as often as asked; nothing else changes
    EXPECT_EQ(model.Click(DialogButton::ReadMe), DialogAction::ShowReadMe);
    EXPECT_EQ(model.Click(DialogButton::ReadMe), DialogAction::ShowReadMe);
    EXPECT_EQ(model.phase(), SetupDialogModel::Phase::Choosing);
    EXPECT_EQ(model.Click(DialogButton::Quit), DialogAction::Quit);
    EXPECT_EQ(model.phase(), SetupDialogModel::Phase::Closed);
    // Once closed, the model answers a click with no action, even on the button that would have
    // started the show.
    EXPECT_EQ(model.Click(DialogButton::LetsGo), DialogAction::None);
  }
  {
    SetupDialogModel model;  // once the preparation runs, the dialog takes no more input
    model.SelectMode(10);
    model.SelectRate(10);
    EXPECT_EQ(Writes(model, Right(10)), std::vector<int>{});
    EXPECT_EQ(model.Click(DialogButton::LetsGo), DialogAction::Start);
    EXPECT_EQ(model.phase(), SetupDialogModel::Phase::Preparing);
    for (DialogButton button : {DialogButton::LetsGo, DialogButton::Quit, DialogButton::ReadMe})
      EXPECT_EQ(model.Click(button), DialogAction::None);
    // With the ten clicks made before the start, these would reach twenty with both lists on their
    // last entries. Nothing is written, because presses no longer act during the preparation.
    EXPECT_TRUE(Writes(model, Right(10)).empty());
  }
}

// With the dialog font at any usual size, the cut hides the whole progress bar and none of the
// buttons, and the fifty one-pixel steps uncover the whole bar.
TEST(SetupDialogLayout, CutHidesTheProgressBarAndGrowthUncoversIt) {
  const platform::DialogTemplate& t = SetupDialogTemplate();
  const platform::DialogBaseUnits unitsToTry[] = {{5, 12}, {6, 13}, {7, 15}, {8, 16}};
  for (const platform::DialogBaseUnits& units : unitsToTry) {
    // Dialog units scale with the font, so the full size and each control are converted with the
    // same base units before they are compared.
    const platform::PixelRect full = platform::DialogUnitsToPixels(0, 0, t.width, t.height, units);
    const platform::DialogSize cut = CutClientSize({full.width, full.height});
    int buttonsBottom = 0, barTop = 0, barBottom = 0, rightmost = 0;
    for (int i = 0; i < t.controlCount; ++i) {
      const platform::DialogControl& c = t.controls[i];
      const platform::PixelRect r = platform::DialogUnitsToPixels(c.x, c.y, c.width, c.height, units);
      rightmost = std::max(rightmost, r.x + r.width);
      if (c.kind == platform::DialogControlKind::ProgressBar) {
        barTop = r.y;
        barBottom = r.y + r.height;
      } else {
        // Every control that is not the progress bar counts as a button here, and the lowest edge
        // among them sets the least height the cut must keep.
        buttonsBottom = std::max(buttonsBottom, r.y + r.height);
      }
    }
    const std::string where = std::to_string(units.x) + "x" + std::to_string(units.y);
    // The cut edge must fall between the lowest button and the top of the bar; touching either is
    // allowed.
    EXPECT_LE(buttonsBottom, cut.height) << where;
    EXPECT_LE(cut.height, barTop) << where;
    EXPECT_LE(rightmost, cut.width) << where;
    for (int step = 0; step < GrowthSteps; ++step) {
      const platform::DialogSize grown = GrownClientSize(cut, step);
      EXPECT_EQ(grown.width, cut.width) << where;
      // The first step already adds 5 pixels and each later one adds 1 more. With fifty steps the
      // last is step 49, which adds 54, and that must reach the bar's bottom edge.
      EXPECT_EQ(grown.height, cut.height + 5 + step) << where;
    }
    EXPECT_GE(GrownClientSize(cut, GrowthSteps - 1).height, barBottom) << where;
  }
  // Fifty steps at 20 milliseconds each: the whole growth lasts one second.
  EXPECT_EQ(GrowthSteps * GrowthStepMilliseconds, 1000);
}

TEST(SetupDialogReadMe, NamesTheUnpackFolderAndEnoughSpace) {
  // Five megabytes is the least the text asks for, so 3000000 bytes of data still give 5, while
  // 7103467 bytes below give 7.
  EXPECT_EQ(ReadMeText("/tmp", 3000000),
            "1. Make sure that your folder /tmp have write access and have at least 5 MB of free space.\n\n"
            "2. If you want to make screenshots you should launch Tharnovelle from write-accessible device, "
            "because Tharnovelle writes screenshots in its current path.");
  // More data than the five megabytes the text has always asked for: the figure follows it.
  EXPECT_NE(ReadMeText("/var/tmp", 7103467).find("your folder /var/tmp have write access and have at least 7 MB"),
            std::string::npos);
}

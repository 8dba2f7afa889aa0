// The setup dialog's logic, without any window: the two lists and what their entries mean, the
// pulse of the "Let's go!" caption, the hidden gesture's count, what each button leads to, and
// the dialog's sizes when its bottom is cut off and when it grows. The dialog's window
// (app/setup_dialog.cpp over platform/dialog.h) only shows this and reports what the user does.
#pragma once
#include <array>
#include <cstdint>

#include "platform/dialog.h"

struct ModeEntry {
  const char* label;
  int width;
  int height;
};
struct RateEntry {
  const char* label;
  int hertz;
};

// The two lists, in order. The labels are shown, never parsed: the numbers come from here.
inline constexpr std::array<ModeEntry, 11> ModeList = {{{"640x400", 640, 400},
                                                        {"640x480", 640, 480},
                                                        {"800x600", 800, 600},
                                                        {"1024x768", 1024, 768},
                                                        {"1152x864", 1152, 864},
                                                        {"1280x720", 1280, 720},
                                                        {"1280x768", 1280, 768},
                                                        {"1280x960", 1280, 960},
                                                        {"1280x1024", 1280, 1024},
                                                        {"1600x1200", 1600, 1200},
                                                        {"2048x1536", 2048, 1536}}};
inline constexpr std::array<RateEntry, 11> RateList = {{{"60Hz", 60},
                                                        {"70Hz", 70},
                                                        {"72Hz", 72},
                                                        {"75Hz", 75},
                                                        {"85Hz", 85},
                                                        {"100Hz", 100},
                                                        {"120Hz", 120},
                                                        {"140Hz", 140},
                                                        {"150Hz", 150},
                                                        {"200Hz", 200},
                                                        {"240Hz", 240}}};
constexpr int DefaultModeIndex = 2;  // "800x600"
constexpr int DefaultRateIndex = 3;  // "75Hz"

// The caption pulses through ten fonts, one per timer tick, swelling and shrinking every 0.5 s.
constexpr int CaptionFontCount = 10;
constexpr int CaptionTickMilliseconds = 50;
struct CaptionFontSize {
  int width;   // average character width in pixels
  int height;  // character cell height in pixels
  bool operator==(const CaptionFontSize&) const = default;
};
// Font i: a = 10 + 5 sin(iπ/10); width a, height 2a, each truncated.
std::array<CaptionFontSize, CaptionFontCount> CaptionFontSizes();

// The hidden gesture: this many right-clicks in a row, with both lists on their last entries.
constexpr uint32_t GestureRightClicks = 20;

// What "Let's go!" puts in the global settings.
struct ChosenMode {
  double width;
  double height;
  int32_t refreshRate;
};

enum class DialogButton { LetsGo, Quit, ReadMe };
enum class DialogAction {
  None,        // nothing happens
  ShowReadMe,  // the information box; the dialog stays as it is
  Quit,        // the dialog ends with 0: no show
  Start,       // the preparation starts, then the show
};

class SetupDialogModel {
 public:
  enum class Phase { Choosing, Preparing, Closed };

  Phase phase() const { return currentPhase; }

  // The lists' selections; an index outside a list is ignored.
  void SelectMode(int index);
  void SelectRate(int index);
  int modeIndex() const { return selectedMode; }
  int rateIndex() const { return selectedRate; }
  ChosenMode Choice() const;

  // The font the caption shows at this tick (an index into CaptionFontSizes); the next tick
  // shows the next one, after the tenth the first again.
  int NextCaptionFont();

  // A button was clicked. Only while choosing does anything happen: once "Let's go!" has started
  // the preparation, or the dialog has ended, clicks lead nowhere.
  DialogAction Click(DialogButton button);

  // A mouse press on the dialog's background or its labels; true when it completes the hidden
  // gesture, so the embedded block is to be written now. A left or middle press starts a new
  // count; the right-clicks after the twentieth do nothing.
  bool Press(platform::MouseButton button);

 private:
  Phase currentPhase = Phase::Choosing;
  int selectedMode = DefaultModeIndex;
  int selectedRate = DefaultRateIndex;
  int captionFont = 0;       // shown at the next tick
  uint32_t rightClicks = 0;  // since the last left or middle press
};

// ---- Sizes, in pixels of the client area ----------------------------------------------------------

// The window sizes the dialog is given were written for a frame 3 pixels wide on each side and a
// 19-pixel caption; here they become sizes of the client area, whatever frame the desktop draws.
constexpr int FrameWidth = 2 * 3;
constexpr int FrameHeight = 19 + 2 * 3;
constexpr int GrowthSteps = 50;
constexpr int GrowthStepMilliseconds = 20;

// At start the window is made 5 pixels wider and 30 pixels shorter than the template's client
// area, which cuts the progress bar off the bottom.
platform::DialogSize CutClientSize(platform::DialogSize templateClient);
// Growth step i (0 … 49) after "Let's go!": one pixel taller each, from the cut size read once.
platform::DialogSize GrownClientSize(platform::DialogSize cut, int step);

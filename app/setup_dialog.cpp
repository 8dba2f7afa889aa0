// The setup dialog's template and its dialog procedure: everything the user does goes to the
// model (setup_dialog_model.h), and what the model answers is carried out here.
#include "app/setup_dialog.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "app/data_folder.h"
#include "app/progress.h"
#include "app/setup_dialog_model.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "app/window.h"
#include "base/settings.h"
#include "platform/binary_file.h"
#include "platform/dialog.h"
#include "platform/message_box.h"

namespace {

using platform::DialogControlKind;

// Labels and the group box in the template carry id 0 instead, because nothing in the dialog
// procedure addresses them.
constexpr int IdModeList = 1001;
constexpr int IdRateList = 1002;
constexpr int IdLetsGo = 1003;
constexpr int IdQuit = 1004;
constexpr int IdReadMe = 1005;
constexpr int IdProgressBar = 1012;

// Template 101, in dialog units.
constexpr platform::DialogControl Controls[] = {
    {DialogControlKind::Label, 0, "Video mode", 6, 6, 38, 8},
    {DialogControlKind::Label, 0, "Refresh rate", 6, 24, 42, 8},
    {DialogControlKind::DropDownList, IdModeList, nullptr, 54, 6, 102, 90},
    {DialogControlKind::DropDownList, IdRateList, nullptr, 54, 24, 102, 96},
    {DialogControlKind::DefaultButton, IdLetsGo, "Let's go!", 6, 90, 102, 54},
    {DialogControlKind::Button, IdQuit, "return 0", 114, 120, 42, 24},
    {DialogControlKind::Label, 0, "ESC - Exit", 18, 55, 32, 8},
    {DialogControlKind::Label, 0, "F12 - Screenshot", 18, 69, 57, 8},
    {DialogControlKind::GroupBox, 0, "Hot keys", 6, 42, 150, 42},
    {DialogControlKind::ProgressBar, IdProgressBar, nullptr, 6, 156, 150, 18},
    {DialogControlKind::Button, IdReadMe, "Read Me !", 114, 90, 42, 24},
};

// The height of 183 units still includes the progress bar, which spans 156 to 174. Initialise cuts
// that strip off, and LetsGo grows the dialog back over it.
constexpr platform::DialogTemplate SetupTemplate = {
    "Choose your destiny", "Arial", 8, 163, 183, Controls, static_cast<int>(std::size(Controls))};

constexpr char kArchive[] = "data.gm";
constexpr char kGestureFileName[] = "abc";

// A free function, because ProgressListener is a plain function pointer and cannot carry an
// object.
void ShowProgress(int value) {
  platform::SetProgress(IdProgressBar, value);
  platform::UpdateDialog();  // the bar is redrawn between the preparation's steps
}

class SetupDialog final : public platform::DialogEvents {
 public:
  explicit SetupDialog(GestureFile block) : gestureBlock(block) {}

  void Initialise() override {
    platform::SetDialogClientSize(CutClientSize(platform::DialogClientSize()));
    for (const ModeEntry& mode : ModeList) platform::AddListEntry(IdModeList, mode.label);
    for (const RateEntry& rate : RateList) platform::AddListEntry(IdRateList, rate.label);
    // The model starts from the same two default indices, so the lists and Choice() agree even if
    // the viewer never touches them.
    platform::SelectListEntry(IdModeList, DefaultModeIndex);
    platform::SelectListEntry(IdRateList, DefaultRateIndex);
    platform::StartDialogTimer(CaptionTickMilliseconds);
    const auto sizes = CaptionFontSizes();
    for (int i = 0; i < CaptionFontCount; ++i)
      captionFonts[i] = platform::CreateDialogFont("Times new Roman", sizes[i].width, sizes[i].height, 700);
  }

  void TimerTick() override { platform::SetControlFont(IdLetsGo, captionFonts[model.NextCaptionFont()]); }

  void SelectionChanged(int id, int index) override {
    if (id == IdModeList) model.SelectMode(index);
    if (id == IdRateList) model.SelectRate(index);
  }

  void MousePressed(platform::MouseButton button) override {
    // Press returns true at most once per count, so further right-clicks don't write the file
    // again.
    if (model.Press(button)) WriteGestureFile();
  }

  void ButtonClicked(int id) override {
    DialogButton button;
    switch (id) {
      case IdLetsGo: button = DialogButton::LetsGo; break;
      case IdQuit: button = DialogButton::Quit; break;
      case IdReadMe: button = DialogButton::ReadMe; break;
      // Leaves before the switch below, which would otherwise read `button` without a value.
      default: return;
    }
    switch (model.Click(button)) {
      case DialogAction::ShowReadMe: ShowReadMe(); break;
      case DialogAction::Quit:
        DeleteCaptionFonts();
        // RunSetupDialog turns this 0 into SetupResult::Quit through its default case.
        platform::EndDialog(0);
        break;
      case DialogAction::Start: LetsGo(); break;
      case DialogAction::None: break;
    }
  }

 private:
  void DeleteCaptionFonts() {
    for (int& font : captionFonts) {
      platform::DeleteDialogFont(font);
      font = 0;
    }
  }

  void ShowReadMe() {
    struct stat archive {};
    const unsigned long long bytes = stat(ShowDataPath(kArchive).c_str(), &archive) == 0 ? static_cast<unsigned long long>(archive.st_size) : 0;
    // The box runs its own loop, in which the caption keeps pulsing.
    platform::ShowMessageBox(ReadMeText(TempParentFolder(), bytes).c_str(), "Tharnovelle :: info",
                             platform::MessageIcon::None);
  }

  void WriteGestureFile() {
    // Nothing is shown and nothing checked: the block is there or it is not.
    BinaryFile file;
    // The name has no folder, so the file lands in the current directory; if it cannot be created,
    // the write is skipped.
    if (file.CreateForWriting(kGestureFileName)) file.Write(gestureBlock.bytes, static_cast<uint32_t>(gestureBlock.size));
  }

  void LetsGo() {
    // Everything from here runs inside the button's handler: the dialog does not respond until
    // the preparation ends, so the mode it shows is the one the show plays.
    platform::HoldDialogInput();
    const ChosenMode mode = model.Choice();
    ScreenWidth = mode.width;
    ScreenHeight = mode.height;
    RefreshRate = mode.refreshRate;
    CreateDemoWindow();
    // The timer goes before its fonts: the boxes the preparation may show run their own loops.
    platform::StopDialogTimer();
    DeleteCaptionFonts();
    const platform::DialogSize cut = platform::DialogClientSize();
    for (int step = 0; step < GrowthSteps; ++step) {
      platform::SetDialogClientSize(GrownClientSize(cut, step));
      platform::UpdateDialog();
      platform::SleepMilliseconds(GrowthStepMilliseconds);
    }
    platform::ShowControl(IdProgressBar);
    ShowProgress(0);
    SetProgressListener(ShowProgress);
    const bool prepared = UnpackAndLoad();
    SetProgressListener(nullptr);
    if (!prepared) FailStartup();
    platform::EndDialog(1);
  }

  SetupDialogModel model;
  std::array<int, CaptionFontCount> captionFonts{};
  GestureFile gestureBlock;
};

}  // namespace

const platform::DialogTemplate& SetupDialogTemplate() { return SetupTemplate; }

// Rounds the archive up to whole megabytes, with a floor of 5. For example, 5,242,881 bytes is one
// byte over 5 MB and gives 6, while 0 bytes gives 5.
std::string ReadMeText(const std::string& unpackFolder, unsigned long long archiveBytes) {
  constexpr unsigned long long kMegabyte = 1024 * 1024;
  // What the text has always asked for, or more when the data is bigger.
  const unsigned long long megabytes = std::max(5ULL, (archiveBytes + kMegabyte - 1) / kMegabyte);
  return "1. Make sure that your folder " + unpackFolder + " have write access and have at least " +
         std::to_string(megabytes) +
         " MB of free space.\n\n2. If you want to make screenshots you should launch Tharnovelle from "
         "write-accessible device, because Tharnovelle writes screenshots in its current path.";
}

SetupResult RunSetupDialog(GestureFile gestureBlock) {
  SetupDialog dialog(gestureBlock);
  // Blocks until the dialog ends. The 1 comes from LetsGo and the 0 from the Quit button; any
  // value other than 1 or -1 also counts as Quit, so the show never starts unprepared.
  switch (platform::RunDialog(SetupTemplate, &dialog)) {
    case -1: return SetupResult::NoDisplay;
    case 1: return SetupResult::Start;
    default: return SetupResult::Quit;
  }
}

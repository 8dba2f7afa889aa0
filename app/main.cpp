// tharnovelle: the show. The setup dialog, then the show from the first scene to the end screen.
// Escape ends it at any moment; F12 saves a screenshot. Takes only --help and --version.
#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/gesture_block.h"
#include "app/main_loop.h"
#include "app/setup_dialog.h"
#include "app/show_host.h"
#include "app/startup.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "platform/executable_folder.h"
#include "platform/memory.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLineAction::Help:
      std::fputs(HelpText(InstalledDataFolder(platform::ExecutableFolder())).c_str(), stdout);
      return 0;
    case CommandLineAction::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case CommandLineAction::Misuse:
      std::fprintf(stderr, "tharnovelle: %s\n%s", line.problem.c_str(), UsageLine().c_str());
      return MisuseExitCode;
    case CommandLineAction::Play: break;
  }
  platform::ConfigureHeap();
  // From the first moment: SIGINT, SIGTERM or SIGHUP, during the dialog as during the show, end
  // the program with exit code 0 and nothing left behind.
  InstallRemovalSignalHandlers();
  UseShowDataFrom(FindShowData(platform::ExecutableFolder()));
  switch (RunSetupDialog({GestureBlock, GestureBlockSize})) {
    case SetupResult::Quit:
      return 0;
    case SetupResult::Start:
      break;
    case SetupResult::NoDisplay:
      // No desktop to show the dialog on. A text console where SDL finds a screen of its own
      // still plays, as "Let's go!" would with the default mode; with no screen at all nobody
      // would see it, and it would only keep the processor busy.
      if (!platform::ScreenAvailable()) {
        std::fprintf(stderr, "tharnovelle: no display to play on (no X or Wayland display could be opened and SDL found no screen)\n");
        return 1;
      }
      std::fprintf(stderr, "tharnovelle: no display for the setup dialog; starting at 800x600, 75Hz\n");
      if (!PrepareShow()) FailStartup();
      break;
  }
  PlayShow();
  Host().RestoreDesktopMode();  // the normal end leaves the desktop as it found it, too
  return 0;
}

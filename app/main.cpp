// tharnovelle: the show. No options: the setup dialog, then the show from the first scene to the
// end screen. Escape ends it at any moment; F12 saves a screenshot.
#include <cstdio>

#include "app/gesture_block.h"
#include "app/main_loop.h"
#include "app/setup_dialog.h"
#include "app/show_host.h"
#include "app/startup.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "platform/memory.h"

int main() {
  platform::ConfigureHeap();
  // From the first moment: SIGINT, SIGTERM or SIGHUP, during the dialog as during the show, end
  // the program with exit code 0 and nothing left behind.
  InstallRemovalSignalHandlers();
  switch (RunSetupDialog({GestureBlock, GestureBlockSize})) {
    case SetupResult::Quit:
      return 0;
    case SetupResult::Start:
      break;
    case SetupResult::NoDisplay:
      // No desktop to show the dialog on (a text console, say), where SDL may still find a
      // screen: the show starts as "Let's go!" would with the default mode.
      std::fprintf(stderr, "tharnovelle: no display for the setup dialog; starting at 800x600, 75Hz\n");
      if (!PrepareShow()) FailStartup();
      break;
  }
  PlayShow();
  Host().RestoreDesktopMode();  // the normal end leaves the desktop as it found it, too
  return 0;
}

// The setup dialog "Choose your destiny": the viewer picks a video mode and a refresh rate and
// presses "Let's go!"; the dialog then grows a progress bar and runs the whole preparation
// (window, unpacking, rendering context, extensions, assets) before it closes.
#pragma once
#include <cstddef>
#include <string>

#include "platform/dialog.h"

// The block the hidden gesture writes to "abc" (the show passes the one linked into it).
struct GestureFile {
  const unsigned char* bytes;
  size_t size;
};

enum class SetupResult {
  Quit,       // "return 0": no show, nothing touched
  Start,      // prepared: the window exists hidden, the context is current, every asset loaded
  NoDisplay,  // the dialog cannot be shown here; nothing was done
};

// Runs the dialog modally. A failed preparation does not return: it shows "Critical error while
// unpacking! Sorry...", removes what was unpacked and ends the process with exit code 0.
SetupResult RunSetupDialog(GestureFile gestureBlock);

// Template 101: the dialog's controls in dialog units.
const platform::DialogTemplate& SetupDialogTemplate();

// The text of the "Read Me !" box. The unpack folder is named as the show really uses it, and the
// space asked for covers `archiveBytes` (data.gm, whose meshes are stored uncompressed).
std::string ReadMeText(const std::string& unpackFolder, unsigned long long archiveBytes);

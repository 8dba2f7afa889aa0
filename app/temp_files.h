// The private directory data.gm is unpacked into, and the removal of everything unpacked there;
// removal runs on every way out after preparation began, including SIGINT, SIGTERM and SIGHUP.
//
// The directory is made atomically with mkdtemp under $TMPDIR (or /tmp) as
// "temp_directory_for_tharnovelle.XXXXXX", mode 0700: a fixed, guessable name in a shared
// folder would let another user plant links or files there first.
#pragma once
#include <string>
#include <vector>

#include "platform/archive.h"

// Makes a new unpack directory (removing a previous one first) and, once per process, installs
// the handlers that remove it when the process is ended by SIGINT, SIGTERM or SIGHUP (they then
// end the process with exit code 0, like every other way out). False when it cannot be made.
bool CreateTempDirectory();

// The unpack directory's full path without a trailing '/'; empty when there is none.
const std::string& TempDirectory();
// A descriptor open on it (extraction writes below it); -1 when there is none.
int TempDirectoryFd();
// Every file and folder made inside it, in creation order; extraction appends to it.
std::vector<platform::CreatedEntry>& TempFilesCreated();

// While the show plays (from the display mode switch on), SIGINT, SIGTERM and SIGHUP only ask for
// the close path, which the next frame takes (CloseShow: desktop mode restored, files removed,
// exit code 0). Before that, or at a second signal that comes before the frame does, the handler
// removes the files and ends the process at once.
void EndSignalsBetweenFrames(bool betweenFrames);
// True once such a signal has asked for the close path.
bool EndRequestedBySignal();

// Removes exactly what TempFilesCreated lists, deepest first and never following a link, then the
// directory itself. Does nothing when there is nothing to remove, so it is safe to call twice.
void RemoveTempFiles();

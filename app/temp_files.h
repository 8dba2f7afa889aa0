// The private directory data.gm is unpacked into, and the removal of everything unpacked there;
// removal runs on every way out after preparation began, including SIGINT, SIGTERM and SIGHUP.
//
// The directory is made atomically with mkdtemp under $TMPDIR (or /tmp) as
// "temp_directory_for_tharnovelle.XXXXXX", mode 0700: a fixed, guessable name in a shared
// folder would let another user plant links or files there first. It holds the owner marker
// ".tharnovelle-owner" besides what is unpacked, and making it removes what killed runs left
// beside it (temp_leftovers.h).
#pragma once
#include <string>
#include <vector>

#include "platform/archive.h"

// Installs, once per process, the handlers that end it on SIGINT, SIGTERM or SIGHUP: they remove
// the unpack directory when there is one and end the process with exit code 0, like every other
// way out. The show installs them before its setup dialog, so a signal while the dialog is up
// ends it the same way; a signal ignored from the start (nohup) stays ignored. Call it on the
// thread that runs the show.
void InstallRemovalSignalHandlers();

// Makes a new unpack directory (removing a previous one first), installing the handlers above if
// that has not been done. False when it cannot be made, with `problem` (when given) saying which
// folder and why.
bool CreateTempDirectory(std::string* problem = nullptr);

// The folder the unpack directory is made in: $TMPDIR, or /tmp when it is unset or empty.
std::string TempParentFolder();

// The unpack directory's full path without a trailing '/'; empty when there is none.
const std::string& TempDirectory();
// A descriptor open on it (extraction writes below it); -1 when there is none.
int TempDirectoryFd();
// Every file and folder made inside it, in creation order; extraction appends to it.
std::vector<platform::CreatedEntry>& TempFilesCreated();

// While the display runs in a mode of the show's own, a removal signal must not end the process
// before the desktop's mode is back: from this call on the handlers only ask, and the main loop's
// next frame closes the show as Escape does (CloseShow). A second signal ends it at once.
void DeferSignalsToShow();
// True once a removal signal has asked the show to close.
bool CloseRequestedBySignal();
// That signal's number; 0 while none has come.
int SignalThatRequestedClose();
// From this call on, a signal that ends the process at once ends it with 128 + its number (as a
// shell reports it) instead of 0: for the capture tool, whose callers must not take a stopped
// capture for a finished one.
void ExitCodeSaysSignal();

// Removes exactly what TempFilesCreated lists, deepest first and never following a link, then the
// directory itself. Does nothing when there is nothing to remove, so it is safe to call twice.
void RemoveTempFiles();

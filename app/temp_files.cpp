// The unpack directory and its removal. The state is one record that a signal handler may read:
// everything the handler needs (two descriptors, a name, the list of created entries) is in
// place before it can run, and every change to the list happens with all signals held back (the
// extraction holds them while it creates and records; RemoveTempFiles holds them while it
// removes), so the handler only ever sees a complete list and uses only unlinkat, close and
// _exit, which are async-signal-safe. While the show plays, the handler only sets a flag: the
// desktop mode can be restored only from the show's own thread, between two frames.
#include "app/temp_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

#include "platform/signals_held.h"

namespace {

constexpr char kDirectoryPrefix[] = "temp_directory_for_tharnovelle.";
constexpr char kDefaultParent[] = "/tmp";
constexpr int kRemovalSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct TempFilesState {
  int parentFd = -1;                          // the folder holding the unpack directory
  int dirFd = -1;                             // the unpack directory itself
  char name[NAME_MAX + 1] = {};               // its name inside the parent
  std::string path;                           // parent + '/' + name, for the mesh loaders
  std::vector<platform::CreatedEntry> created;  // what extraction made, in creation order
  bool handlersInstalled = false;             // the signal handlers are set once per process
};

TempFilesState state;
volatile sig_atomic_t endBetweenFrames = 0;  // the show plays: a signal asks the next frame to close
volatile sig_atomic_t endRequested = 0;      // a signal has asked

// Removes what was created, newest first, so every folder is empty when its turn comes; then
// the directory. unlinkat never follows a link in the last component, and every earlier one is
// a folder this process made inside its own 0700 directory. Async-signal-safe.
void RemoveEverything() {
  if (state.dirFd < 0) return;
  for (size_t i = state.created.size(); i-- > 0;) {
    const platform::CreatedEntry& entry = state.created[i];
    unlinkat(state.dirFd, entry.path.c_str(), entry.isFolder ? AT_REMOVEDIR : 0);
  }
  close(state.dirFd);
  state.dirFd = -1;
  unlinkat(state.parentFd, state.name, AT_REMOVEDIR);
  close(state.parentFd);
  state.parentFd = -1;
}

void OnEndingSignal(int) {
  if (endBetweenFrames && !endRequested) {
    endRequested = 1;
    return;
  }
  RemoveEverything();
  _exit(0);
}

void InstallHandlers() {
  if (state.handlersInstalled) return;
  state.handlersInstalled = true;
  struct sigaction action = {};
  action.sa_handler = OnEndingSignal;
  sigfillset(&action.sa_mask);  // no second handler inside the first
  for (int signal : kRemovalSignals) {
    struct sigaction previous = {};
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;  // started under nohup: keep ignoring
    sigaction(signal, &action, nullptr);
  }
}

std::string ParentFolder() {
  const char* tmpdir = getenv("TMPDIR");
  std::string parent = (tmpdir && tmpdir[0]) ? tmpdir : kDefaultParent;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  return parent;
}

}  // namespace

bool CreateTempDirectory() {
  RemoveTempFiles();
  InstallHandlers();
  const std::string parent = ParentFolder();
  std::string pattern = parent + "/" + kDirectoryPrefix + "XXXXXX";
  if (pattern.size() >= PATH_MAX) return false;
  platform::SignalsHeld held;  // a handler must find the directory recorded once it exists
  if (!mkdtemp(pattern.data())) return false;  // mode 0700, a name nobody could predict
  const char* name = pattern.c_str() + parent.size() + 1;
  state.parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  state.dirFd = state.parentFd < 0 ? -1 : openat(state.parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (state.dirFd < 0) {
    rmdir(pattern.c_str());
    if (state.parentFd >= 0) close(state.parentFd);
    state.parentFd = -1;
    return false;
  }
  std::strncpy(state.name, name, sizeof state.name - 1);
  state.path = pattern;
  state.created.clear();
  return true;
}

void EndSignalsBetweenFrames(bool betweenFrames) { endBetweenFrames = betweenFrames ? 1 : 0; }

bool EndRequestedBySignal() { return endRequested != 0; }

const std::string& TempDirectory() { return state.path; }

int TempDirectoryFd() { return state.dirFd; }

std::vector<platform::CreatedEntry>& TempFilesCreated() { return state.created; }

void RemoveTempFiles() {
  platform::SignalsHeld held;
  RemoveEverything();
  state.created.clear();
  state.path.clear();
  state.name[0] = '\0';
}

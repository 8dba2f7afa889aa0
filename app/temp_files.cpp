// The unpack directory and its removal. The state is one record that a signal handler may read:
// everything the handler needs (two descriptors, a name, the list of created entries) is in
// place before it can run, and every change to the list happens with all signals held back (the
// extraction holds them while it creates and records; RemoveTempFiles holds them while it
// removes), so the handler only ever sees a complete list and uses only unlinkat, close,
// pthread_self, pthread_kill and _exit, which are async-signal-safe. It runs on the show's
// thread: taken on another, the signal is sent on to it. While the display is in a mode of the
// show's own, the handler only sets a flag for the main loop, which restores the mode before it
// ends the process. Where no handler can run (SIGKILL, a crash), the directory's owner marker and
// lock let the next run tell it is a leftover and remove it (temp_leftovers.h).
#include "app/temp_files.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

#include "app/temp_leftovers.h"
#include "platform/signals_held.h"

namespace {

constexpr char kDefaultParent[] = "/tmp";
constexpr int kRemovalSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct TempFilesState {
  int parentFd = -1;                          // the folder holding the unpack directory
  int dirFd = -1;                             // the unpack directory itself
  char name[NAME_MAX + 1] = {};               // its name inside the parent
  std::string path;                           // parent + '/' + name, for the mesh loaders
  std::vector<platform::CreatedEntry> created;  // what extraction made, in creation order
  bool handlersInstalled = false;             // the signal handlers are set once per process
  pthread_t showThread{};                     // the thread that installed them: the show's
};

TempFilesState state;

// Removes what was created, newest first, so every folder is empty when its turn comes; then
// the directory. unlinkat never follows a link in the last component, and every earlier one is
// a folder this process made inside its own 0700 directory. Async-signal-safe.
void RemoveEverything() {
  if (state.dirFd < 0) return;
  for (size_t i = state.created.size(); i-- > 0;) {
    const platform::CreatedEntry& entry = state.created[i];
    unlinkat(state.dirFd, entry.path.c_str(), entry.isFolder ? AT_REMOVEDIR : 0);
  }
  unlinkat(state.dirFd, kOwnerMarkerName, 0);
  close(state.dirFd);  // lets go of the lock that says a live run owns it
  state.dirFd = -1;
  unlinkat(state.parentFd, state.name, AT_REMOVEDIR);
  close(state.parentFd);
  state.parentFd = -1;
}

volatile sig_atomic_t deferToShow = 0;     // the show closes itself on the next frame
volatile sig_atomic_t closeRequested = 0;  // the signal that came while deferring; 0: none
volatile sig_atomic_t exitCodeSaysSignal = 0;  // end with 128 + the signal's number, not 0

void RemoveAndExit(int signal) {
  // A thread some library started without blocking signals (GLib's, under GTK) may take it: the
  // show's thread is where the lists are held still, so it goes there (pending while held).
  if (!pthread_equal(pthread_self(), state.showThread)) {
    pthread_kill(state.showThread, signal);
    return;
  }
  if (deferToShow && !closeRequested) {
    closeRequested = signal;
    return;
  }
  RemoveEverything();
  _exit(exitCodeSaysSignal ? 128 + signal : 0);
}

}  // namespace

void InstallRemovalSignalHandlers() {
  if (state.handlersInstalled) return;
  state.handlersInstalled = true;
  state.showThread = pthread_self();
  struct sigaction action = {};
  action.sa_handler = RemoveAndExit;
  sigfillset(&action.sa_mask);  // no second handler inside the first
  for (int signal : kRemovalSignals) {
    struct sigaction previous = {};
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;  // started under nohup: keep ignoring
    sigaction(signal, &action, nullptr);
  }
}

std::string TempParentFolder() {
  const char* tmpdir = getenv("TMPDIR");
  std::string parent = (tmpdir && tmpdir[0]) ? tmpdir : kDefaultParent;
  while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
  return parent;
}

bool CreateTempDirectory(std::string* problem) {
  RemoveTempFiles();
  InstallRemovalSignalHandlers();
  const std::string parent = TempParentFolder();
  // Says which folder and why, for the one who has to fix it.
  const auto fail = [&parent, problem](int error) {
    if (problem) *problem = "cannot make the unpack folder in " + parent + ": " + std::strerror(error);
    return false;
  };
  std::string pattern = parent + "/" + kUnpackDirectoryPrefix + "XXXXXX";
  if (pattern.size() >= PATH_MAX) return fail(ENAMETOOLONG);
  platform::SignalsHeld held;  // a handler must find the directory recorded once it exists
  if (!mkdtemp(pattern.data())) return fail(errno);  // mode 0700, a name nobody could predict
  const char* name = pattern.c_str() + parent.size() + 1;
  state.parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  state.dirFd = state.parentFd < 0 ? -1 : openat(state.parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (state.dirFd < 0) {
    const int error = errno;
    rmdir(pattern.c_str());
    if (state.parentFd >= 0) close(state.parentFd);
    state.parentFd = -1;
    return fail(error);
  }
  MarkUnpackDirectoryAsOurs(state.dirFd);
  // What runs killed beyond the reach of any handler left here (temp_leftovers.h).
  RemoveLeftoverUnpackDirectories(state.parentFd, name);
  std::strncpy(state.name, name, sizeof state.name - 1);
  state.path = pattern;
  state.created.clear();
  return true;
}

void DeferSignalsToShow() { deferToShow = 1; }

void ExitCodeSaysSignal() { exitCodeSaysSignal = 1; }

bool CloseRequestedBySignal() { return closeRequested != 0; }

int SignalThatRequestedClose() { return closeRequested; }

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

// Holds back every signal for as long as it lives, restoring the previous mask after. Used where
// a signal handler must never see a change half made, and around starting the show's own second
// thread: a thread inherits its creator's mask, so that thread never takes a signal and the
// handler only ever runs on the show's thread, where the holding means something. (Mesa and SDL
// block the signals in the threads they start themselves.)
#pragma once
#include <signal.h>

namespace platform {

class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous;
};

}  // namespace platform

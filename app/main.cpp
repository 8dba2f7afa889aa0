// tharnovelle: the show. No options: it prepares itself, then plays from the first scene to the
// end screen. Escape ends it at any moment; F12 saves a screenshot.
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/unpack.h"
#include "platform/memory.h"

int main() {
  platform::ConfigureHeap();
  // Until the setup dialog asks, "Let's go!" with the default mode (800 × 600 at 75 Hz).
  if (!PrepareShow()) FailStartup();
  PlayShow();
  return 0;
}

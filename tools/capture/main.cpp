// tharnovelle-capture: renders the show offscreen with a fixed-step clock.
#include "platform/memory.h"

int main() {
  platform::RaiseMallocThresholds();
  return 0;
}

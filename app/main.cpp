// tharnovelle: the show.
#include "platform/memory.h"

int main() {
  platform::RaiseMallocThresholds();
  return 0;
}

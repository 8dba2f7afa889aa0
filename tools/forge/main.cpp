// tharnovelle-forge: makes and checks the show's data.
#include "platform/memory.h"
#include "tools/forge/commands.h"

int main(int argc, char** argv) {
  platform::ConfigureHeap();
  return RunForge(argc, argv);
}

// tharnovelle-forge: makes and checks the show's data.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/memory.h"
#include "tools/forge/command.h"

namespace {
std::vector<const ForgeCommand*>& Commands() {
  static std::vector<const ForgeCommand*> commands;
  return commands;
}

int Usage() {
  std::fprintf(stderr, "usage: tharnovelle-forge COMMAND [ARGS…]\n\ncommands:\n");
  for (const ForgeCommand* c : Commands())
    std::fprintf(stderr, "  %-8s %-28s %s\n", c->name, c->usage, c->summary);
  return 2;
}
}  // namespace

ForgeCommand::ForgeCommand(const char* n, const char* u, const char* s, int (*r)(int, char**))
    : name(n), usage(u), summary(s), run(r) {
  Commands().push_back(this);
}

int main(int argc, char** argv) {
  platform::ConfigureHeap();
  if (argc < 2) return Usage();
  for (const ForgeCommand* c : Commands())
    if (std::strcmp(c->name, argv[1]) == 0) return c->run(argc - 1, argv + 1);
  std::fprintf(stderr, "tharnovelle-forge: unknown command '%s'\n", argv[1]);
  return Usage();
}

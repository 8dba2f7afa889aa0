// Forge commands register themselves: each command file defines one ForgeCommand at namespace
// scope with FORGE_COMMAND, and main() finds it by name.
#pragma once

struct ForgeCommand {
  const char* name;    // the word after tharnovelle-forge
  const char* usage;   // arguments, for the help text
  const char* summary; // one line on what it does
  int (*run)(int argc, char** argv);  // argv[0] is the command name; returns the exit code
  ForgeCommand(const char* name, const char* usage, const char* summary, int (*run)(int, char**));
};

#define FORGE_COMMAND(id, name, usage, summary, fn) \
  static ForgeCommand forgeCommand_##id(name, usage, summary, fn)

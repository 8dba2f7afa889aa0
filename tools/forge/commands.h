// The forge's commands: the word after tharnovelle-forge picks one row of the table in
// commands.cpp, which is the whole list (and the order of the help text). A new command is a
// function declared here and one row there.
#pragma once
#include <span>
#include <string_view>

struct ForgeCommand {
  const char* name;     // the word after tharnovelle-forge
  const char* usage;    // arguments, for the help text
  const char* summary;  // one line on what it does
  int (*run)(int argc, char** argv);  // argv[0] is the command name; returns the exit code
};

// Every command, in help order.
std::span<const ForgeCommand> ForgeCommands();
// The command of that name; null when there is none.
const ForgeCommand* FindForgeCommand(std::string_view name);

// The program: argv[1] names the command, the rest are its arguments. Without a known command
// it prints the help to stderr and returns 2.
int RunForge(int argc, char** argv);

// ---- The commands, by where they live ----

int RunBlock(int argc, char** argv);    // block.cpp
int RunCheck(int argc, char** argv);    // check.cpp
int RunDecode(int argc, char** argv);   // decode.cpp
int RunIcon(int argc, char** argv);     // icon.cpp
int RunBuild(int argc, char** argv);    // steps.cpp
int RunPreview(int argc, char** argv);  // steps.cpp
int RunList(int argc, char** argv);     // archive/list.cpp
int RunMusic(int argc, char** argv);    // music/build.cpp
int RunPack(int argc, char** argv);     // archive/pack.cpp
int RunPicture(int argc, char** argv);  // pictures/command.cpp
int RunUnpack(int argc, char** argv);   // archive/unpack.cpp

// Programs the capture starts (ffmpeg for a join, the tool itself for each chunk): an argument
// vector, never a shell, standard input from /dev/null, each in a process group of its own so
// that Ctrl-C on the terminal reaches the capture alone, which ends its children in order.
#pragma once
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

struct ChildCommand {
  std::vector<std::string> arguments;                 // arguments[0] is looked up on the PATH
  std::vector<std::pair<int, int>> descriptors;       // (ours, the child's) to hand over
  std::vector<std::string> environment;               // NAME=VALUE added to ours
};

// The child's id, or -1 with the reason in *error.
pid_t StartChild(const ChildCommand& command, std::string* error);
// Waits for it; its exit code, or 128 + the signal that ended it.
int WaitChild(pid_t child);
// Runs a program to its end; true when it exits 0, otherwise false with what happened in *error.
bool RunChild(const ChildCommand& command, std::string* error);

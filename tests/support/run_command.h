// Running a program from a test: its exit code and everything it printed, and the capture tool
// on the show's data built beside the tests.
#pragma once
#include <filesystem>
#include <string>

struct CommandResult {
  int status = -1;     // exit code; -1 when it did not exit normally
  std::string output;  // standard output and error
};

// Runs `command` through the shell, standard error joined to standard output.
CommandResult RunCommand(const std::string& command);

// `path` in single quotes, for a shell command (the tests' paths hold no quote).
std::string Quoted(const std::filesystem::path& path);

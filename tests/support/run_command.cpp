#include "tests/support/run_command.h"

#include <stdio.h>
#include <sys/wait.h>

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  // In parentheses, so that a redirection of the command's own standard error still holds.
  FILE* pipe = popen(("(" + command + ") 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

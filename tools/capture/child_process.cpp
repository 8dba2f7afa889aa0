/*
 * Starts a program, waits for it and turns its end into one number. RunChild does both in a row
 * and puts a failure into words; a caller with several children pairs each StartChild with one
 * WaitChild.
 */
#include "tools/capture/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

pid_t StartChild(const ChildCommand& command, std::string* error) {
  std::vector<char*> argv;
  for (const std::string& a : command.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  // An added variable replaces the inherited one: names are compared with their '=', so A=1 drops
  // A=2 but keeps AB=3.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& added : command.environment)
      replaced = replaced || entry.compare(0, added.find('=') + 1, added, 0, added.find('=') + 1) == 0;
    if (!replaced) variables.push_back(entry);
  }
  variables.insert(variables.end(), command.environment.begin(), command.environment.end());
  std::vector<char*> envp;
  for (const std::string& v : variables) envp.push_back(const_cast<char*>(v.c_str()));
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // These follow the open on 0, so a descriptor handed over as the child's 0 takes the place of
  // /dev/null.
  for (const auto& [ours, theirs] : command.descriptors) posix_spawn_file_actions_adddup2(&actions, ours, theirs);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = -1;
  // posix_spawnp returns the error number itself, hence strerror on the result and not on errno.
  const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) return child;
  *error = "cannot start " + command.arguments[0] + ": " + std::strerror(spawned);
  return -1;
}

int WaitChild(pid_t child) {
  int status = 0;
  // A signal handler can interrupt the wait while the child still runs, so the wait starts again.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return 127;
  // Exit status 3 gives 3; an end by signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool RunChild(const ChildCommand& command, std::string* error) {
  const pid_t child = StartChild(command, error);
  if (child < 0) return false;
  const int code = WaitChild(child);
  if (code == 0) return true;
  *error = command.arguments[0] + (code > 128 ? " was ended by signal " + std::to_string(code - 128)
                                           : " failed (exit status " + std::to_string(code) + ")");
  return false;
}

// Only the show's own thread may run the temporary files' signal handler: every thread started
// by the asset preparation or by the renderer keeps SIGINT, SIGTERM and SIGHUP blocked.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/asset_preparation.h"
#include "tests/support/gl_fixture.h"

namespace {

// The blocked-signal mask of one thread of this process, from /proc.
uint64_t BlockedSignals(const std::filesystem::path& task) {
  std::ifstream status(task / "status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigBlk:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  return 0;
}

bool Blocks(uint64_t mask, int signal) { return (mask >> (signal - 1)) & 1; }

using ThreadSignalsTest = GlTest;  // the fixture's context has started the renderer's threads

TEST_F(ThreadSignalsTest, NoThreadButTheShowsTakesTheRemovalSignals) {
  AssetPreparation preparation;  // its worker is building the first font while we look
  int others = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == std::to_string(getpid())) continue;
    ++others;
    const uint64_t mask = BlockedSignals(task.path());
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
      EXPECT_TRUE(Blocks(mask, signal)) << "thread " << task.path().filename() << " takes signal " << signal;
  }
  EXPECT_GE(others, 2);  // the preparation's worker and at least one renderer thread
  // The show's thread itself still takes them.
  sigset_t mine;
  pthread_sigmask(SIG_BLOCK, nullptr, &mine);
  EXPECT_FALSE(sigismember(&mine, SIGTERM));
}

}  // namespace

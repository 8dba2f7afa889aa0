// The unpack directory's parent: when the directory cannot be made there, the reason names the
// folder and what the system said, for the show's and the capture tool's stderr; and what runs
// killed beyond any handler's reach left there is removed by the next unpack, never what a live
// run owns nor anything that is not provably such a leftover.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/temp_files.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/archive_test_maker.h"

namespace fs = std::filesystem;

namespace {

// $TMPDIR pointed at a folder of the test's for as long as it lives.
class TmpdirAt {
 public:
  explicit TmpdirAt(const std::string& folder) {
    if (const char* previous = getenv("TMPDIR")) saved = previous, had = true;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TmpdirAt() {
    RemoveTempFiles();
    if (had)
      setenv("TMPDIR", saved.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  std::string saved;
  bool had = false;
};

TEST(TempDirectoryTest, SaysWhichFolderAndWhyItCannotBeMade) {
  TempDir root;
  std::ofstream(root.path() / "a-file") << "not a folder";
  const struct {
    const char* what;
    std::string parent;
    const char* reason;
  } cases[] = {
      {"missing", (root.path() / "gone" / "deeper").string(), "No such file or directory"},
      {"a file", (root.path() / "a-file").string(), "Not a directory"},
      {"too long", root.path().string() + "/" + std::string(5000, 'x'), "File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TmpdirAt tmpdir(c.parent);
    std::string problem;
    EXPECT_FALSE(CreateTempDirectory(&problem));
    EXPECT_EQ(problem, "cannot make the unpack folder in " + c.parent + ": " + c.reason);
    EXPECT_TRUE(TempDirectory().empty());
  }
}

// In a child: a folder nobody may write to. Root may write anywhere, so as root the child first
// becomes nobody.
void TryReadOnlyParent(const std::string& parent) {
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
  setenv("TMPDIR", parent.c_str(), 1);
  std::string problem;
  if (CreateTempDirectory(&problem)) _exit(4);
  std::fprintf(stderr, "%s\n", problem.c_str());
  _exit(0);
}

TEST(TempDirectoryTest, SaysSoWhenTheFolderIsReadOnly) {
  TempDir root;
  const fs::path parent = root.path() / "read-only";
  fs::create_directory(parent);
  chmod(root.path().c_str(), 0755);
  chmod(parent.c_str(), 0555);
  EXPECT_EXIT(TryReadOnlyParent(parent.string()), ::testing::ExitedWithCode(0),
              "cannot make the unpack folder in " + parent.string() + ": Permission denied");
  EXPECT_TRUE(fs::is_empty(parent));
  chmod(parent.c_str(), 0755);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number of a process that has just ended.
long DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// An unpack directory as a run leaves it: meshes in data/, a nested folder, and its marker.
void MakeUnpackDirectory(const fs::path& dir, const std::string& marker) {
  fs::create_directories(dir / "data" / "nested");
  std::ofstream(dir / "data" / "Cone00.gm") << "mesh";
  std::ofstream(dir / "data" / "nested" / "Deep.gm") << "mesh";
  if (!marker.empty()) std::ofstream(dir / ".tharnovelle-owner") << marker;
  chmod(dir.c_str(), 0700);
}

// This process's own marker, as the unpacker writes it.
std::string OwnMarker() {
  TempDir root;
  TmpdirAt tmpdir(root.path().string());
  if (!CreateTempDirectory()) return {};
  return ReadText(fs::path(TempDirectory()) / ".tharnovelle-owner");
}

TEST(TempDirectoryTest, MarksItsDirectoryWithItsProcessAndHoldsItsLock) {
  TempDir root;
  TmpdirAt tmpdir(root.path().string());
  ASSERT_TRUE(CreateTempDirectory());
  const fs::path marker = fs::path(TempDirectory()) / ".tharnovelle-owner";
  struct stat info {};
  ASSERT_EQ(lstat(marker.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string text = ReadText(marker);
  EXPECT_EQ(text.rfind("tharnovelle " + std::to_string(getpid()) + " ", 0), 0u) << text;
  EXPECT_EQ(text.back(), '\n');
  const int fd = open(TempDirectory().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << "nobody holds the directory's lock";
  close(fd);
  RemoveTempFiles();
  EXPECT_TRUE(fs::is_empty(root.path()));
}

enum class Marker { Dead, Live, NumberReused, None, Garbled, Link };

TEST(TempDirectoryTest, RemovesOnlyTheDirectoriesOfRunsProvablyGone) {
  const std::string live = OwnMarker();
  ASSERT_FALSE(live.empty());
  const std::string dead = "tharnovelle " + std::to_string(DeadPid()) + " 12345\n";
  // Our own number, but a start time that is not ours: a later process got the number.
  const std::string reused = "tharnovelle " + std::to_string(getpid()) + " 1\n";

  TempDir root, elsewhere;
  const fs::path& parent = root.path();
  MakeUnpackDirectory(elsewhere.path() / "target", dead);
  std::ofstream(elsewhere.path() / "outside.txt") << "keep";
  const std::string prefix = "temp_directory_for_tharnovelle.";
  const struct {
    const char* what;
    std::string name;
    Marker marker;
    bool lockedByOthers;
    bool otherUser;
    bool removed;
  } cases[] = {
      {"a dead run's", prefix + "Dead01", Marker::Dead, false, false, true},
      {"a run whose number a later process has", prefix + "Reuse1", Marker::NumberReused, false, false, true},
      {"a live run's", prefix + "Live01", Marker::Live, false, false, false},
      {"locked by a run out of sight", prefix + "Lockd1", Marker::Dead, true, false, false},
      {"without a marker", prefix + "NoMrk1", Marker::None, false, false, false},
      {"with a garbled marker", prefix + "Garbl1", Marker::Garbled, false, false, false},
      {"whose marker is a link", prefix + "Link01", Marker::Link, false, false, false},
      {"with a shorter name", prefix + "Dead0", Marker::Dead, false, false, false},
      {"with a longer name", prefix + "Dead01.old", Marker::Dead, false, false, false},
      {"another user's", prefix + "Other1", Marker::Dead, false, true, false},
  };
  std::vector<int> locks;
  for (const auto& c : cases) {
    const fs::path dir = parent / c.name;
    const std::string text = c.marker == Marker::Dead           ? dead
                             : c.marker == Marker::Live         ? live
                             : c.marker == Marker::NumberReused ? reused
                             : c.marker == Marker::Garbled      ? "tharnovelle twelve\n"
                                                                : "";
    MakeUnpackDirectory(dir, text);
    if (c.marker == Marker::Link) fs::create_symlink(elsewhere.path() / "target" / ".tharnovelle-owner", dir / ".tharnovelle-owner");
    if (c.lockedByOthers) {
      locks.push_back(open(dir.c_str(), O_RDONLY | O_DIRECTORY));
      ASSERT_EQ(flock(locks.back(), LOCK_EX | LOCK_NB), 0);
    }
    if (c.otherUser) {
      ASSERT_EQ(chown(dir.c_str(), geteuid() == 0 ? 65534 : geteuid(), -1), 0);
    }
  }
  // A link with the right name to a dead run's directory elsewhere; links inside a dead run's
  // directory to a file and a folder outside.
  fs::create_directory_symlink(elsewhere.path() / "target", parent / (prefix + "Alias1"));
  fs::create_symlink(elsewhere.path() / "outside.txt", parent / (prefix + "Dead01") / "data" / "file-link");
  fs::create_directory_symlink(elsewhere.path(), parent / (prefix + "Dead01") / "data" / "folder-link");

  TmpdirAt tmpdir(parent.string());
  ASSERT_TRUE(CreateTempDirectory());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.otherUser && geteuid() != 0) continue;  // only root can give a folder away
    EXPECT_EQ(fs::exists(fs::symlink_status(parent / c.name)), !c.removed);
    if (!c.removed) {
      EXPECT_EQ(ReadText(parent / c.name / "data" / "Cone00.gm"), "mesh");
    }
  }
  EXPECT_TRUE(fs::is_symlink(parent / (prefix + "Alias1")));
  EXPECT_EQ(TreeBelow(elsewhere.path()).size(), 7u);  // target, its marker, data, nested, two meshes; outside.txt
  EXPECT_EQ(ReadText(elsewhere.path() / "outside.txt"), "keep");
  EXPECT_TRUE(fs::exists(TempDirectory()));
  for (int fd : locks) close(fd);
}

// In a child: an unpack directory with a file in it, then a signal no handler sees.
[[noreturn]] void UnpackThenDie(const std::string& parent, int signal) {
  const rlimit noCore = {0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  setenv("TMPDIR", parent.c_str(), 1);
  if (!CreateTempDirectory()) _exit(3);
  std::ofstream(fs::path(TempDirectory()) / "Cone00.gm") << "mesh";
  raise(signal);
  _exit(4);
}

TEST(TempDirectoryTest, TheNextUnpackRemovesWhatAKilledRunLeft) {
  for (int signal : {SIGKILL, SIGQUIT, SIGABRT, SIGSEGV}) {
    SCOPED_TRACE(strsignal(signal));
    TempDir root;
    const pid_t child = fork();
    if (child == 0) UnpackThenDie(root.path().string(), signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    const std::vector<std::string> left = TreeBelow(root.path());
    ASSERT_EQ(left.size(), 3u);  // the directory, its marker and the file

    TmpdirAt tmpdir(root.path().string());
    ASSERT_TRUE(CreateTempDirectory());
    EXPECT_FALSE(fs::exists(root.path() / left[0]));
    EXPECT_EQ(TreeBelow(root.path()).size(), 2u);  // this run's directory and its marker
  }
}

}  // namespace

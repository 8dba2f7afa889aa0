// The unpack directory's parent: when the directory cannot be made there, the reason names the
// folder and what the system said, for the show's and the capture tool's stderr.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/temp_files.h"
#include "tests/support/temp_dir.h"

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

}  // namespace

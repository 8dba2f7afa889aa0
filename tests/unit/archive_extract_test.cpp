// Safe extraction: hostile names and kinds, things planted in the way, limits, and the forge's
// own archives, each checked for what lands inside the directory and that nothing lands outside.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "platform/archive.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/archive_test_maker.h"
#include "tools/common/whole_file.h"
#include "tools/forge/archive/rar_writer.h"

namespace fs = std::filesystem;
using Kind = TestArchiveEntry::Kind;

namespace {

// A scratch folder holding the extraction directory "out" and whatever a test plants beside it.
class Sandbox {
 public:
  // dir is fully built before this body runs, so "out" can be created inside it. O_DIRECTORY makes
  // the open fail if "out" is anything but a folder.
  Sandbox() {
    fs::create_directory(out());
    dirfd = open(out().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  // A destructor's body runs before the members are destroyed, so the descriptor is closed before
  // dir removes the tree.
  ~Sandbox() { close(dirfd); }
  fs::path root() const { return dir.path(); }
  fs::path out() const { return dir.path() / "out"; }

  // The archive is passed by path but the destination as a descriptor, so where files land depends
  // neither on the working directory nor on a second lookup of "out".
  platform::ExtractionReport Extract(const fs::path& archive, const platform::ExtractionLimits& limits = {}) {
    return platform::ExtractArchive(archive.c_str(), dirfd, limits, &created);
  }

  // The extractor's own account of what it made, in order. The tests hold it against the tree on
  // disk, so a file written but not recorded shows up.
  std::vector<platform::CreatedEntry> created;

 private:
  TempDir dir;
  int dirfd = -1;
};

// One bad entry and the format that carries it. The test puts it between two good entries, so that
// both the work done before it and the stop after it can be seen.
struct HostileCase {
  const char* what;
  TestArchiveFormat format;
  TestArchiveEntry entry;
  bool absoluteIntoSandbox;  // the entry's name is made absolute, pointing into the sandbox
};

TEST(ArchiveExtract, AHostileEntryEndsExtractionAndNothingLandsOutside) {
  const HostileCase cases[] = {
      {"dot-dot", TestArchiveFormat::Tar, {"../escape.gm", Kind::File, "bad"}, false},
      {"dot-dot in zip", TestArchiveFormat::Zip, {"../escape.gm", Kind::File, "bad"}, false},
      {"dot-dot further in", TestArchiveFormat::Tar, {"data/../../escape.gm", Kind::File, "bad"}, false},
      {"absolute", TestArchiveFormat::Tar, {"abs.gm", Kind::File, "bad"}, true},
      {"absolute in zip", TestArchiveFormat::Zip, {"abs.gm", Kind::File, "bad"}, true},
      {"symlink", TestArchiveFormat::Tar, {"link.gm", Kind::Symlink, "../escape.gm"}, false},
      {"symlink in zip", TestArchiveFormat::Zip, {"link.gm", Kind::Symlink, "../escape.gm"}, false},
      {"symlink folder", TestArchiveFormat::Tar, {"data", Kind::Symlink, ".."}, false},
      {"hard link", TestArchiveFormat::Tar, {"hard.gm", Kind::Hardlink, "first.gm"}, false},
      {"fifo", TestArchiveFormat::Tar, {"pipe", Kind::Fifo, ""}, false},
      {"device", TestArchiveFormat::Tar, {"null", Kind::CharDevice, ""}, false},
      {"nothing but a dot", TestArchiveFormat::Tar, {".", Kind::Folder, ""}, false},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    TestArchiveEntry hostile = c.entry;
    // The absolute name can be built only once the sandbox exists. With a root of /tmp/t, abs.gm
    // becomes /tmp/t/abs.gm; an extractor that obeyed it would leave a file beside "out", where
    // the tree check finds it.
    if (c.absoluteIntoSandbox) hostile.name = (box.root() / hostile.name).string();
    const fs::path archive = box.root() / "hostile.arc";
    ASSERT_TRUE(WriteTestArchive(archive, c.format,
                                 {{"first.gm", Kind::File, "first"}, hostile, {"after.gm", Kind::File, "after"}}));

    const platform::ExtractionReport report = box.Extract(archive);
    EXPECT_TRUE(report.opened);
    EXPECT_FALSE(report.closedCleanly);
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with "refused". An archive that ended for another reason, such as a read error worded
    // differently, does not pass.
    EXPECT_EQ(report.problem.rfind("refused", 0), 0u) << report.problem;
    // The entry before it is there, nothing after it, nothing beside "out".
    EXPECT_EQ(WholeFileText(box.out() / "first.gm"), "first");
    // The archive lies in the sandbox as well and would be listed beside "out" if it were still
    // there.
    fs::remove(archive);
    EXPECT_EQ(TreeBelow(box.root()), (std::vector<std::string>{"out", "out/first.gm"}));
    // Three entries went in and one record comes out. The size is asserted, not just expected,
    // because the next line reads element 0.
    ASSERT_EQ(box.created.size(), 1u);
    EXPECT_EQ(box.created[0].path, "first.gm");
  }
}

// Six entries give eight records: a/b/c/d.gm brings three folders that the archive does not name,
// and the second spelling of e/f brings none. That makes three files and five folders, each parent
// recorded before its contents, so undoing the list from the back empties a folder before removing
// it.
TEST(ArchiveExtract, FoldersAreMadePrivateAndRecordedBeforeWhatTheyHold) {
  Sandbox box;
  const fs::path archive = box.root() / "nested.tar";
  ASSERT_TRUE(WriteTestArchive(archive, TestArchiveFormat::Tar,
                               {{"a/b/c/d.gm", Kind::File, "deep"},
                                {"e/", Kind::Folder, ""},
                                {"e/f/", Kind::Folder, ""},
                                {"e/f/g.gm", Kind::File, "g"},
                                {"./h.gm", Kind::File, "h"},
                                {"e//f/./", Kind::Folder, ""}}));  // a folder this extraction made already

  const platform::ExtractionReport report = box.Extract(archive);
  EXPECT_TRUE(report.closedCleanly) << report.problem;
  EXPECT_EQ(report.filesWritten, 3);
  EXPECT_EQ(report.foldersCreated, 5);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"a", true}, {"a/b", true}, {"a/b/c", true}, {"a/b/c/d.gm", false},
      {"e", true}, {"e/f", true}, {"e/f/g.gm", false}, {"h.gm", false}};
  ASSERT_EQ(box.created.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(box.created[i].path, expected[i].first);
    EXPECT_EQ(box.created[i].isFolder, expected[i].second);
    struct stat info {};
    // lstat looks at the entry itself, so a link put in place of a file or folder would show its
    // own mode and not its target's.
    ASSERT_EQ(lstat((box.out() / expected[i].first).c_str(), &info), 0) << expected[i].first;
    // The mask keeps the set-id and sticky bits in the comparison. The test writer stores 0644 for
    // every entry, folders included, so 0700 and 0600 can only be the extractor's choice.
    EXPECT_EQ(info.st_mode & 07777, expected[i].second ? 0700u : 0600u) << expected[i].first;
  }
  EXPECT_EQ(WholeFileText(box.out() / "a/b/c/d.gm"), "deep");
}

// The plant step is a plain function pointer, which a lambda converts to only without captures;
// that is why the root comes in as an argument.
struct PlantedCase {
  const char* what;
  void (*plant)(const fs::path& root);  // puts something in the way before extraction
  std::vector<TestArchiveEntry> entries;
  std::vector<std::string> treeAfter;   // everything below the sandbox afterwards
};

// In the two link cases "outside" must stay empty: following the link would create outside/x.gm or
// outside/target, and the tree would differ. The last case needs no planting, as the archive's
// first x.gm is what stands in the way of its second.
TEST(ArchiveExtract, ThingsAlreadyThereAreNeverFollowedReusedOrOverwritten) {
  const PlantedCase cases[] = {
      {"folder link to outside",
       [](const fs::path& root) {
         fs::create_directory(root / "outside");
         fs::create_directory_symlink(root / "outside", root / "out/data");
       },
       {{"data/x.gm", Kind::File, "bad"}},
       {"out", "out/data", "outside"}},
      {"file link to outside",
       [](const fs::path& root) {
         fs::create_directory(root / "outside");
         fs::create_symlink(root / "outside/target", root / "out/x.gm");
       },
       {{"x.gm", Kind::File, "bad"}},
       {"out", "out/x.gm", "outside"}},
      {"file of someone else",
       [](const fs::path& root) { std::ofstream(root / "out/x.gm") << "mine"; },
       {{"x.gm", Kind::File, "bad"}},
       {"out", "out/x.gm"}},
      {"same name twice in the archive", [](const fs::path&) {},
       {{"x.gm", Kind::File, "mine"}, {"x.gm", Kind::File, "bad"}},
       {"out", "out/x.gm"}},
  };
  for (const PlantedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    c.plant(box.root());
    // Written next to the sandbox and not in it, so treeAfter lists only what was planted or
    // extracted. The sandbox's own clean-up does not reach it, hence the explicit removal below.
    const fs::path archive = box.root() / "../planted.tar";
    ASSERT_TRUE(WriteTestArchive(archive, TestArchiveFormat::Tar, c.entries));
    const platform::ExtractionReport report = box.Extract(archive);
    fs::remove(archive);
    EXPECT_FALSE(report.closedCleanly);
    EXPECT_EQ(TreeBelow(box.root()), c.treeAfter);
    // symlink_status does not follow links, so the two link cases skip this check: one has no
    // out/x.gm and the other has a link there. In the other two the content must still be "mine",
    // which a matching tree alone would not prove.
    if (fs::is_regular_file(fs::symlink_status(box.out() / "x.gm"))) {
      EXPECT_EQ(WholeFileText(box.out() / "x.gm"), "mine");
    }
  }
}

// The limits are given as bytes, then entries, and both are inclusive. Ten bytes pass and eleven
// fail, also when they add up across files as 5 + 6. Folders made only to hold a file count as
// entries: a/b.gm uses two, a/b/c.gm three.
TEST(ArchiveExtract, LimitsOnBytesAndEntriesHold) {
  const struct {
    const char* what;
    platform::ExtractionLimits limits;
    std::vector<TestArchiveEntry> entries;
    bool clean;
  } cases[] = {
      {"bytes at the limit", {10, 100}, {{"a.gm", Kind::File, "0123456789"}}, true},
      {"one byte over", {10, 100}, {{"a.gm", Kind::File, "0123456789X"}}, false},
      {"over across files", {10, 100}, {{"a.gm", Kind::File, "01234"}, {"b.gm", Kind::File, "012345"}}, false},
      {"entries at the limit", {100, 2}, {{"a/b.gm", Kind::File, ""}}, true},
      {"one entry over", {100, 2}, {{"a/b/c.gm", Kind::File, ""}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    const fs::path archive = box.root() / "limits.tar";
    ASSERT_TRUE(WriteTestArchive(archive, TestArchiveFormat::Tar, c.entries));
    const platform::ExtractionReport report = box.Extract(archive, c.limits);
    EXPECT_EQ(report.closedCleanly, c.clean) << report.problem;
    // This holds for the failing cases too: the extractor must stop before passing the limit, not
    // notice it afterwards.
    EXPECT_LE(box.created.size(), c.limits.maxEntries);
  }
}

TEST(ArchiveExtract, MissingOrForeignFilesAreNotExtracted) {
  Sandbox box;
  platform::ExtractionReport report = box.Extract(box.root() / "absent.gm");
  EXPECT_FALSE(report.opened);
  EXPECT_FALSE(report.closedCleanly);
  EXPECT_FALSE(report.problem.empty());

  // Whether such a file counts as opened is left unchecked; what matters is that nothing is made.
  // The listing starts at "out" because noise.gm itself lies beside it.
  std::ofstream(box.root() / "noise.gm") << "this is not an archive of any kind, only words";
  report = box.Extract(box.root() / "noise.gm");
  EXPECT_FALSE(report.closedCleanly);
  EXPECT_TRUE(box.created.empty());
  EXPECT_TRUE(TreeBelow(box.out()).empty());
}

TEST(ArchiveExtract, TheForgesRarArchiveComesOutByteIdentical) {
  Sandbox box;
  std::vector<uint8_t> big(300000);
  // The first term alone repeats every 256 bytes. The shift adds one more every 512, so byte 0 is
  // 0 and byte 512 is 1, and a block written twice or 512 bytes out of place changes the content.
  for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 31 + (i >> 9));
  const std::vector<RarEntry> entries = {
      {.name = "data", .isFolder = true},
      {.name = "data/Grid01.gm", .bytes = big},
      {.name = "data/Cone00.gm", .bytes = {1, 2, 3}},
      {.name = "data/Empty.gm"}};
  const fs::path archive = box.root() / "data.gm";
  std::string error;
  ASSERT_TRUE(WriteRarArchive(archive, entries, &error)) << error;

  const platform::ExtractionReport report = box.Extract(archive);
  ASSERT_TRUE(report.closedCleanly) << report.problem;
  for (const RarEntry& entry : entries) {
    if (entry.isFolder) continue;
    SCOPED_TRACE(entry.name);
    const std::string got = WholeFileText(box.out() / entry.name);
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), entry.bytes);
  }
  // The loop skips folders, so the count is what covers "data". The folder has an entry of its
  // own, so no record comes from an implied parent and the numbers match.
  EXPECT_EQ(box.created.size(), entries.size());
}

// Empty parts and single dots drop out, while ".." is refused as a whole component, even in
// a/../b, which would stay inside. Dots within a longer name, as in a..b, are ordinary. A name
// with no component left is refused, as is one of 5000 characters.
TEST(ArchiveExtract, NamesAreNormalisedOrRefused) {
  const struct {
    std::string name;
    bool accepted;
    std::vector<std::string> components;
  } cases[] = {
      {"data/Grid01.gm", true, {"data", "Grid01.gm"}},
      {"./data//x.gm", true, {"data", "x.gm"}},
      {"dir/", true, {"dir"}},
      {"a..b/..c", true, {"a..b", "..c"}},
      {"", false, {}},
      {".", false, {}},
      {"./", false, {}},
      {"/abs.gm", false, {}},
      {"..", false, {}},
      {"../x", false, {}},
      {"a/../b", false, {}},
      {"a/..", false, {}},
      {std::string(5000, 'a'), false, {}},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters so that the 5000-character name does not flood a failure message.
    SCOPED_TRACE(c.name.substr(0, 40));
    std::vector<std::string> components;
    EXPECT_EQ(platform::NormaliseEntryName(c.name, &components), c.accepted);
    // After a refusal the contents of components are not specified here, so they are compared only
    // for accepted names.
    if (c.accepted) {
      EXPECT_EQ(components, c.components);
    }
  }
}

}  // namespace

// The unpacker on real RAR 4 and RAR 5 archives written by the RAR archiver itself (libarchive's
// own test files, in tests/fixtures/rar): stored, compressed, solid,
// multi-volume, encrypted, with links, and deliberately damaged. Whatever the input: no crash, no
// hang, nothing outside the directory, only regular files and folders inside, every one of them
// recorded for removal; and the entries before the first bad one come out whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/archive.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/archive_test_maker.h"
#include "tools/common/whole_file.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned kHangSeconds = 60;  // far beyond any of these small files; SIGALRM ends a hang

const fs::path kFixtures = fs::path(THARNOVELLE_FIXTURES_DIR) / "rar";

struct Expected {
  bool clean;                       // read to the end with every entry extracted
  std::vector<std::string> present;  // what must be inside afterwards (files and folders)
};

// Why each ends where it does: a link is refused and ends extraction; encrypted and damaged
// archives end at their first bad header or data.
const std::map<std::string, Expected>& Expectations() {
  static const std::map<std::string, Expected> table = {
      {"test_read_format_rar.rar", {false, {"test.txt"}}},  // stops at testlink
      {"test_read_format_rar4_solid_encrypted.rar", {false, {}}},
      {"test_read_format_rar5_compressed.rar", {true, {"test.bin"}}},
      {"test_read_format_rar5_different_solid_window_size.rar", {false, {}}},
      {"test_read_format_rar5_distance_overflow.rar", {false, {}}},
      {"test_read_format_rar5_hardlink.rar", {false, {"file.txt"}}},  // stops at hardlink.txt
      {"test_read_format_rar5_invalid_dict_reference.rar", {false, {}}},
      // The last file goes on in part02: only its first volume is here.
      {"test_read_format_rar5_multiarchive_solid.vol01.rar", {false, {"cebula.txt", "test.bin", "test6.bin"}}},
      {"test_read_format_rar5_multiarchive_solid.vol02.rar", {false, {}}},
      {"test_read_format_rar5_multiarchive_solid.vol03.rar", {false, {}}},
      {"test_read_format_rar5_multiarchive_solid.vol04.rar", {false, {}}},
      {"test_read_format_rar5_multiple_files_solid.rar", {true, {"test1.bin", "test2.bin", "test3.bin", "test4.bin"}}},
      {"test_read_format_rar5_nonempty_dir_stream.rar", {false, {}}},
      {"test_read_format_rar5_solid.rar", {true, {"test.bin", "test1.bin", "test6.bin"}}},
      {"test_read_format_rar5_solid_encrypted.rar", {false, {}}},
      {"test_read_format_rar5_solid_encrypted_filenames.rar", {false, {}}},
      {"test_read_format_rar_binary_data.rar", {true, {"random_data.bin", "LibarchiveAddingTest.odt"}}},
      {"test_read_format_rar_compress_best.rar", {false, {"LibarchiveAddingTest.html"}}},
      {"test_read_format_rar_compress_normal.rar", {false, {"LibarchiveAddingTest.html"}}},
      {"test_read_format_rar_encryption_header.rar", {false, {}}},
      {"test_read_format_rar_endarc_huge.rar", {false, {}}},
      {"test_read_format_rar_filter.rar", {true, {"bsdcat.exe"}}},
      {"test_read_format_rar_invalid1.rar", {false, {}}},
      {"test_read_format_rar_noeof.rar", {true, {"test.txt"}}},
      {"test_read_format_rar_overflow.rar", {false, {}}},
      {"test_read_format_rar_ppmd_use_after_free.rar", {false, {}}},
      {"test_read_format_rar_subblock.rar", {true, {"test.txt"}}},
      {"test_read_format_rar_symlink_huge.rar", {false, {}}},
      {"test_read_format_rar_unicode.rar",  // two folders and two files, then a link
       {false, {"表だよ/新しいフォルダ/新規テキスト ドキュメント.txt", "表だよ/漢字長いファイル名long-filename-in-漢字.txt"}}},
      {"test_read_format_rar_windows.rar",
       {true, {"testdir/test.txt", "test.txt", "testshortcut.lnk", "testemptydir"}}},
  };
  return table;
}

std::vector<fs::path> FixtureArchives() {
  std::vector<fs::path> archives;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures, error))
    if (entry.path().extension() == ".rar") archives.push_back(entry.path());
  std::sort(archives.begin(), archives.end());
  return archives;
}

TEST(ArchiveFixtures, EveryArchiveEndsSafelyWithWhatItShouldHaveExtracted) {
  const std::vector<fs::path> archives = FixtureArchives();
  ASSERT_FALSE(archives.empty()) << "no fixtures in " << kFixtures;
  size_t checked = 0;
  for (const fs::path& archive : archives) {
    const std::string name = archive.filename().string();
    SCOPED_TRACE(name);
    const auto expected = Expectations().find(name);
    ASSERT_NE(expected, Expectations().end()) << "a fixture without an expected outcome";
    ++checked;

    TempDir sandbox;
    const fs::path out = sandbox.path() / "out";
    fs::create_directory(out);
    const int dirfd = open(out.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dirfd, 0);
    std::vector<platform::CreatedEntry> created;
    alarm(kHangSeconds);
    const platform::ExtractionReport report = platform::ExtractArchive(archive.c_str(), dirfd, {}, &created);
    alarm(0);
    close(dirfd);

    EXPECT_EQ(report.closedCleanly, expected->second.clean) << report.problem;
    EXPECT_EQ(report.closedCleanly, report.problem.empty()) << report.problem;
    // Nothing beside "out"; inside, only regular files and folders, each one recorded.
    for (const std::string& path : TreeBelow(sandbox.path())) EXPECT_EQ(path.rfind("out", 0), 0u) << path;
    std::vector<std::string> recorded;
    for (const platform::CreatedEntry& entry : created) recorded.push_back(entry.path);
    std::vector<std::string> found = TreeBelow(out);
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(found, recorded);
    for (const std::string& path : found) {
      const fs::file_status status = fs::symlink_status(out / path);
      EXPECT_TRUE(fs::is_regular_file(status) || fs::is_directory(status)) << path;
    }
    for (const std::string& path : expected->second.present) EXPECT_TRUE(fs::exists(out / path)) << path;

    // Files extracted before the end are whole: the size the header gives.
    std::vector<platform::ArchiveEntryInfo> listed;
    std::string problem;
    platform::ListArchive(archive.c_str(), &listed, &problem);
    for (const platform::ArchiveEntryInfo& entry : listed) {
      if (entry.kind != platform::ArchiveEntryKind::File || entry.size < 0 || !fs::is_regular_file(out / entry.name))
        continue;
      const bool lastAndBroken = !report.closedCleanly && &entry == &listed.back();
      if (!lastAndBroken) {
        EXPECT_EQ(fs::file_size(out / entry.name), uintmax_t(entry.size)) << entry.name;
      }
    }
  }
  EXPECT_EQ(checked, Expectations().size()) << "an expected outcome without its fixture";
}

TEST(ArchiveFixtures, ATextFileComesOutWithItsBytes) {
  TempDir sandbox;
  const int dirfd = open(sandbox.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  std::vector<platform::CreatedEntry> created;
  platform::ExtractArchive((kFixtures / "test_read_format_rar.rar").c_str(), dirfd, {}, &created);
  close(dirfd);
  EXPECT_EQ(WholeFileText(sandbox.path() / "test.txt"), "test text document\r\n");
}

}  // namespace

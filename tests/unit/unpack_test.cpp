// Start-up unpacking: the private temporary directory, what lands in it, and its removal on every
// way out (normal, failed start-up, SIGINT, SIGTERM, SIGHUP), never touching anything else.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/progress.h"
#include "app/show_host.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "app/window.h"
#include "assets/mesh_file.h"
#include "platform/signals_held.h"
#include "tests/support/in_directory.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/archive_test_maker.h"
#include "tools/common/whole_file.h"
#include "tools/forge/archive/rar_writer.h"

namespace fs = std::filesystem;
using Kind = TestArchiveEntry::Kind;

constexpr uint8_t kUnixHost = 3;
constexpr uint32_t kUnixSymlinkMode = 0120777;

namespace {

// Points $TMPDIR at a fresh folder for one test, so everything the unpacker makes is in view; the
// archives the test writes live in a second folder beside it.
class UnpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = getenv("TMPDIR");
    hadTmpdir = previous != nullptr;
    if (previous) previousTmpdir = previous;
    setenv("TMPDIR", tmpRoot.path().c_str(), 1);
  }
  void TearDown() override {
    RemoveTempFiles();
    if (hadTmpdir)
      setenv("TMPDIR", previousTmpdir.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

  fs::path WriteDataArchive() {
    const fs::path path = archives.path() / "data.gm";
    std::string error;
    EXPECT_TRUE(WriteRarArchive(path, {{"data", {}, true}, {"data/Cone00.gm", {1, 2, 3, 4}, false},
                                       {"data/nested", {}, true}, {"data/nested/Deep.gm", {9}, false}},
                                &error))
        << error;
    return path;
  }

  fs::path WriteBytes(const char* name, const std::vector<uint8_t>& bytes) {
    const fs::path path = archives.path() / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  fs::path WriteRaw(const char* name, const std::vector<RawRarEntry>& entries) {
    return WriteBytes(name, BuildRawRarArchive(entries));
  }

  TempDir tmpRoot;
  TempDir archives;
  bool hadTmpdir = false;
  std::string previousTmpdir;
};

TEST_F(UnpackTest, UnpacksIntoAPrivateDirectoryAndRemovesItAll) {
  ASSERT_TRUE(UnpackArchive(WriteDataArchive().c_str()));
  const fs::path dir = TempDirectory();
  EXPECT_EQ(dir.parent_path(), tmpRoot.path());
  EXPECT_EQ(dir.filename().string().rfind("temp_directory_for_tharnovelle", 0), 0u) << dir;
  struct stat info {};
  ASSERT_EQ(lstat(dir.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(WholeFileText(dir / "data/Cone00.gm"), std::string("\1\2\3\4"));
  EXPECT_EQ(WholeFileText(dir / "data/nested/Deep.gm"), std::string("\x09"));
  EXPECT_EQ(MeshDirectory(), dir.string() + "/data/");

  RemoveTempFiles();
  EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
  EXPECT_TRUE(TempDirectory().empty());
  RemoveTempFiles();  // a second time finds nothing to do
  EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
}

TEST_F(UnpackTest, EachUnpackGetsANewDirectoryAndDropsThePreviousOne) {
  const fs::path archive = WriteDataArchive();
  ASSERT_TRUE(UnpackArchive(archive.c_str()));
  const std::string first = TempDirectory();
  ASSERT_TRUE(UnpackArchive(archive.c_str()));
  EXPECT_NE(TempDirectory(), first);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_EQ(TreeBelow(tmpRoot.path()).size(), 6u);  // the directory, its owner marker, data, nested and two files
}

TEST_F(UnpackTest, HostileArchivesFailAndLeaveNothingOutsideNorAfterRemoval) {
  const struct {
    const char* what;
    RawRarEntry entry;
  } cases[] = {
      {"dot-dot", {"../escape.gm", "bad"}},
      {"absolute", {"", "bad"}},  // named below: an absolute path into $TMPDIR
      {"symlink", {"data/link.gm", "../../escape.gm", kUnixHost, kUnixSymlinkMode}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawRarEntry hostile = c.entry;
    if (hostile.name.empty()) hostile.name = (tmpRoot.path() / "abs.gm").string();
    const fs::path archive = WriteRaw("hostile.rar", {{"data/nested/deeper/Cone00.gm", "ok"}, hostile});
    EXPECT_FALSE(UnpackArchive(archive.c_str()));
    const std::string name = fs::path(TempDirectory()).filename().string();
    EXPECT_EQ(TreeBelow(tmpRoot.path()),
              (std::vector<std::string>{name, name + "/.tharnovelle-owner", name + "/data", name + "/data/nested",
                                        name + "/data/nested/deeper", name + "/data/nested/deeper/Cone00.gm"}));
    RemoveTempFiles();
    EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
  }
}

// data.gm is a RAR archive, and one that yields none of the show's meshes would play a show
// without a single mesh: each of these is a failed unpack, said on stderr.
TEST_F(UnpackTest, ArchivesThatAreNotRarOrHoldNoShowMeshFail) {
  std::vector<uint8_t> emptyRar, folderOnly, strangerOnly;
  std::string error;
  ASSERT_TRUE(BuildRarArchive({}, &emptyRar, &error)) << error;
  ASSERT_TRUE(BuildRarArchive({{"data", {}, true}}, &folderOnly, &error)) << error;
  ASSERT_TRUE(BuildRarArchive({{"data", {}, true}, {"data/Stranger.gm", {1, 2}, false}, {"Cone00.gm", {3}, false}},
                              &strangerOnly, &error))
      << error;
  const fs::path tarWithMesh = archives.path() / "mesh.tar";
  ASSERT_TRUE(WriteTestArchive(tarWithMesh, TestArchiveFormat::Tar, {{"data/Cone00.gm", Kind::File, "mesh"}}));
  const fs::path zipWithMesh = archives.path() / "mesh.zip";
  ASSERT_TRUE(WriteTestArchive(zipWithMesh, TestArchiveFormat::Zip, {{"data/Cone00.gm", Kind::File, "mesh"}}));
  const struct {
    const char* what;
    fs::path archive;
    const char* says;
  } cases[] = {
      {"512 zero bytes", WriteBytes("zeros.gm", std::vector<uint8_t>(512, 0)), "Unrecognized archive format"},
      {"an empty RAR", WriteBytes("empty.gm", emptyRar), "none of the show's meshes"},
      {"only the data folder", WriteBytes("folder.gm", folderOnly), "none of the show's meshes"},
      {"no mesh of the show in data/", WriteBytes("stranger.gm", strangerOnly), "none of the show's meshes"},
      {"a tar holding a mesh", tarWithMesh, "Unrecognized archive format"},
      {"a ZIP holding a mesh", zipWithMesh, "Unrecognized archive format"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(UnpackArchive(c.archive.c_str()));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    RemoveTempFiles();
    EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
  }
}

// libarchive does not check a stored RAR 4 entry's CRC-32: the unpacking does, and names the entry.
TEST_F(UnpackTest, AFlippedByteInAStoredEntryIsADamagedArchiveNamingTheEntry) {
  RawRarEntry damaged{"data/Cone00.gm", std::string(300, 'x')};
  damaged.flipDataByte = true;
  const fs::path archive = WriteRaw("damaged.gm", {{"data/Cylinder00.gm", "whole"}, damaged});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(UnpackArchive(archive.c_str()));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("'data/Cone00.gm' is damaged: CRC-32"), std::string::npos) << said;
  EXPECT_EQ(said.find("Cylinder00"), std::string::npos) << said;

  // The same archive whole unpacks.
  const fs::path whole = WriteRaw("whole.gm", {{"data/Cylinder00.gm", "whole"}, {"data/Cone00.gm", std::string(300, 'x')}});
  EXPECT_TRUE(UnpackArchive(whole.c_str()));
}

// Only a regular file is read as data.gm: a FIFO would block the start-up for ever, a link to
// /dev/zero be read until memory runs out, a folder give nothing.
void UnpackOrHang(const char* archive) {
  alarm(20);  // a hang ends the child by SIGALRM, which fails the test
  std::fprintf(stderr, "%s", UnpackArchive(archive) ? "unpacked" : "failed");
  RemoveTempFiles();
  _exit(0);
}

TEST_F(UnpackTest, OnlyARegularFileIsReadAsTheArchive) {
  const fs::path fifo = archives.path() / "fifo.gm";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = archives.path() / "zero.gm";
  fs::create_symlink("/dev/zero", zero);
  const fs::path folder = archives.path() / "folder.gm";
  fs::create_directory(folder);
  const struct {
    fs::path archive;
    const char* says;
  } cases[] = {
      {fifo, "a FIFO, not a regular file"},
      {zero, "a device, not a regular file"},
      {folder, "a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive.filename());
    EXPECT_EXIT(UnpackOrHang(c.archive.c_str()), testing::ExitedWithCode(0),
                std::string("cannot open .*: ") + c.says + "\nfailed");
  }
  EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
}

TEST_F(UnpackTest, RemovalTouchesOnlyWhatExtractionCreatedAndFollowsNoLink) {
  ASSERT_TRUE(UnpackArchive(WriteDataArchive().c_str()));
  const fs::path dir = TempDirectory();
  // Someone else's file and a link to a file outside, both inside an unpacked folder.
  std::ofstream(dir / "data/nested/Planted.gm") << "not ours";
  std::ofstream(archives.path() / "outside.txt") << "keep";
  fs::create_symlink(archives.path() / "outside.txt", dir / "data/Link.gm");

  RemoveTempFiles();
  const std::string name = dir.filename().string();
  EXPECT_EQ(TreeBelow(tmpRoot.path()), (std::vector<std::string>{name, name + "/data", name + "/data/Link.gm",
                                                                  name + "/data/nested",
                                                                  name + "/data/nested/Planted.gm"}));
  EXPECT_EQ(WholeFileText(archives.path() / "outside.txt"), "keep");
  fs::remove_all(dir);
}

int progressCalls = 0;

TEST_F(UnpackTest, MissingDataArchiveFailsBeforeAnyProgress) {
  progressCalls = 0;
  SetProgressListener([](int) { ++progressCalls; });
  {
    InDirectory inDir(archives.path());  // no data.gm here
    EXPECT_FALSE(UnpackAndLoad());
  }
  SetProgressListener(nullptr);
  EXPECT_EQ(progressCalls, 0);
  RemoveTempFiles();
  EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
}

// Runs in a forked child: no display, so the box's text goes to stderr.
void FailWithoutDisplay(const char* archive) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  if (UnpackArchive(archive)) _exit(3);
  FailStartup();
}

TEST_F(UnpackTest, FailedStartupShowsTheBoxRemovesEverythingAndExitsWithZero) {
  const std::string missing = (archives.path() / "data.gm").string();
  EXPECT_EXIT(FailWithoutDisplay(missing.c_str()), ::testing::ExitedWithCode(0),
              "Error: Critical error while unpacking! Sorry\\.\\.\\.");
  EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());

  const fs::path hostile = WriteRaw("hostile.rar", {{"data/a/Cone00.gm", "ok"}, {"../escape.gm", "bad"}});
  EXPECT_EXIT(FailWithoutDisplay(hostile.c_str()), ::testing::ExitedWithCode(0), "Critical error");
  EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
}

void UnpackThenReceive(const char* archive, int signal) {
  if (!UnpackArchive(archive)) _exit(3);
  raise(signal);
  _exit(4);  // the handler never returns
}

TEST_F(UnpackTest, EndingSignalsRemoveEverythingAndExitWithZero) {
  const std::string archive = WriteDataArchive().string();
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(UnpackThenReceive(archive.c_str(), signal), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
  }
}

// A signal taken on a thread the show did not start (GLib's, under GTK, leave signals open) is
// sent on to the show's thread, where it waits while the lists are being changed.
void SignalOnAnotherThreadWhileHeld(const char* archive) {
  if (!UnpackArchive(archive)) _exit(3);
  std::atomic<bool> go{false};
  std::thread other([&go] {  // started with every signal open
    while (!go) std::this_thread::yield();
    pthread_kill(pthread_self(), SIGTERM);
  });
  {
    platform::SignalsHeld held;
    go = true;
    other.join();
    if (!fs::exists(TempDirectory())) _exit(5);
    std::fputs("held back\n", stderr);
  }
  _exit(4);  // let through, the handler never returns
}

TEST_F(UnpackTest, SignalsTakenOnAnotherThreadAreHandledOnTheShowsThread) {
  const std::string archive = WriteDataArchive().string();
  EXPECT_EXIT(SignalOnAnotherThreadWhileHeld(archive.c_str()), ::testing::ExitedWithCode(0), "held back");
  EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
}

// A host whose window only says when its desktop mode is restored.
class DesktopHost final : public ShowHost {
 public:
  bool CreateWindow(int, int) override { return true; }
  bool CreateContext() override { return true; }
  void DeleteContext() override {}
  void Swap() override {}
  bool NextMessage(platform::WindowEvent*) override { return false; }
  void SwitchDisplayMode(int, int, int) override {}
  void ShowWindow() override {}
  void RestoreDesktopMode() override { std::fprintf(stderr, "desktop mode restored\n"); }
  void WarpCursor(int, int) override {}
  uint64_t ClockNow() override { return 0; }
  double SecondsBetween(uint64_t, uint64_t) override { return 0; }
  void StartMusic(const char*) override {}
  void StopMusic() override {}
};

void PlayThenReceive(const char* archive, int signal, int times) {
  if (!UnpackArchive(archive)) _exit(3);
  static DesktopHost host;
  SetHost(&host);
  DeferSignalsToShow();  // as the window does once it has switched the mode
  for (int i = 0; i < times; ++i) raise(signal);
  std::fprintf(stderr, "still playing\n");
  if (times > 1) _exit(5);
  PumpOneMessage();  // the next frame
  _exit(4);          // CloseShow never returns
}

// While the show is in a mode of its own, an ending signal waits for the next frame, which takes
// the close path: desktop mode restored, files removed, exit code 0. A second signal before that
// frame ends the process at once, the files removed all the same.
TEST_F(UnpackTest, EndingSignalsInAModeOfItsOwnCloseTheShowAtTheNextFrame) {
  const std::string archive = WriteDataArchive().string();
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(PlayThenReceive(archive.c_str(), signal, 1), ::testing::ExitedWithCode(0),
                "still playing\ndesktop mode restored");
    EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
    EXPECT_EXIT(PlayThenReceive(archive.c_str(), signal, 2), ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(TreeBelow(tmpRoot.path()).empty());
  }
}

}  // namespace

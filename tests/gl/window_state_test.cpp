#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/screenshot.h"
#include "app/window.h"
#include "base/gl_extensions.h"
#include "base/projection.h"
#include "base/settings.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/in_directory.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_host.h"
#include "tools/common/whole_file.h"

using WindowStateTest = GlTest;

namespace {
// The vertical field of view a perspective projection matrix encodes, in degrees.
double ProjectionAngle() {
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  return 2 * std::atan(1 / m[5]) * 180 / M_PI;
}
}  // namespace

TEST_F(WindowStateTest, ScaledProjectionKeepsTheVisibleHeight) {
  EXPECT_NEAR(SetScaledProjection(2.5, 2.5, 45), 45.0, 1e-12);
  EXPECT_NEAR(ProjectionAngle(), 45.0, 1e-4);  // the matrix is kept in floats
  const double angle = SetScaledProjection(2.5, 1.25, 45);
  EXPECT_NEAR(angle, 79.2785, 1e-3);
  EXPECT_NEAR(ProjectionAngle(), angle, 1e-4);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);
  SetDefaultProjection();
  EXPECT_NEAR(ProjectionAngle(), 45.0, 1e-4);
}

TEST_F(WindowStateTest, InitialStateAndExtensions) {
  TestHost host;
  CreateRenderContext();  // on the fixture's context: the initial state and one swap
  EXPECT_EQ(host.swaps, 1);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  GLint depthFunc = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  EXPECT_EQ(depthFunc, GL_LEQUAL);
  // llvmpipe offers all five extensions; the entry points are fetched.
  EXPECT_TRUE(CheckExtensions());
  EXPECT_NE(FogCoordd, nullptr);
  EXPECT_NE(FogCoordPointer, nullptr);
}

TEST_F(WindowStateTest, ScreenshotWritesTheFrameAndCountsUp) {
  TempDir dir;
  std::optional<InDirectory> inDir(std::in_place, dir.path());
  TestHost host;
  ScreenshotCounter = 0;
  // Left half red, right half blue.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 400, 600);
  ClearTo(1, 0, 0);
  glScissor(400, 0, 400, 600);
  ClearTo(0, 0, 1);
  glDisable(GL_SCISSOR_TEST);
  SaveScreenshot();
  SaveScreenshot();
  EXPECT_EQ(host.swaps, 2);  // one white frame each
  inDir.reset();

  const auto first = dir.path() / "screenshot000.bmp";
  ASSERT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "screenshot001.bmp"));
  EXPECT_EQ(ScreenshotCounter, 2u);
  const std::vector<uint8_t> bytes = WholeFileBytes(first);
  ASSERT_EQ(bytes.size(), 1440054u);
  // Bottom row first, blue-green-red: the first pixel is red, the last one of the row blue.
  const uint8_t* left = &bytes[54];
  const uint8_t* right = &bytes[54 + 799 * 3];
  EXPECT_EQ(left[0], 0);
  EXPECT_EQ(left[2], 255);
  EXPECT_EQ(right[0], 255);
  EXPECT_EQ(right[2], 0);
  // The clear colour is black again afterwards.
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[0], 0.0f);
  EXPECT_EQ(clear[3], 1.0f);
}

// F12 never writes through a link planted under a screenshot's name (the link's target stays as
// it was), nor blocks on a FIFO; a real file of the same name is overwritten as ever, and the
// numbering goes on either way.
TEST_F(WindowStateTest, ScreenshotsFollowNoPlantedLinkAndOverwriteRealFiles) {
  alarm(30);  // opening a FIFO for writing used to block for ever
  TempDir dir;
  TestHost host;
  const auto target = dir.path() / "precious.txt";
  std::ofstream(target) << "keep me";
  std::filesystem::create_symlink(target, dir.path() / "screenshot000.bmp");
  std::ofstream(dir.path() / "screenshot001.bmp") << "an old screenshot";
  ASSERT_EQ(mkfifo((dir.path() / "screenshot002.bmp").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir.path() / "nowhere.bmp", dir.path() / "screenshot003.bmp");  // dangling
  ScreenshotCounter = 0;
  std::string said;
  {
    InDirectory inside(dir.path());
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 4; ++i) SaveScreenshot();
    said = ::testing::internal::GetCapturedStderr();
  }
  alarm(0);
  std::ifstream kept(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "keep me");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "screenshot000.bmp"));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "screenshot001.bmp"), 1440054u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nowhere.bmp"));
  EXPECT_NE(said.find("cannot write screenshot000.bmp in " + dir.path().string() +
                      ": it is a symbolic link, which is not followed\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("cannot write screenshot002.bmp in " + dir.path().string()), std::string::npos) << said;
  EXPECT_NE(said.find("cannot write screenshot003.bmp in " + dir.path().string() +
                      ": it is a symbolic link, which is not followed\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find("screenshot001.bmp"), std::string::npos) << said;
  EXPECT_EQ(ScreenshotCounter, 4u);
  EXPECT_EQ(host.swaps, 4);
}

// A screenshot that cannot be written says so on stderr with the reason, leaves no file (not even
// a truncated one), and changes nothing else: the white frame, the numbering, the clear colour.
TEST_F(WindowStateTest, UnwritableScreenshotSaysSoLeavesNoFileAndStillCounts) {
  TempDir dir;
  TestHost host;
  std::filesystem::create_directory(dir.path() / "screenshot000.bmp");  // a folder in the way
  ScreenshotCounter = 0;
  {
    InDirectory inside(dir.path());
    ::testing::internal::CaptureStderr();
    SaveScreenshot();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("screenshot not saved: cannot write screenshot000.bmp in "), std::string::npos) << said;
    EXPECT_NE(said.find("Is a directory"), std::string::npos) << said;

    // A file size limit stands in for a disk that fills up half-way through the picture.
    struct rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    struct rlimit small = previous;
    small.rlim_cur = 100000;
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    SaveScreenshot();
    const std::string cut = ::testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_NE(cut.find("cannot write screenshot001.bmp"), std::string::npos) << cut;
    EXPECT_NE(cut.find("File too large"), std::string::npos) << cut;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "screenshot001.bmp"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "screenshot000.bmp"));
  EXPECT_EQ(ScreenshotCounter, 2u);
  EXPECT_EQ(host.swaps, 2);  // the white frame each time all the same
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[0], 0.0f);
}

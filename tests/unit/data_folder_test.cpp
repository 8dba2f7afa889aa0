// Where the show reads its data: the start folder when it holds all four (data.gm, images/,
// music00.mp3, music01.mp3), otherwise the installed share folder beside the executable's
// folder, otherwise the start folder again (and start-up fails there as it always has).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/data_folder.h"
#include "tests/support/in_directory.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

void MakeShowData(const fs::path& folder) {
  fs::create_directories(folder / "images");
  for (const char* name : {"data.gm", "music00.mp3", "music01.mp3"}) Touch(folder / name);
}

// A prefix with bin/ and share/tharnovelle/ holding the data, and an empty start folder.
struct Installed {
  TempDir temp;
  fs::path bin = temp.path() / "prefix/bin";
  fs::path share = temp.path() / "prefix/share/tharnovelle";
  fs::path start = temp.path() / "start";
  Installed() {
    fs::create_directories(bin);
    fs::create_directories(start);
    MakeShowData(share);
  }
};
}  // namespace

TEST(DataFolder, AFolderHoldsTheDataOnlyWithAllFour) {
  TempDir temp;
  MakeShowData(temp.path());
  EXPECT_TRUE(FolderHoldsShowData(temp.path().string()));
  EXPECT_TRUE(FolderHoldsShowData(temp.path().string() + "/"));
  for (const char* name : {"data.gm", "music00.mp3", "music01.mp3", "images"}) {
    TempDir partial;
    MakeShowData(partial.path());
    fs::remove(partial.path() / name);
    EXPECT_FALSE(FolderHoldsShowData(partial.path().string())) << "without " << name;
  }
  // The right names of the wrong kind do not count.
  TempDir swapped;
  MakeShowData(swapped.path());
  fs::remove(swapped.path() / "images");
  Touch(swapped.path() / "images");
  EXPECT_FALSE(FolderHoldsShowData(swapped.path().string()));
  fs::remove(swapped.path() / "data.gm");
  fs::create_directory(swapped.path() / "data.gm");
  EXPECT_FALSE(FolderHoldsShowData(swapped.path().string()));
}

TEST(DataFolder, TheInstalledFolderIsBesideTheExecutablesFolder) {
  EXPECT_EQ(InstalledDataFolder("/usr/bin"), "/usr/share/tharnovelle/");
  EXPECT_EQ(InstalledDataFolder("/opt/show/bin"), "/opt/show/share/tharnovelle/");
  EXPECT_EQ(InstalledDataFolder("/"), "/share/tharnovelle/");
  EXPECT_EQ(InstalledDataFolder(""), "");  // the system could not say where the program is
}

TEST(DataFolder, TheStartFolderWinsWhenItHoldsTheData) {
  Installed installed;
  MakeShowData(installed.start);
  InDirectory in(installed.start);
  EXPECT_EQ(FindShowData(installed.bin.string()), "");
}

TEST(DataFolder, OtherwiseTheInstalledOneEvenWhenTheStartFolderHoldsPartOfIt) {
  Installed installed;
  Touch(installed.start / "data.gm");
  InDirectory in(installed.start);
  EXPECT_EQ(FindShowData(installed.bin.string()), installed.share.lexically_normal().string() + "/");
}

TEST(DataFolder, AMovedInstallationIsFoundWhereItNowIs) {
  Installed installed;
  const fs::path moved = installed.temp.path() / "elsewhere";
  fs::rename(installed.temp.path() / "prefix", moved);
  InDirectory in(installed.start);
  EXPECT_EQ(FindShowData((moved / "bin").string()), (moved / "share/tharnovelle/").string());
}

TEST(DataFolder, WithNeitherTheStartFolderStays) {
  Installed installed;
  fs::remove(installed.share / "music01.mp3");
  InDirectory in(installed.start);
  EXPECT_EQ(FindShowData(installed.bin.string()), "");
  EXPECT_EQ(FindShowData(""), "");
}

TEST(DataFolder, PathsArePrefixedWithTheChosenFolder) {
  EXPECT_EQ(ShowDataFolder(), "");  // the start folder until told otherwise
  EXPECT_EQ(ShowDataPath("data.gm"), "data.gm");
  UseShowDataFrom("/usr/share/tharnovelle/");
  EXPECT_EQ(ShowDataPath("images/Logo.jpg"), "/usr/share/tharnovelle/images/Logo.jpg");
  UseShowDataFrom("");
  EXPECT_EQ(ShowDataPath("music00.mp3"), "music00.mp3");
}

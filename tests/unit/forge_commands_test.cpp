// The forge's command and step tables: every command is reached by its name (each answers a bare
// call with its own usage line, which must match the table's), the help lists each once, the
// step runner runs a table's steps in order and stops at the first failure, and `check` finds a
// checker for each kind of file it knows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "tests/support/jpeg_pictures.h"
#include "tests/support/temp_dir.h"
#include "tests/unit/archive_test_maker.h"
#include "tools/forge/archive/rar_writer.h"
#include "tools/forge/commands.h"
#include "tools/forge/steps.h"

namespace {

// Runs the forge's dispatch on the words given, returning the exit code and what went to stderr.
int Forge(std::vector<std::string> words, std::string* said) {
  // The program's name goes first, as main would receive it. It must be inserted before the
  // pointers below are taken, since inserting can move the strings.
  words.insert(words.begin(), "tharnovelle-forge");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // Ends the array with a null as main's does; the count passed on comes from the words and leaves
  // it out.
  argv.push_back(nullptr);
  // Only stderr is caught here. A test that wants the report on stdout has to capture that itself.
  testing::internal::CaptureStderr();
  const int status = RunForge(int(words.size()), argv.data());
  *said = testing::internal::GetCapturedStderr();
  return status;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search goes on one character after the last match began, so overlapping matches count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

TEST(ForgeCommands, EachIsReachedByItsNameAndAnswersWithItsOwnUsage) {
  const std::span<const ForgeCommand> commands = ForgeCommands();
  ASSERT_FALSE(commands.empty());
  // build and preview print the name they were called by, so also: no function in two rows.
  for (size_t i = 0; i < commands.size(); ++i)
    for (size_t j = i + 1; j < commands.size(); ++j)
      EXPECT_NE(commands[i].run, commands[j].run) << commands[i].name << " and " << commands[j].name;
  // The loop must go by reference: the lookup returns the address of a table row, and a copy would
  // have another address. If two rows shared a name, the lookup could return only one of them and
  // the other row would fail here.
  for (const ForgeCommand& command : commands) {
    EXPECT_EQ(FindForgeCommand(command.name), &command) << command.name << " is shadowed by another row";
    std::string said;
    // Status 2 stands for wrong usage, and the table's own usage text has to be all that was
    // printed.
    EXPECT_EQ(Forge({command.name}, &said), 2) << command.name;
    EXPECT_EQ(said, std::string("usage: tharnovelle-forge ") + command.name + " " + command.usage + "\n");
  }
}

TEST(ForgeCommands, HelpListsEveryCommandOnceAndUnknownWordsGetIt) {
  std::string help;
  EXPECT_EQ(Forge({}, &help), 2);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // help begins.
  EXPECT_EQ(help.rfind("usage: tharnovelle-forge COMMAND [ARGS…]\n\ncommands:\n", 0), 0u) << help;
  size_t previous = 0;
  for (const ForgeCommand& command : ForgeCommands()) {
    // The line break and indent before the name and the space after it keep a longer name, or a
    // mention inside a description, from being counted.
    const std::string line = "\n  " + std::string(command.name) + " ";
    EXPECT_EQ(Count(help, line), 1u) << command.name;
    // Each line must start later in the text than the one before it, which proves table order. A
    // missing line is caught by the count above, not here.
    EXPECT_GT(help.find(line), previous) << command.name << " out of table order";
    previous = help.find(line);
  }
  std::string said;
  EXPECT_EQ(Forge({"frobnicate"}, &said), 2);
  // An unknown word adds one line in front of the same help a bare call prints.
  EXPECT_EQ(said, "tharnovelle-forge: unknown command 'frobnicate'\n" + help);
  EXPECT_EQ(FindForgeCommand("frobnicate"), nullptr);
}

namespace {
// The log shared by the three steps below. They are plain functions and cannot carry state of
// their own, so they write here and RunSteps empties it before each run.
std::vector<std::string> ranSteps;
// Notes the last part of the folder's name too, which shows that the runner passes the folder on.
bool StepA(const std::filesystem::path& dir) {
  ranSteps.push_back("a " + dir.filename().string());
  return true;
}
// The failing step; whatever follows it in a table must leave no entry in the log.
bool StepB(const std::filesystem::path&) {
  ranSteps.push_back("b");
  return false;
}
bool StepC(const std::filesystem::path&) {
  ranSteps.push_back("c");
  return true;
}

// Unlike Forge, this adds no program name: the first word is the command's name, which the runner
// puts into its messages.
int RunSteps(std::span<const ForgeStep> steps, std::vector<std::string> words, std::string* said) {
  ranSteps.clear();
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  testing::internal::CaptureStderr();
  const int status = RunForgeSteps(steps, int(argv.size()), argv.data());
  *said = testing::internal::GetCapturedStderr();
  return status;
}
}  // namespace

TEST(ForgeSteps, RunInTableOrderIntoTheFolderTheyMake) {
  TempDir scratch;
  // Neither "made" nor "here" exists yet, so the runner has to create both levels.
  const std::filesystem::path out = scratch.path() / "made" / "here";
  // The names are out of alphabetical order on purpose: sorted by name, the log would read a, a, c
  // instead of a, c, a. One function may also stand in two rows.
  const ForgeStep steps[] = {{"first", StepA}, {"third", StepC}, {"second", StepA}};
  std::string said;
  EXPECT_EQ(RunSteps(steps, {"build", out.string()}, &said), 0) << said;
  EXPECT_EQ(ranSteps, (std::vector<std::string>{"a here", "c", "a here"}));
  EXPECT_TRUE(std::filesystem::is_directory(out));
  EXPECT_EQ(said, "");
}

TEST(ForgeSteps, StopAtTheFirstFailureAndNameIt) {
  TempDir scratch;
  const ForgeStep steps[] = {{"10-one", StepA}, {"20-two", StepB}, {"30-three", StepC}};
  std::string said;
  EXPECT_EQ(RunSteps(steps, {"preview", scratch.path().string()}, &said), 1);
  EXPECT_EQ(ranSteps, (std::vector<std::string>{"a " + scratch.path().filename().string(), "b"}));
  EXPECT_EQ(said, "preview: step 20-two failed\n");

  // Without a folder no step may run, and the log, emptied by RunSteps, stays empty.
  EXPECT_EQ(RunSteps(steps, {"build"}, &said), 2);
  EXPECT_TRUE(ranSteps.empty());
  EXPECT_EQ(said, "usage: tharnovelle-forge build DIR\n");
}

TEST(ForgeSteps, BuildAndPreviewListEachStepOnce) {
  for (std::span<const ForgeStep> steps : {ForgeBuildSteps(), ForgePreviewSteps()}) {
    ASSERT_FALSE(steps.empty());
    // Starting j after i compares each pair once and no step with itself. The two lists are
    // checked separately, so build and preview may share a step.
    for (size_t i = 0; i < steps.size(); ++i)
      for (size_t j = i + 1; j < steps.size(); ++j) {
        EXPECT_STRNE(steps[i].name, steps[j].name);
        EXPECT_NE(steps[i].run, steps[j].run) << steps[i].name << " and " << steps[j].name;
      }
  }
}

TEST(ForgeCheck, FindsTheCheckerForEachKindOfFile) {
  TempDir scratch;
  std::vector<uint8_t> archive;
  std::string error;
  // One folder and one file of three bytes, the figures the report line below must give.
  ASSERT_TRUE(BuildRarArchive({{.name = "data", .isFolder = true}, {.name = "data/a.gm", .bytes = {1, 2, 3}}},
                              &archive, &error))
      << error;
  const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    // The unnamed stream closes when the statement ends, so the file is complete before its path
    // is returned.
    std::ofstream(scratch.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return (scratch.path() / name).string();
  };
  // The same archive under two names, one with an upper-case extension. Grid01.gm shares its
  // extension with data.gm yet must reach another checker, so the extension alone does not settle
  // the kind.
  const std::string gm = write("data.gm", archive), rar = write("Copy.RAR", archive);
  const std::string mesh = write("Grid01.gm", {1, 2, 3}), text = write("notes.txt", {'h', 'i'});
  testing::internal::CaptureStdout();
  std::string said;
  // Two good archives do not outweigh the other two files: the status is 1. The text file comes
  // last and is still reported, so the command goes on after a refusal.
  EXPECT_EQ(Forge({"check", gm, rar, mesh, text}, &said), 1);
  const std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said, "");
  EXPECT_EQ(Count(report, ": ok RAR archive: 1 files, 1 folders, 3 bytes\n"), 2u) << report;
  // The mesh checker took the mesh file (and refused it in the loader's words).
  EXPECT_NE(report.find(mesh + ": "), std::string::npos) << report;
  // The path alone would also match a "no checker" line, so that reading is ruled out separately.
  EXPECT_EQ(report.find(mesh + ": no checker"), std::string::npos) << report;
  EXPECT_NE(report.find(text + ": no checker knows this kind of file\n"), std::string::npos) << report;
}

// What the forge says of damaged or strange files is what is wrong with them: a flipped byte in an
// archive's entry names the entry, a picture cut short is damaged, a folder named like a picture
// is a folder, and a RAR 5 archive with a folder entry lists.
TEST(ForgeCheck, NamesWhatIsWrongWithDamagedFiles) {
  TempDir scratch;
  const auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(scratch.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return (scratch.path() / name).string();
  };
  RawRarEntry flipped{"data/Cone00.gm", "mesh bytes"};
  flipped.flipDataByte = true;
  const std::string damagedArchive = write("data.gm", BuildRawRarArchive({{"data/Grid01.gm", "fine"}, flipped}));
  const std::vector<uint8_t> picture = jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(128, 128));
  const std::string whole = write("Whole.jpg", picture);
  const std::string cut = write("Cut.jpg", std::vector<uint8_t>(picture.begin(), picture.begin() + picture.size() * 3 / 4));
  const std::string folder = (scratch.path() / "Folder.jpg").string();
  std::filesystem::create_directory(folder);
  const std::string fifo = (scratch.path() / "Fifo.gm").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  alarm(30);  // checking a FIFO used to block for ever
  const struct {
    std::string file;
    std::string line;
  } cases[] = {
      {damagedArchive, ": RAR archive after 2 entries:\n'data/Cone00.gm' is damaged: CRC-32 "},
      {whole, ": ok 128x128\n"},
      {cut, ": damaged: the file ends before the picture's data does (128x128)\n"},
      {folder, ": a folder, not a file\n"},
      {fifo, ": a FIFO, not a regular file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testing::internal::CaptureStdout();
    std::string said;
    Forge({"check", c.file}, &said);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_EQ(report.rfind(c.file + c.line, 0), 0u) << report;
  }
  alarm(0);
}

TEST(ForgeList, ListsARar5ArchiveWithAFolder) {
  TempDir scratch;
  const std::vector<uint8_t> archive = BuildRar5Archive(
      {{"data", TestArchiveEntry::Kind::Folder, ""}, {"data/Cone00.gm", TestArchiveEntry::Kind::File, "abc"}});
  const std::string path = (scratch.path() / "five.rar").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
  testing::internal::CaptureStdout();
  std::string said;
  EXPECT_EQ(Forge({"list", path}, &said), 0) << said;
  const std::string listed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(said, "");
  EXPECT_NE(listed.find("folder "), std::string::npos) << listed;
  EXPECT_NE(listed.find("file            3 data/Cone00.gm\n"), std::string::npos) << listed;
}

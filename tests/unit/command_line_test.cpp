// The show's command line: --help and --version alone, everything else a usage error; and what
// they print.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {
// Feeds word lists to ParseCommandLine and compares the resulting action and problem text, then
// checks the printed texts. Parse puts the program name in front, as argv[0], so the tests list
// just the words a user would type.
CommandLine Parse(std::vector<const char*> words) {
  words.insert(words.begin(), "tharnovelle");
  return ParseCommandLine(static_cast<int>(words.size()), words.data());
}
}  // namespace

TEST(CommandLine, NoArgumentPlays) {
  EXPECT_EQ(Parse({}).action, CommandLineAction::Play);
  const char* nothing[] = {nullptr};
  EXPECT_EQ(ParseCommandLine(0, nothing).action, CommandLineAction::Play);  // argv[0] missing too
}

TEST(CommandLine, HelpAndVersionAlone) {
  EXPECT_EQ(Parse({"--help"}).action, CommandLineAction::Help);
  EXPECT_EQ(Parse({"-h"}).action, CommandLineAction::Help);
  EXPECT_EQ(Parse({"--version"}).action, CommandLineAction::Version);
}

TEST(CommandLine, AnythingElseIsAMisuseThatSaysWhat) {
  const CommandLine unknown = Parse({"--fullscreen"});
  EXPECT_EQ(unknown.action, CommandLineAction::Misuse);
  EXPECT_EQ(unknown.problem, "unknown argument '--fullscreen'");
  EXPECT_EQ(Parse({"data.gm"}).problem, "unknown argument 'data.gm'");
  // An empty word still counts as an argument, unlike an empty list, which plays.
  EXPECT_EQ(Parse({""}).problem, "unknown argument ''");
  EXPECT_EQ(Parse({"--help", "--version"}).problem, "too many arguments");
  EXPECT_EQ(Parse({"--version", "x"}).action, CommandLineAction::Misuse);
  // An unknown first word is reported ahead of the excess count, whereas a known option followed
  // by another word gives "too many arguments".
  EXPECT_EQ(Parse({"x", "--help"}).problem, "unknown argument 'x'");
  EXPECT_EQ(Parse({"--HELP"}).action, CommandLineAction::Misuse);
  EXPECT_EQ(MisuseExitCode, 2);
}

TEST(CommandLine, TextsNameTheOptionsTheKeysAndTheVersion) {
  EXPECT_EQ(UsageLine(), "usage: tharnovelle [--help | --version]\n");
  const std::string help = HelpText("/opt/show/share/tharnovelle/");
  // rfind from position 0 can match only at the start, so the help must begin with the usage line.
  EXPECT_EQ(help.rfind(UsageLine(), 0), 0u);
  for (const char* part : {"--help", "--version", "Escape", "F12", "screenshotNNN.bmp",
                           "otherwise from /opt/show/share/tharnovelle/.", "Exit status"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  // With no folder to name, the help falls back to a general wording.
  EXPECT_NE(HelpText("").find("otherwise from the installed share/tharnovelle/."), std::string::npos);
  // The macro must be a string literal, as it is joined to its neighbours at compile time.
  EXPECT_EQ(VersionText(), "tharnovelle " THARNOVELLE_TEST_VERSION "\n");
}

// The show's command line: nothing to choose (the setup dialog does that), only --help and
// --version, which print and exit without opening anything. Anything else is a usage error.
#pragma once
#include <string>

enum class CommandLineAction {
  Play,     // no argument: the setup dialog, then the show
  Help,     // --help: the help text on stdout, exit 0
  Version,  // --version: one line on stdout, exit 0
  Misuse,   // anything else: the problem and the usage on stderr, exit 2
};

struct CommandLine {
  CommandLineAction action = CommandLineAction::Play;
  std::string problem;  // Misuse: what was wrong, one line
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help prints: the usage line, what the show does, its keys, where it reads its data
// (`installedData`: the installed share folder, as data_folder.h finds it) and writes its
// screenshots, the exit codes.
std::string HelpText(const std::string& installedData);
// What --version prints: "tharnovelle VERSION".
std::string VersionText();
// The one usage line printed after a misuse.
std::string UsageLine();

// Exit code of a usage error, as the usual command-line programs have it.
constexpr int MisuseExitCode = 2;

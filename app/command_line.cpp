/*
 * Turns the program's arguments into one action and builds the texts that answer them.
 * ParseCommandLine decides without printing; main prints HelpText or VersionText to stdout, or
 * after a misuse the problem and UsageLine to stderr. HelpText itself starts with UsageLine, so
 * both places show the same usage.
 */
#include "app/command_line.h"

// The build passes the project's version.
#ifndef THARNOVELLE_VERSION
#define THARNOVELLE_VERSION "unknown"
#endif

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  if (argc <= 1) return line;
  // Safe to read here because the argc check above has already returned, leaving the default
  // action, Play.
  const std::string first = argv[1];
  const bool help = first == "--help" || first == "-h";
  const bool version = first == "--version";
  if (argc == 2 && help) {
    line.action = CommandLineAction::Help;
  } else if (argc == 2 && version) {
    line.action = CommandLineAction::Version;
  } else {
    line.action = CommandLineAction::Misuse;
    // The first argument alone picks the message: "--help x" gives "too many arguments", while "x
    // --help" gives "unknown argument 'x'".
    line.problem = help || version ? "too many arguments" : "unknown argument '" + first + "'";
  }
  return line;
}

std::string UsageLine() { return "usage: tharnovelle [--help | --version]\n"; }

std::string VersionText() { return std::string("tharnovelle ") + THARNOVELLE_VERSION + "\n"; }

std::string HelpText(const std::string& installedData) {
  // An empty folder means the executable's own folder was not found, so the sentence about the
  // data falls back to a general description of the place.
  const std::string installed = installedData.empty() ? "the installed share/tharnovelle/" : installedData;
  return UsageLine() +
         "\n"
         "Plays Tharnovelle, a self-running real-time 3D show: nine scenes against two pieces of\n"
         "music, a closing montage and an end screen. A small dialog asks for the video mode and\n"
         "the refresh rate first; \"Let's go!\" starts the show.\n"
         "\n"
         "Keys while it plays:\n"
         "  Escape   ends the show\n"
         "  F12      saves the picture as screenshotNNN.bmp in the folder the show was started in\n"
         "\n"
         "Data: data.gm, images/, music00.mp3 and music01.mp3 from the folder the show is started\n"
         "in when it holds all four, otherwise from " + installed + ".\n"
         "The meshes are unpacked into a private folder under $TMPDIR (or /tmp), removed on exit.\n"
         "\n"
         "Options:\n"
         "  --help     prints this text and exits\n"
         "  --version  prints the version and exits\n"
         "\n"
         "Exit status: 0 when the show ended (by itself, by Escape, or with a start-up error shown\n"
         "in a box); 1 when there is no display to play on; 2 for an unknown argument.\n"
         "See tharnovelle(6); tharnovelle-capture(1) makes a video of the show.\n";
}

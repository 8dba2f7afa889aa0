// The table of the forge's commands and the dispatch from the command line to one of them.
#include "tools/forge/commands.h"

#include <cstdio>

namespace {

// FindForgeCommand takes the first match, so a second row with the same name would show in the
// help but never run.
const ForgeCommand kCommands[] = {
    {"block", "[--cpp] OUT", "write the hidden gesture's 76,338-byte block", RunBlock},
    {"check", "FILE...", "check pictures (and other data) with the show's own loaders", RunCheck},
    {"decode", "IN.jpg OUT.ppm", "decode a picture with the show's decoder into a PPM file", RunDecode},
    {"build", "DIR", "write data.gm, images/ and the two MP3 files into DIR", RunBuild},
    {"preview", "DIR", "render every mesh and a contact sheet of the pictures into DIR", RunPreview},
    {"icon", "IN.jpg SIZE OUT.png", "make a square menu icon of a picture (its centred square)", RunIcon},
    {"list", "ARCHIVE", "print an archive's entries in order", RunList},
    {"music", "DIR [SECONDS]", "write music00.mp3 and music01.mp3 (or their first SECONDS) into DIR", RunMusic},
    {"pack", "OUT.rar FILE|DIR...", "write a stored RAR 4 archive of files and folders", RunPack},
    {"picture", "NAME FILE", "draw one of the 46 pictures into FILE (.jpg or .png)", RunPicture},
    {"unpack", "ARCHIVE DIR", "extract an archive safely, as the show does", RunUnpack},
};

// Returns 2 itself, so RunForge can pass it on as the exit code for both a missing and an unknown
// command.
int Usage() {
  std::fprintf(stderr, "usage: tharnovelle-forge COMMAND [ARGS…]\n\ncommands:\n");
  for (const ForgeCommand& c : kCommands) std::fprintf(stderr, "  %-8s %-28s %s\n", c.name, c.usage, c.summary);
  return 2;
}

}  // namespace

// The span views the static table without copying it, so it stays valid until the program ends.
std::span<const ForgeCommand> ForgeCommands() { return kCommands; }

const ForgeCommand* FindForgeCommand(std::string_view name) {
  // Bound by reference because the row's own address is returned; a loop copy's would dangle.
  for (const ForgeCommand& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

int RunForge(int argc, char** argv) {
  if (argc < 2) return Usage();
  // Dropping the program's name makes the command word argv[0]: `tharnovelle-forge icon a.jpg 64
  // b.png` arrives with argc 5, and RunIcon gets 4.
  if (const ForgeCommand* command = FindForgeCommand(argv[1])) return command->run(argc - 1, argv + 1);
  std::fprintf(stderr, "tharnovelle-forge: unknown command '%s'\n", argv[1]);
  return Usage();
}

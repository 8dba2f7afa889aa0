// `list ARCHIVE`: prints every entry of an archive (kind, size, name) in header order, reading
// all data so a damaged entry shows; exits 1 when the archive does not read to its end.
#include <cinttypes>
#include <cstdio>

#include "platform/archive.h"
#include "tools/forge/commands.h"

namespace {

const char* KindWord(platform::ArchiveEntryKind kind) {
  switch (kind) {
    case platform::ArchiveEntryKind::File: return "file";
    case platform::ArchiveEntryKind::Folder: return "folder";
    case platform::ArchiveEntryKind::Link: return "link";
    case platform::ArchiveEntryKind::Other: return "other";
  }
  return "other";
}

}  // namespace

int RunList(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tharnovelle-forge list ARCHIVE\n");
    return 2;
  }
  std::vector<platform::ArchiveEntryInfo> entries;
  std::string problem;
  const bool whole = platform::ListArchive(argv[1], &entries, &problem);
  for (const platform::ArchiveEntryInfo& entry : entries)
    std::printf("%-6s %10" PRId64 "%s %s\n", KindWord(entry.kind), entry.size, entry.encrypted ? " encrypted" : "",
                entry.name.c_str());
  if (!whole) {
    std::fprintf(stderr, "list: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}

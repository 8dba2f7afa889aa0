// `unpack ARCHIVE DIR`: extracts an archive below DIR exactly as the show does (same refusals,
// same early stop), and says what stopped it. What was written stays, for inspection.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/archive.h"
#include "tools/forge/commands.h"

int RunUnpack(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tharnovelle-forge unpack ARCHIVE DIR\n");
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[2], error);
  const int dirfd = open(argv[2], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (error || dirfd < 0) {
    std::fprintf(stderr, "unpack: cannot use folder %s\n", argv[2]);
    if (dirfd >= 0) close(dirfd);
    return 1;
  }
  std::vector<platform::CreatedEntry> created;
  const platform::ExtractionReport report = platform::ExtractArchive(argv[1], dirfd, {}, &created);
  close(dirfd);
  std::printf("%d files, %d folders\n", report.filesWritten, report.foldersCreated);
  if (!report.closedCleanly) {
    std::fprintf(stderr, "unpack: %s\n", report.problem.c_str());
    return 1;
  }
  return 0;
}

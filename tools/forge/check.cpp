// `check FILE…`: validates the show's data with the show's own loaders. One line per file:
// "FILE: ok WHAT" or "FILE: MESSAGE"; exit status 1 when any file fails.
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "platform/regular_file.h"
#include "tools/forge/checkers.h"
#include "tools/forge/commands.h"

namespace {

// Tried in this order among those of the file's extension.
const FileChecker kCheckers[] = {
    {".gm", CheckArchive},  // data.gm; declines the mesh files
    {".gm", CheckMesh},
    {".rar", CheckArchive},
    {".jpg", CheckJpeg},
    {".jpeg", CheckJpeg},
};

std::string LowerExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Messages keep their own line feeds; one is added only where a message has none.
void PrintLine(const std::string& file, const std::string& text) {
  const bool endsLine = !text.empty() && text.back() == '\n';
  std::printf("%s: %s%s", file.c_str(), text.c_str(), endsLine ? "" : "\n");
}

}  // namespace

int RunCheck(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tharnovelle-forge check FILE...\n");
    return 2;
  }
  bool allPassed = true;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    // Only regular files are read: a FIFO would block the check, a device be read for ever.
    std::string why;
    const int probe = platform::OpenRegularFileForReading(argv[i], &why);
    if (probe < 0) {
      PrintLine(argv[i], why);
      allPassed = false;
      continue;
    }
    close(probe);
    const std::string extension = LowerExtension(file);
    CheckResult result = CheckResult::Declined;
    std::string report;
    for (const FileChecker& checker : kCheckers) {
      if (extension != checker.extension) continue;
      report.clear();
      result = checker.check(file, report);
      if (result != CheckResult::Declined) break;
    }
    if (result == CheckResult::Declined) report = "no checker knows this kind of file";
    if (result != CheckResult::Passed) allPassed = false;
    PrintLine(argv[i], result == CheckResult::Passed ? "ok " + report : report);
  }
  std::fflush(stdout);
  return allPassed ? 0 : 1;
}

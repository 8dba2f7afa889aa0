// `check FILE…`: validates the show's data with the show's own loaders. One line per file:
// "FILE: ok WHAT" or "FILE: MESSAGE"; exit status 1 when any file fails.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "tools/forge/checkers.h"
#include "tools/forge/command.h"

namespace {
std::vector<const FileChecker*>& Checkers() {
  static std::vector<const FileChecker*> checkers;
  return checkers;
}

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

int RunCheck(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tharnovelle-forge check FILE...\n");
    return 2;
  }
  std::vector<const FileChecker*> checkers = Checkers();
  std::stable_sort(checkers.begin(), checkers.end(),
                   [](const FileChecker* a, const FileChecker* b) { return a->order < b->order; });
  bool allPassed = true;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path file = argv[i];
    const std::string extension = LowerExtension(file);
    CheckResult result = CheckResult::Declined;
    std::string report;
    for (const FileChecker* checker : checkers) {
      if (extension != checker->extension) continue;
      report.clear();
      result = checker->check(file, report);
      if (result != CheckResult::Declined) break;
    }
    if (result == CheckResult::Declined) report = "no checker knows this kind of file";
    if (result != CheckResult::Passed) allPassed = false;
    PrintLine(argv[i], result == CheckResult::Passed ? "ok " + report : report);
  }
  std::fflush(stdout);
  return allPassed ? 0 : 1;
}
}  // namespace

FileChecker::FileChecker(const char* e, int o, CheckResult (*c)(const std::filesystem::path&, std::string&))
    : extension(e), order(o), check(c) {
  Checkers().push_back(this);
}

FORGE_COMMAND(check, "check", "FILE...", "check pictures (and other data) with the show's own loaders", RunCheck);

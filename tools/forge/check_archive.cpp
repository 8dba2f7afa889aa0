// Archives for `check`: a file that starts with the RAR signature "Rar!\x1a\x07" (RAR 4 and RAR 5)
// is read to its end with the show's reader, and every entry is judged as the show's extraction
// would judge it. Reports "RAR archive: F files, D folders, B bytes", or each problem on its own
// line. Declines anything else, so mesh files (also .gm) go on to the mesh checker.
#include <cstdio>
#include <cstring>

#include "platform/archive.h"
#include "platform/regular_file.h"
#include "tools/forge/checkers.h"

namespace {

constexpr char kRarSignature[] = "Rar!\x1a\x07";
constexpr size_t kRarSignatureBytes = sizeof kRarSignature - 1;

bool StartsWithRarSignature(const std::filesystem::path& file) {
  std::string why;
  std::FILE* in = platform::OpenRegularFileStream(file.c_str(), &why);
  if (!in) return false;
  char head[kRarSignatureBytes] = {};
  const bool whole = std::fread(head, 1, sizeof head, in) == sizeof head;
  std::fclose(in);
  return whole && std::memcmp(head, kRarSignature, kRarSignatureBytes) == 0;
}

// Why the show's extraction would stop at this entry; empty when it would extract it.
std::string Refusal(const platform::ArchiveEntryInfo& entry) {
  std::vector<std::string> components;
  if (!platform::NormaliseEntryName(entry.name, &components)) return "unsafe name";
  if (entry.encrypted) return "encrypted";
  switch (entry.kind) {
    case platform::ArchiveEntryKind::Link: return "a link";
    case platform::ArchiveEntryKind::Other: return "a special file";
    default: return "";
  }
}

}  // namespace

CheckResult CheckArchive(const std::filesystem::path& file, std::string& report) {
  if (!StartsWithRarSignature(file)) return CheckResult::Declined;
  std::vector<platform::ArchiveEntryInfo> entries;
  std::string problem;
  const bool whole = platform::ListArchive(file.c_str(), &entries, &problem);
  int files = 0, folders = 0;
  int64_t bytes = 0;
  std::string problems;
  for (const platform::ArchiveEntryInfo& entry : entries) {
    const std::string refusal = Refusal(entry);
    if (!refusal.empty()) problems += "entry '" + entry.name + "': " + refusal + ", the show refuses it\n";
    if (entry.kind == platform::ArchiveEntryKind::Folder) ++folders;
    if (entry.kind == platform::ArchiveEntryKind::File) {
      ++files;
      bytes += entry.size > 0 ? entry.size : 0;
    }
  }
  if (!whole) problems += problem + "\n";
  if (!problems.empty()) {
    report = "RAR archive after " + std::to_string(entries.size()) + " entries:\n" + problems;
    return CheckResult::Failed;
  }
  report = "RAR archive: " + std::to_string(files) + " files, " + std::to_string(folders) + " folders, " +
           std::to_string(bytes) + " bytes";
  return CheckResult::Passed;
}

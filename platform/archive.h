// Archive reading and safe extraction (libarchive): the show's data.gm, the forge's list, unpack
// and check commands. Reads RAR 4, RAR 5, ZIP and tar; no decompression filters that would start
// outside programs.
//
// Extraction treats every archive as hostile: each entry is written below one directory, given
// as an open descriptor, and never anywhere else. An entry is refused when its name is absolute,
// has a ".." component or is empty, when it is a link (symbolic or hard), a device, a FIFO or a
// socket, when it is encrypted, or when it would go past the size or count limits. Folders are
// created one component at a time with mkdirat and entered with O_NOFOLLOW; files are created
// with O_CREAT | O_EXCL | O_NOFOLLOW, mode 0600, so nothing that already exists is reused or
// overwritten. Headers are read in order and the first broken or refused entry ends the
// extraction: what came before it stays, nothing after it is written.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class ArchiveEntryKind { File, Folder, Link, Other };

// Which archive formats are recognised.
enum class ArchiveFormats { RarOnly, Any /* RAR, ZIP and tar */ };

// One header as the archive states it.
struct ArchiveEntryInfo {
  std::string name;        // path as stored ('/' separated after libarchive's conversion)
  ArchiveEntryKind kind = ArchiveEntryKind::Other;
  int64_t size = -1;       // unpacked size, -1 when the header does not give one
  bool encrypted = false;
};

// Reads every header and every entry's data (so damaged data is found too) without writing
// anything. True when the end of the archive was reached without error; otherwise *problem says
// what stopped the reading. The entries read so far are in *entries either way.
bool ListArchive(const char* archivePath, std::vector<ArchiveEntryInfo>* entries, std::string* problem,
                 ArchiveFormats formats = ArchiveFormats::Any);

// A file or folder the extraction created, relative to the extraction directory.
struct CreatedEntry {
  std::string path;
  bool isFolder = false;
};

struct ExtractionLimits {
  uint64_t maxTotalBytes = uint64_t(256) << 20;  // all files together
  size_t maxEntries = 10000;                     // files and folders
  ArchiveFormats formats = ArchiveFormats::Any;  // what is recognised at all
};

struct ExtractionReport {
  bool opened = false;         // the archive could be opened and recognised
  bool closedCleanly = false;  // end reached, every entry extracted, no read or write error
  int filesWritten = 0;
  int foldersCreated = 0;
  std::string problem;         // why extraction ended early; empty when it closed cleanly
};

// Extracts archivePath below the directory open as dirfd. Every file and folder created is
// appended to *created right after it exists, with all signals held back for that moment, so a
// signal handler may read the list (outside a change) to remove exactly what exists. Folders are
// always listed before what they hold, so removing in reverse order empties each folder first.
ExtractionReport ExtractArchive(const char* archivePath, int dirfd, const ExtractionLimits& limits,
                                std::vector<CreatedEntry>* created);

// The checked, normalised form of an entry name: '/'-separated components without empty or "."
// ones. False for a name that must not be extracted (absolute, "..", empty).
bool NormaliseEntryName(const std::string& name, std::vector<std::string>* components);

}  // namespace platform

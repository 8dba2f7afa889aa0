// Archive reading and safe extraction through libarchive; the rules are in archive.h.
#include "platform/archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <errno.h>
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/rar4_headers.h"
#include "platform/regular_file.h"
#include "platform/signals_held.h"

namespace platform {
namespace {

// The block size libarchive reads the archive file with, and also the largest piece of unpacked
// data handled at once. An entry of 150,000 bytes therefore takes three pieces: two of 65,536 and
// one of 18,928.
constexpr size_t kCopyBufferBytes = 64 * 1024;
// Counted in bytes of the whole name, not characters or single components: 4095 bytes pass, 4096
// do not.
constexpr size_t kMaxNameBytes = 4095;

// archive_read_free also closes an archive that is still open, so the early returns below need no
// cleanup of their own.
struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchiveHandle = std::unique_ptr<archive, ArchiveCloser>;

// A descriptor closed when it goes out of scope (never the caller's dirfd).
class OwnedFd {
 public:
  explicit OwnedFd(int fd = -1) : fd(fd) {}
  ~OwnedFd() { Reset(-1); }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  // Takes ownership of next and closes what was held before; -1 just closes.
  void Reset(int next) {
    if (fd >= 0) close(fd);
    fd = next;
  }
  int get() const { return fd; }
  // Hands the descriptor to the caller, who must close it; the destructor then finds -1 and leaves
  // it alone.
  int Release() {
    const int released = fd;
    fd = -1;
    return released;
  }

 private:
  int fd;
};

// An archive being read: the descriptor libarchive reads from (opened as a regular file only) and,
// for RAR 4, the file headers read directly for their CRC-32s.
struct OpenArchive {
  OwnedFd fd;
  ArchiveHandle a;  // after fd: freed before the descriptor is closed
  Rar4Headers rar4;
};

// Opens a reader for the formats asked for. No filters: some of libarchive's decompressors run
// external programs.
bool OpenReader(const char* path, ArchiveFormats formats, OpenArchive* open, std::string* problem) {
  std::string why;
  open->fd.Reset(OpenRegularFileForReading(path, &why));
  if (open->fd.get() < 0) {
    *problem = std::string("cannot open ") + path + ": " + why;
    return false;
  }
  open->a.reset(archive_read_new());
  if (!open->a) {
    *problem = "out of memory";
    return false;
  }
  archive* a = open->a.get();
  archive_read_support_format_rar(a);
  archive_read_support_format_rar5(a);
  if (formats == ArchiveFormats::Any) {
    archive_read_support_format_zip(a);
    archive_read_support_format_tar(a);
  }
  if (archive_read_open_fd(a, open->fd.get(), kCopyBufferBytes) != ARCHIVE_OK) {
    const char* error = archive_error_string(a);
    *problem = std::string("cannot open ") + path + ": " + (error ? error : "unknown error");
    return false;
  }
  open->rar4 = ReadRar4Headers(open->fd.get());
  return true;
}

// For RAR 4, whose stored entries libarchive does not check: the file header that belongs to the
// index-th entry, matched by kind and (plain names) by name. Null with *problem set when the
// archive's headers and libarchive's entries do not agree.
const Rar4FileHeader* Rar4HeaderOf(archive* a, const Rar4Headers& rar4, size_t index, archive_entry* entry,
                                   std::string* problem) {
  if ((archive_format(a) & ARCHIVE_FORMAT_BASE_MASK) != ARCHIVE_FORMAT_RAR) return nullptr;
  const char* rawName = archive_entry_pathname(entry);
  const std::string name = rawName ? rawName : "";
  if (!rar4.isRar4) {
    *problem = "refused '" + name + "': the RAR archive does not start with its marker";
    return nullptr;
  }
  if (index >= rar4.files.size()) {
    *problem = "refused '" + name + "': no file header of its own" +
               (rar4.problem.empty() ? std::string() : " (" + rar4.problem + ")");
    return nullptr;
  }
  const Rar4FileHeader& header = rar4.files[index];
  const bool isFolder = archive_entry_filetype(entry) == AE_IFDIR;
  if (header.isFolder != isFolder || (header.plainName && header.name != name)) {
    *problem = "refused '" + name + "': it does not match its file header ('" + header.name + "')";
    return nullptr;
  }
  return &header;
}

// The message for a file whose data does not have the CRC-32 its header gives.
std::string DamagedEntry(const std::string& name, uint32_t crc, uint32_t expected) {
  char figures[64];
  std::snprintf(figures, sizeof figures, "CRC-32 %08x where its header says %08x", crc, expected);
  return "'" + name + "' is damaged: " + figures;
}

std::string ErrorOf(archive* a, const char* what) {
  const char* why = archive_error_string(a);
  return std::string(what) + ": " + (why ? why : "unknown error");
}

// Names come out as UTF-8 while an archive is read: libarchive converts them to the thread's
// character set, and in the "C" locale the show runs in (it never sets one) every non-ASCII name
// fails to convert. Only this thread's LC_CTYPE changes, and only for the read.
class Utf8NamesWhileReading {
 public:
  Utf8NamesWhileReading() : utf8(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    // If the locale cannot be made, the thread keeps the one it has and the destructor has nothing
    // to undo.
    if (utf8) previous = uselocale(utf8);
  }
  ~Utf8NamesWhileReading() {
    if (!utf8) return;
    // The thread must leave the locale before it is freed; freeing one that is still in use is
    // undefined.
    uselocale(previous);
    freelocale(utf8);
  }
  Utf8NamesWhileReading(const Utf8NamesWhileReading&) = delete;
  Utf8NamesWhileReading& operator=(const Utf8NamesWhileReading&) = delete;

 private:
  locale_t utf8;
  locale_t previous = static_cast<locale_t>(0);
};

ArchiveEntryKind KindOf(archive_entry* entry) {
  // Links are tested before the file type, since a hard link's header may also call itself a
  // regular file.
  if (archive_entry_hardlink(entry) || archive_entry_symlink(entry)) return ArchiveEntryKind::Link;
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG: return ArchiveEntryKind::File;
    case AE_IFDIR: return ArchiveEntryKind::Folder;
    case AE_IFLNK: return ArchiveEntryKind::Link;
    default: return ArchiveEntryKind::Other;
  }
}

// write() may take only part of the data, so the loop goes on from where it stopped. On false,
// errno still tells why, and Fail relies on that.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

class Extractor {
 public:
  Extractor(archive* a, int dirfd, const ExtractionLimits& limits, std::vector<CreatedEntry>* created,
            ExtractionReport* report)
      : a(a), rootFd(dirfd), limits(limits), created(created), report(report), buffer(kCopyBufferBytes) {}

  // Extracts one entry; false (with report->problem set) ends the extraction.
  // `header`: the entry's RAR 4 file header, whose CRC-32 its data must have; null for others.
  bool Extract(archive_entry* entry, const Rar4FileHeader* header) {
    const char* rawName = archive_entry_pathname(entry);
    if (!rawName) return Refuse("an entry whose name cannot be read");
    const std::string name = rawName;
    std::vector<std::string> components;
    if (!NormaliseEntryName(name, &components)) return Refuse("unsafe name '" + name + "'");
    const ArchiveEntryKind kind = KindOf(entry);
    if (kind == ArchiveEntryKind::Link) return Refuse("link '" + name + "'");
    if (kind == ArchiveEntryKind::Other) return Refuse("special file '" + name + "'");
    if (archive_entry_is_encrypted(entry)) return Refuse("encrypted entry '" + name + "'");

    const size_t folderCount = kind == ArchiveEntryKind::Folder ? components.size() : components.size() - 1;
    OwnedFd parent;
    int parentFd = rootFd;
    std::string path;
    for (size_t i = 0; i < folderCount; ++i) {
      path += (i ? "/" : "") + components[i];
      const int next = EnterFolder(parentFd, components[i], path);
      if (next < 0) return false;
      parent.Reset(next);
      parentFd = next;
    }
    if (kind == ArchiveEntryKind::Folder) return true;
    path += (folderCount ? "/" : "") + components.back();
    const int64_t declaredSize = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
    return WriteFile(parentFd, components.back(), path, name, declaredSize, header);
  }

 private:
  bool Refuse(const std::string& why) {
    report->problem = "refused " + why;
    return false;
  }

  // Call it straight after the failing call: the reason is taken from errno.
  bool Fail(const std::string& what, const std::string& path) {
    report->problem = what + " '" + path + "': " + std::strerror(errno);
    return false;
  }

  bool RoomForOneMore() {
    if (created->size() < limits.maxEntries) return true;
    report->problem = "refused: more than " + std::to_string(limits.maxEntries) + " entries";
    return false;
  }

  // Creates (or, when this extraction made it earlier, reuses) one folder and opens it without
  // following links. Returns its descriptor, or -1.
  int EnterFolder(int parentFd, const std::string& component, const std::string& path) {
    if (!RoomForOneMore()) return -1;
    {
      // The hold covers only the creation and its record, and ends before the folder is opened.
      platform::SignalsHeld held;
      // A name that exists already is not listed again and goes on to openat, where O_DIRECTORY
      // and O_NOFOLLOW turn away a file or a link.
      if (mkdirat(parentFd, component.c_str(), 0700) == 0) {
        created->push_back({path, true});
        ++report->foldersCreated;
      } else if (errno != EEXIST) {
        Fail("cannot create folder", path);
        return -1;
      }
    }
    const int fd = openat(parentFd, component.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) Fail("cannot enter folder", path);
    return fd;
  }

  // Writes the entry's data; the file must end up the size its header declares (when it
  // declares one): libarchive hands over an empty file for one continued in another volume.
  bool WriteFile(int parentFd, const std::string& leaf, const std::string& path, const std::string& name,
                 int64_t declaredSize, const Rar4FileHeader* header) {
    if (!RoomForOneMore()) return false;
    OwnedFd file;
    {
      platform::SignalsHeld held;
      file.Reset(openat(parentFd, leaf.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0600));
      if (file.get() < 0) return Fail("cannot create", path);
      created->push_back({path, false});
    }
    // Copied by hand rather than with archive_read_data_into_fd so the byte limit holds even
    // when an entry holds more than its header says.
    uint64_t fileBytes = 0;
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
      const la_ssize_t n = archive_read_data(a, buffer.data(), buffer.size());
      if (n == 0) break;
      if (n < 0) {
        report->problem = ErrorOf(a, ("cannot read '" + name + "'").c_str());
        return false;
      }
      if (uint64_t(n) > limits.maxTotalBytes - bytesWritten) {
        report->problem = "refused: more than " + std::to_string(limits.maxTotalBytes) + " bytes in all";
        return false;
      }
      bytesWritten += uint64_t(n);
      fileBytes += uint64_t(n);
      crc = crc32(crc, buffer.data(), uInt(n));
      if (!WriteAll(file.get(), buffer.data(), size_t(n))) return Fail("cannot write", path);
    }
    if (close(file.Release()) != 0) return Fail("cannot write", path);
    if (declaredSize >= 0 && fileBytes != uint64_t(declaredSize)) {
      report->problem = "'" + name + "' holds " + std::to_string(fileBytes) + " of its " +
                        std::to_string(declaredSize) + " bytes";
      return false;
    }
    if (header && uint32_t(crc) != header->crc) {
      report->problem = DamagedEntry(name, uint32_t(crc), header->crc);
      return false;
    }
    ++report->filesWritten;
    return true;
  }

  archive* a;
  int rootFd;
  // A reference, so the caller's limits must outlive the extractor.
  const ExtractionLimits& limits;
  std::vector<CreatedEntry>* created;
  ExtractionReport* report;
  std::vector<uint8_t> buffer;
  uint64_t bytesWritten = 0;
};

}  // namespace

// "a//./b/" gives {a, b}. On false, *components may hold the parts found so far and must not be
// used.
bool NormaliseEntryName(const std::string& name, std::vector<std::string>* components) {
  components->clear();
  if (name.empty() || name.size() > kMaxNameBytes || name.front() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    // Refused, not resolved, so "a/../b" fails too; only a whole component counts, and "a..b"
    // passes.
    if (part == "..") return false;
    if (!part.empty() && part != ".") components->push_back(part);
    start = end + 1;
  }
  // A NUL inside the name would cut it short once it is passed to the system as a C string.
  if (name.find('\0') != std::string::npos) return false;
  return !components->empty();
}

bool ListArchive(const char* archivePath, std::vector<ArchiveEntryInfo>* entries, std::string* problem,
                 ArchiveFormats formats) {
  entries->clear();
  problem->clear();
  Utf8NamesWhileReading utf8Names;
  OpenArchive open;
  if (!OpenReader(archivePath, formats, &open, problem)) return false;
  archive* a = open.a.get();
  std::vector<uint8_t> buffer(kCopyBufferBytes);
  for (size_t index = 0;; ++index) {
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(a, &entry);
    if (r == ARCHIVE_EOF) return true;
    if (r < ARCHIVE_WARN) {
      *problem = ErrorOf(a, "bad header");
      return false;
    }
    ArchiveEntryInfo info;
    const char* name = archive_entry_pathname(entry);
    info.name = name ? name : "";
    info.kind = KindOf(entry);
    info.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
    info.encrypted = archive_entry_is_encrypted(entry);
    entries->push_back(info);
    if (info.encrypted) {
      *problem = "encrypted entry '" + info.name + "'";
      return false;
    }
    const Rar4FileHeader* header = Rar4HeaderOf(a, open.rar4, index, entry, problem);
    if (!problem->empty()) return false;
    // Only files have data to read: libarchive's RAR 5 reader refuses to read a folder's.
    if (info.kind != ArchiveEntryKind::File) continue;
    int64_t bytes = 0;
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
      const la_ssize_t n = archive_read_data(a, buffer.data(), buffer.size());
      if (n == 0) break;
      if (n < 0) {
        *problem = ErrorOf(a, ("cannot read '" + info.name + "'").c_str());
        return false;
      }
      bytes += n;
      crc = crc32(crc, buffer.data(), uInt(n));
    }
    if (info.size >= 0 && bytes != info.size) {
      *problem = "'" + info.name + "' holds " + std::to_string(bytes) + " of its " + std::to_string(info.size) + " bytes";
      return false;
    }
    if (header && uint32_t(crc) != header->crc) {
      *problem = DamagedEntry(info.name, uint32_t(crc), header->crc);
      return false;
    }
  }
}

ExtractionReport ExtractArchive(const char* archivePath, int dirfd, const ExtractionLimits& limits,
                                std::vector<CreatedEntry>* created) {
  ExtractionReport report;
  Utf8NamesWhileReading utf8Names;
  OpenArchive open;
  if (!OpenReader(archivePath, limits.formats, &open, &report.problem)) return report;
  archive* a = open.a.get();
  report.opened = true;
  Extractor extractor(a, dirfd, limits, created, &report);
  for (size_t index = 0;; ++index) {
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(a, &entry);
    if (r == ARCHIVE_EOF) break;
    if (r < ARCHIVE_WARN) {
      report.problem = ErrorOf(a, "bad header");
      return report;
    }
    const Rar4FileHeader* header = Rar4HeaderOf(a, open.rar4, index, entry, &report.problem);
    if (!report.problem.empty()) return report;
    if (!extractor.Extract(entry, header)) return report;
  }
  report.closedCleanly = archive_read_close(a) == ARCHIVE_OK;
  if (!report.closedCleanly) report.problem = ErrorOf(a, "cannot close");
  return report;
}

}  // namespace platform

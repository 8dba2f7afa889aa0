/*
 * Builds small archives from a list of entries through libarchive's writer and lists what lies
 * under a folder, so that a test can set up an input and compare the result. Each entry gets a
 * header with its type and, for a non-empty file, its bytes. The first failure stops the writing,
 * but the archive is still closed and freed.
 */
#include "tests/unit/archive_test_maker.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>

bool WriteTestArchive(const std::filesystem::path& path, TestArchiveFormat format,
                      const std::vector<TestArchiveEntry>& entries) {
  archive* a = archive_write_new();
  if (format == TestArchiveFormat::Tar)
    archive_write_set_format_pax_restricted(a);
  else
    archive_write_set_format_zip(a);
  bool ok = archive_write_open_filename(a, path.c_str()) == ARCHIVE_OK;
  for (const TestArchiveEntry& e : entries) {
    if (!ok) break;
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_perm(entry, 0644);
    using Kind = TestArchiveEntry::Kind;
    switch (e.kind) {
      case Kind::File:
        archive_entry_set_filetype(entry, AE_IFREG);
        // The size goes into the header, so it must be known before the header is written.
        archive_entry_set_size(entry, la_int64_t(e.contentOrTarget.size()));
        break;
      case Kind::Folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
      case Kind::Symlink:
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_symlink(entry, e.contentOrTarget.c_str());
        break;
      case Kind::Hardlink:
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_hardlink(entry, e.contentOrTarget.c_str());
        break;
      case Kind::Fifo: archive_entry_set_filetype(entry, AE_IFIFO); break;
      case Kind::CharDevice:
        archive_entry_set_filetype(entry, AE_IFCHR);
        archive_entry_set_rdev(entry, makedev(1, 3));
        break;
    }
    ok = archive_write_header(a, entry) == ARCHIVE_OK;
    if (ok && e.kind == Kind::File && !e.contentOrTarget.empty())
      ok = archive_write_data(a, e.contentOrTarget.data(), e.contentOrTarget.size()) ==
           la_ssize_t(e.contentOrTarget.size());
    archive_entry_free(entry);
  }
  // The close stands on the left of && so that it runs even after a failure; it also finishes the
  // archive, so its own result counts.
  ok = archive_write_close(a) == ARCHIVE_OK && ok;
  archive_write_free(a);
  return ok;
}

std::vector<std::string> TreeBelow(const std::filesystem::path& root) {
  std::vector<std::string> paths;
  std::error_code error;
  // The error_code overloads don't throw. A root that can't be opened gives the end iterator at
  // once, and so an empty list.
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    paths.push_back(it->path().lexically_relative(root).generic_string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

#include "app/temp_leftovers.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kMkdtempCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kMkdtempSuffixLength = 6;
constexpr size_t kMarkerMaxBytes = 64;  // "tharnovelle PID START\n" with room to spare
constexpr int kMaxDepth = 64;           // deeper than any archive of the show's

// When the process started, in clock ticks after boot (field 22 of /proc/PID/stat): with the
// process number it names one process for good. 0 when unknown.
unsigned long long ProcessStartTime(long pid) {
  char path[48];
  std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[1024] = {};
  const ssize_t length = read(fd, text, sizeof text - 1);
  close(fd);
  if (length <= 0) return 0;
  // The command name (field 2) is in parentheses and may hold anything; the fields after the
  // last ')' start with field 3.
  const char* field = std::strrchr(text, ')');
  if (!field) return 0;
  for (int number = 2; number < 22 && field; ++number) field = std::strchr(field + 1, ' ');
  unsigned long long start = 0;
  return field && std::sscanf(field, " %llu", &start) == 1 ? start : 0;
}

bool IsUnpackDirectoryName(const char* name) {
  const size_t prefix = sizeof kUnpackDirectoryPrefix - 1;
  if (std::strncmp(name, kUnpackDirectoryPrefix, prefix) != 0) return false;
  const char* suffix = name + prefix;
  return std::strlen(suffix) == kMkdtempSuffixLength &&
         std::strspn(suffix, kMkdtempCharacters) == kMkdtempSuffixLength;
}

struct Owner {
  long pid = 0;
  unsigned long long startTime = 0;
};

// The marker of the directory open on `dirFd`: a regular file of `user`, short, in the one form
// MarkUnpackDirectoryAsOurs writes.
bool ReadOwner(int dirFd, uid_t user, Owner* owner) {
  const int fd = openat(dirFd, kOwnerMarkerName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  char text[kMarkerMaxBytes + 1] = {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == user && info.st_size > 0 &&
            static_cast<size_t>(info.st_size) <= kMarkerMaxBytes;
  ok = ok && read(fd, text, kMarkerMaxBytes) == info.st_size;
  close(fd);
  char end = 0;
  ok = ok && std::sscanf(text, "tharnovelle %ld %llu%c", &owner->pid, &owner->startTime, &end) == 3 && end == '\n';
  return ok && owner->pid > 0;
}

bool OwnerIsGone(const Owner& owner) {
  if (kill(static_cast<pid_t>(owner.pid), 0) == 0 || errno == EPERM) {
    // A process has the number; it is the owner unless it started at another time.
    const unsigned long long start = ProcessStartTime(owner.pid);
    return owner.startTime != 0 && start != 0 && start != owner.startTime;
  }
  return errno == ESRCH;
}

std::vector<std::string> EntryNames(int dirFd) {
  std::vector<std::string> names;
  const int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return names;
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return names;
  }
  while (const dirent* entry = readdir(dir))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  closedir(dir);
  return names;
}

// Removes everything below the directory open on `dirFd`, deepest first. A link is removed as a
// link; a folder on another file system (a mount inside) is left with everything in it.
void RemoveContents(int dirFd, dev_t device, int depth) {
  for (const std::string& name : EntryNames(dirFd)) {
    struct stat info {};
    if (fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(info.st_mode)) {
      unlinkat(dirFd, name.c_str(), 0);
      continue;
    }
    if (info.st_dev != device || depth >= kMaxDepth) continue;
    const int subFd = openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (subFd < 0) continue;
    RemoveContents(subFd, device, depth + 1);
    close(subFd);
    unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
  }
}

}  // namespace

bool MarkUnpackDirectoryAsOurs(int dirFd) {
  flock(dirFd, LOCK_EX | LOCK_NB);  // held until the descriptor closes or the process ends
  const long pid = static_cast<long>(getpid());
  char text[kMarkerMaxBytes + 1];
  const int length = std::snprintf(text, sizeof text, "tharnovelle %ld %llu\n", pid, ProcessStartTime(pid));
  const int fd = openat(dirFd, kOwnerMarkerName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = write(fd, text, static_cast<size_t>(length)) == length;
  return close(fd) == 0 && written;
}

int RemoveLeftoverUnpackDirectories(int parentFd, const char* ownName) {
  const uid_t user = geteuid();
  int removed = 0;
  for (const std::string& name : EntryNames(parentFd)) {
    if (!IsUnpackDirectoryName(name.c_str()) || (ownName && name == ownName)) continue;
    struct stat seen {};
    if (fstatat(parentFd, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(seen.st_mode) ||
        seen.st_uid != user)
      continue;
    const int dirFd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) continue;
    struct stat opened {};
    Owner owner;
    // The very directory looked at (not one put in its place since), its owner's marker, nobody
    // holding its lock (taking it here also keeps a second run from removing it at once), and the
    // owner gone.
    if (fstat(dirFd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino &&
        ReadOwner(dirFd, user, &owner) && flock(dirFd, LOCK_EX | LOCK_NB) == 0 && OwnerIsGone(owner)) {
      RemoveContents(dirFd, opened.st_dev, 0);
      if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0) ++removed;
    }
    close(dirFd);
  }
  return removed;
}

/*
 * Opens a path for reading and lets only regular files through. The stream version builds on the
 * descriptor version, so both apply the same checks and give the same reasons.
 */
#include "platform/regular_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

const char* KindOfNonRegular(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder, not a file";
  if (S_ISFIFO(mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device, not a regular file";
  if (S_ISSOCK(mode)) return "a socket, not a regular file";
  return "not a regular file";
}

}  // namespace

int OpenRegularFileForReading(const char* path, std::string* problem) {
  // O_NOCTTY keeps a terminal at this path from becoming the controlling one before fstat can
  // reject it.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *problem = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    *problem = std::strerror(errno);
    // Closed only after the reason is copied, since close may change errno.
    close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    *problem = KindOfNonRegular(info.st_mode);
    close(fd);
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    *problem = std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

std::FILE* OpenRegularFileStream(const char* path, std::string* problem) {
  const int fd = OpenRegularFileForReading(path, problem);
  if (fd < 0) return nullptr;
  std::FILE* stream = fdopen(fd, "rb");
  if (!stream) {
    *problem = std::strerror(errno);
    // On failure fdopen leaves the descriptor open; on success the stream owns it and fclose
    // closes both.
    close(fd);
  }
  return stream;
}

}  // namespace platform

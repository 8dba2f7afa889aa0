#include "platform/binary_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool BinaryFile::OpenForReading(const char* path) {
  Close();
  // O_NONBLOCK: a FIFO must not block the opening; it is refused below like a folder or a device.
  handle = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) {
    lastError = static_cast<uint32_t>(errno);
    return false;
  }
  struct stat info {};
  if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
    // A folder or a device is not a file the show can read in one piece.
    lastError = static_cast<uint32_t>(S_ISDIR(info.st_mode) ? EISDIR : S_ISREG(info.st_mode) ? errno : EINVAL);
    Close();
    return false;
  }
  const int flags = fcntl(handle, F_GETFL);
  if (flags >= 0) fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  lastError = 0;
  size = static_cast<uint64_t>(info.st_size);
  return true;
}

bool BinaryFile::CreateForWriting(const char* path) {
  Close();
  // A link planted under the name is not followed (ELOOP) and only a regular file is truncated:
  // opening a FIFO does not block (O_NONBLOCK) and it is refused like a device or a folder.
  handle = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (handle < 0) {
    lastError = static_cast<uint32_t>(errno);
    return false;
  }
  struct stat info {};
  if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) || ftruncate(handle, 0) != 0) {
    lastError = static_cast<uint32_t>(S_ISREG(info.st_mode) ? errno : EINVAL);
    Close();
    return false;
  }
  const int flags = fcntl(handle, F_GETFL);
  if (flags >= 0) fcntl(handle, F_SETFL, flags & ~O_NONBLOCK);
  lastError = 0;
  size = 0;
  return true;
}

uint32_t BinaryFile::Read(void* buffer, uint32_t count) {
  if (handle < 0) {
    lastError = EBADF;
    return 0;
  }
  // read() may return less than asked for large counts; keep going until the end of the file.
  uint32_t done = 0;
  // If an error follows a partial read, the bytes already read still count: 1000 of 4096 returns
  // 1000 with lastError set. A good read leaves lastError as it was.
  while (done < count) {
    const ssize_t n = read(handle, static_cast<char*>(buffer) + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      lastError = static_cast<uint32_t>(errno);
      break;
    }
    if (n == 0) break;
    done += static_cast<uint32_t>(n);
  }
  return done;
}

uint32_t BinaryFile::Write(const void* buffer, uint32_t count) {
  if (handle < 0) {
    lastError = EBADF;
    return 0;
  }
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = write(handle, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      lastError = static_cast<uint32_t>(errno);
      break;
    }
    done += static_cast<uint32_t>(n);
  }
  return done;
}

// Calling it again does nothing, so the destructor may follow an explicit Close. lastError and
// size keep their values.
void BinaryFile::Close() {
  if (handle >= 0) close(handle);
  handle = -1;
}

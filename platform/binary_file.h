// BinaryFile: a thin wrapper over a POSIX file descriptor. Whole byte ranges in one call each, the
// last error kept (errno), no buffering, parsing or byte-order conversion. Mesh files are read
// and screenshots written through it.
#pragma once
#include <cstdint>

class BinaryFile {
 public:
  BinaryFile() = default;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile() { Close(); }  // closed when it goes out of scope, also after a failure

  // Opens an existing regular file (a FIFO, a device or a folder fails at once). On success
  // lastError = 0 and size = its size.
  bool OpenForReading(const char* path);
  // Creates a file (mode 0644 before the umask) or truncates an existing regular one. A symbolic
  // link at `path` is not followed (ELOOP), and anything but a regular file fails (EINVAL).
  bool CreateForWriting(const char* path);
  // One read call; returns the bytes read (short at the end of the file, 0 on failure).
  uint32_t Read(void* buffer, uint32_t count);
  // One write call; returns the bytes written (0 on failure).
  uint32_t Write(const void* buffer, uint32_t count);
  void Close();
  bool IsOpen() const { return handle >= 0; }

  int handle = -1;          // file descriptor; -1 when opening failed
  uint32_t lastError = 0;   // errno of the last failed open, read or write; 0 after a good open
  uint64_t size = 0;        // file size at opening
};

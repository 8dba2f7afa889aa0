// Opening files the show reads from outside (data.gm, the pictures) as regular files only.
//
// A FIFO would block the opening (or the first read) for ever, a device such as /dev/zero would be
// read until memory runs out, and a folder reads as nothing or as garbage. The file is opened with
// O_NONBLOCK, so even a FIFO returns at once, then fstat decides on the open descriptor itself
// (nothing can be swapped in between); O_NONBLOCK is cleared again for the reads that follow.
// Links are followed: a link to a regular file is a regular file.
#pragma once
#include <cstdio>
#include <string>

namespace platform {

// A read-only descriptor on the regular file at `path`, or -1 with *problem saying why ("a
// folder, not a file", "a FIFO, not a regular file", or the system's reason).
int OpenRegularFileForReading(const char* path, std::string* problem);

// The same as a buffered stream ("rb"); null with *problem set.
std::FILE* OpenRegularFileStream(const char* path, std::string* problem);

}  // namespace platform

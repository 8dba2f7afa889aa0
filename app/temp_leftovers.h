// What a run leaves when it is killed where no handler can run (SIGKILL, SIGQUIT, SIGABRT,
// SIGSEGV): its unpack directory, about 7 MB, with nothing to say that nobody needs it any more.
// Every unpack directory therefore carries an owner marker naming the process that made it, and
// that process holds a lock on the directory for as long as it lives (the kernel lets go of it
// however the process ends). The next unpack removes the directories whose owner is provably
// gone, and nothing else:
//   - the name is exactly "temp_directory_for_tharnovelle." and six characters of mkdtemp's;
//   - it is a directory, not a link, and belongs to the user running this;
//   - its marker is a regular file of that user naming a process that is not alive (or whose
//     process number now belongs to a process started later);
//   - no process holds the directory's lock (this covers a live owner this process cannot see,
//     in another PID namespace sharing the folder).
// The removal never follows a link and never leaves the directory's file system. A directory
// without a marker (made by an older build, or killed between its making and its marking) stays.
#pragma once

// The name of the marker inside every unpack directory.
inline constexpr char kOwnerMarkerName[] = ".tharnovelle-owner";
// The start of every unpack directory's name; mkdtemp adds six characters.
inline constexpr char kUnpackDirectoryPrefix[] = "temp_directory_for_tharnovelle.";

// Locks the new unpack directory open on `dirFd` for this process's life and writes its owner
// marker into it. False when the marker cannot be written (the directory is then still usable,
// but a later run could not tell that it is a leftover).
bool MarkUnpackDirectoryAsOurs(int dirFd);

// Removes, below the folder open on `parentFd`, every unpack directory a dead run left (see
// above); `ownName` (this run's own directory, or empty) is never touched. Returns how many were
// removed. Not async-signal-safe; runs with signals held like the rest of the unpack directory's
// changes.
int RemoveLeftoverUnpackDirectories(int parentFd, const char* ownName);

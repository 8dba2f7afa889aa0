// What a capture folder may already hold: frame files of this capture's range only. Frames of a
// longer capture left beside a shorter one would not be in its manifest, and the folder would no
// longer say what it holds.
#pragma once
#include <cstdint>
#include <string>

// False, with the files named in *error, when `dir` holds frame files outside [first, last].
bool CheckFramesWithin(const std::string& dir, int64_t first, int64_t last, std::string* error);

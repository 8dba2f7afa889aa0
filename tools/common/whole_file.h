// A whole file read into memory, for the tools and the tests (the show reads its files through
// platform/binary_file.h).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// False, *bytes empty, when the file cannot be opened or a read fails (a folder, say).
bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes);
// The file's bytes, as bytes or as text; empty when it cannot be read.
std::vector<uint8_t> WholeFileBytes(const std::filesystem::path& path);
std::string WholeFileText(const std::filesystem::path& path);

/*
 * Reads a file in one pass into a byte vector; the two shorter forms build on ReadWholeFile and
 * drop its result.
 */
#include "tools/common/whole_file.h"

#include <fstream>
#include <iterator>

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  // Cleared before the open is tested, so a caller's old contents never outlast a failure.
  bytes->clear();
  if (!in) return false;
  try {
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    // A read that fails (a folder opens, then gives EISDIR) throws from the stream buffer.
    bytes->clear();
    return false;
  }
  return !in.bad();
}

std::vector<uint8_t> WholeFileBytes(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  // An empty file and an unreadable one look alike here.
  ReadWholeFile(path, &bytes);
  return bytes;
}

std::string WholeFileText(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = WholeFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

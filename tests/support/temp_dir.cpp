/*
 * Creates a uniquely named scratch folder and deletes its whole tree on destruction.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <string>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tharnovelle-test-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure dir stays empty and nothing is removed.
  if (mkdtemp(pattern.data())) dir = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

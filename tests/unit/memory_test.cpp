// ConfigureHeap: large blocks from any thread land in heap memory that asks for 2 MiB pages.
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The VmFlags line of the mapping that holds `address`, from /proc/self/smaps; empty if none.
std::string MappingFlags(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t begin = 0, end = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2 && line.find('-') < line.find(' ')) {
      inside = begin <= at && at < end;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

bool AsksForLargePages(const void* address) {
  std::istringstream flags(MappingFlags(address));
  for (std::string flag; flags >> flag;)
    if (flag == "hg") return true;
  return false;
}

TEST(ConfigureHeap, BlocksFromEveryThreadComeFromTheLargePageHeap) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer replaces glibc's malloc, whose heap ConfigureHeap sets up";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "AddressSanitizer replaces glibc's malloc, whose heap ConfigureHeap sets up";
#endif
#endif
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
    GTEST_SKIP() << "this kernel has no transparent huge pages";
  platform::ConfigureHeap();
  constexpr size_t kBlock = 8 << 20;  // a 512 × 512 texture's storage and more, under the mmap threshold
  void* here = std::malloc(kBlock);
  void* there = nullptr;
  std::thread other([&] { there = std::malloc(kBlock); });
  other.join();
  ASSERT_NE(here, nullptr);
  ASSERT_NE(there, nullptr);
  // The middle of each block: its first bytes may sit just below the first 2 MiB boundary.
  const char* middleHere = static_cast<char*>(here) + kBlock / 2;
  const char* middleThere = static_cast<char*>(there) + kBlock / 2;
  EXPECT_TRUE(AsksForLargePages(middleHere)) << MappingFlags(middleHere);
  EXPECT_TRUE(AsksForLargePages(middleThere)) << MappingFlags(middleThere);
  std::free(here);
  std::free(there);
}

}  // namespace

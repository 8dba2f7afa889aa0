// Any bytes as a capture manifest, the file `tharnovelle-capture --compare` reads from outside:
// ParseManifest never reads out of bounds nor loops, and what it accepts is sound:
//   - a complete manifest, formatted again and parsed back, is the same manifest;
//   - compared with itself, a complete manifest has no differences, and comparing it with the
//     header of an unfinished capture and with an empty manifest says something without failing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/capture/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Manifest manifest;
  std::string error;
  if (!ParseManifest(text, &manifest, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (!manifest.complete) return 0;
  Manifest again;
  if (!ParseManifest(FormatManifest(manifest), &again, &error) || !(again == manifest)) std::abort();
  if (!CompareManifests(manifest, manifest).empty()) std::abort();
  Manifest other;
  other.width = manifest.width;
  other.height = manifest.height;
  other.rate = manifest.rate;
  other.complete = true;
  CompareManifests(manifest, other);
  CompareManifests(other, manifest);
  return 0;
}

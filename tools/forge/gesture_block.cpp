// The gesture block: RAR 4 marker, a main header flagged "block headers are encrypted", then
// what encrypted headers look like from outside (salt and AES blocks): uniform noise.
#include "tools/forge/gesture_block.h"

#include "tools/forge/archive/rar_writer.h"

namespace {

// SplitMix64: a fixed, well-mixed sequence; its seed is arbitrary but must never change.
class NoiseSource {
 public:
  uint8_t NextByte() {
    if (left == 0) {
      state += 0x9E3779B97F4A7C15ull;
      uint64_t z = state;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      word = z ^ (z >> 31);
      left = 8;
    }
    const uint8_t byte = uint8_t(word);
    word >>= 8;
    --left;
    return byte;
  }

 private:
  uint64_t state = 0x54686172'6E6F7665ull;
  uint64_t word = 0;
  int left = 0;
};

}  // namespace

std::vector<uint8_t> MakeGestureBlock() {
  std::vector<uint8_t> block(std::begin(kRarMarker), std::end(kRarMarker));
  AppendRarMainHeader(&block, kRarMainEncryptedHeaders);
  NoiseSource noise;
  while (block.size() < kGestureBlockBytes) block.push_back(noise.NextByte());
  return block;
}

// How many pixels the pictures of one load may take together.
//
// A picture's header alone says how large it is, and a small file may declare 16000 × 16000
// pixels: its picture buffer, its texture and its mipmap levels then take gigabytes, and a few
// such files take more memory than the machine has. The catalogue's 46 pictures draw their
// decoded pixels (padded to whole MCUs) from one allowance; a picture that does not fit in what is
// left is refused with the decoder's own "Not enough memory for storing the JPEG image", the show
// draws its grey stand-in, and nothing is allocated for it. Safe to share between threads.
#pragma once
#include <atomic>
#include <cstdint>

class PictureAllowance {
 public:
  // The show's 46 pictures hold about 7.3 million pixels; this leaves room for nine times as many
  // (about 850 MB at the 13 bytes a pixel the buffer, the texture and the levels take at most).
  static constexpr uint64_t kCataloguePixels = uint64_t{64} << 20;

  explicit PictureAllowance(uint64_t pixels = kCataloguePixels) : left(pixels) {}
  PictureAllowance(const PictureAllowance&) = delete;
  PictureAllowance& operator=(const PictureAllowance&) = delete;

  // Takes `pixels` from what is left; false (and nothing taken) when not that many are left.
  bool Take(uint64_t pixels) {
    uint64_t now = left.load();
    do {
      if (pixels > now) return false;
    } while (!left.compare_exchange_weak(now, now - pixels));
    return true;
  }
  // Gives back what was taken for a picture that was not made after all.
  void GiveBack(uint64_t pixels) { left.fetch_add(pixels); }
  uint64_t Left() const { return left.load(); }

 private:
  std::atomic<uint64_t> left;
};

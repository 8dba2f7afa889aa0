// Bit reader for the entropy-coded data of a JPEG scan.
//
// The decoder's reference reader works on 16-bit words: it holds the previous and the current
// big-endian word and takes a fresh word from the file whenever 16 bits have been consumed. Bytes
// come through one rule (FetchByteAt): FF 00 yields FF and skips the 00 (byte stuffing); FF
// followed by anything else yields FF and stays on that FF, so a marker met inside the data
// feeds 1-bits until the decode stops; past the end of the file every byte is 0.
//
// This reader yields exactly the same bit sequence, but keeps up to 64 bits in hand and loads
// eight bytes at once when none of them is FF. The one place where the word-wise reader's exact
// file position shows is a restart, which skips the two bytes at that position (after any fill
// bytes): Restart()
// rebuilds it from the number of bits consumed (the word-wise reader has always fetched
// 4 + 2 * floor(consumed / 16) bytes), replaying the byte rule from a recent refill.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The decoder's inner loop inlines the whole reader, so the bit buffer stays in registers.
#if defined(__GNUC__)
#define JPEG_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define JPEG_ALWAYS_INLINE inline
#endif

inline uint64_t LoadBigEndian64(const uint8_t* p) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint64_t value;
  std::memcpy(&value, p, 8);
  return __builtin_bswap64(value);
#else
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = value << 8 | p[i];
  return value;
#endif
}

// Takes one byte of entropy-coded data at `position` and moves past it as the rule above says.
inline uint8_t FetchByteAt(const uint8_t* data, size_t size, size_t& position) {
  if (position >= size) return 0;
  const uint8_t byte = data[position];
  if (byte != 0xFF) {
    ++position;
    return byte;
  }
  if (position + 1 >= size) {
    position = size;  // FF then the zero bytes beyond the end: a stuffed FF
    return 0xFF;
  }
  if (data[position + 1] == 0x00) position += 2;
  return 0xFF;
}

struct JpegBitReader {
  const uint8_t* data = nullptr;  // the whole file
  size_t size = 0;                // its length in bytes
  size_t position = 0;            // next byte to fetch
  uint64_t bits = 0;              // unread bits, most significant first
  int count = 0;                  // how many of `bits` are valid
  uint64_t fetched = 0;           // bytes fetched since the last Prime
  uint64_t pastEnd = 0;           // of them, the zero bytes taken from beyond the end of the file
  // Position and fetch count at the start of the last two refills: a restart replays the byte
  // rule from one of them (see ReferencePosition).
  size_t refillPosition[2] = {0, 0};
  uint64_t refillFetched[2] = {0, 0};
  size_t primePosition = 0;       // where the bytes of this restart interval began
  size_t fillRunEnd = 0;          // end of the last run of FF bytes a restart looked along

  void Prime(const uint8_t* fileData, size_t fileSize, size_t at) {
    data = fileData;
    size = fileSize;
    position = at < fileSize ? at : fileSize;
    primePosition = position;
    bits = 0;
    count = 0;
    fetched = 0;
    pastEnd = 0;
    refillPosition[0] = refillPosition[1] = position;
    refillFetched[0] = refillFetched[1] = 0;
    Refill();
  }

  // Tops the buffer up to at least 56 bits. Callers refill when fewer than 32 are left, which
  // covers one Huffman code (16 bits at most) and its value (15 bits at most).
  JPEG_ALWAYS_INLINE void Refill() {
    refillPosition[1] = refillPosition[0];
    refillFetched[1] = refillFetched[0];
    refillPosition[0] = position;
    refillFetched[0] = fetched;
    if (position + 8 <= size) {
      const uint64_t word = LoadBigEndian64(data + position);
      // A byte of `word` is FF exactly when that byte of ~word is zero.
      const uint64_t inverted = ~word;
      const bool anyFF = ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
      if (!anyFF) {
        // The bits below the whole bytes taken are the next bytes' own bits: harmless.
        bits |= word >> count;
        const int taken = (63 - count) >> 3;
        position += taken;
        fetched += taken;
        count += taken * 8;
        return;
      }
    }
    bits &= count == 0 ? 0 : ~0ull << (64 - count);
    while (count <= 56) {
      if (position >= size) ++pastEnd;
      bits |= static_cast<uint64_t>(FetchByteAt(data, size, position)) << (56 - count);
      count += 8;
      ++fetched;
    }
  }

  // Whether a bit already consumed came from beyond the end of the file. The bytes from beyond
  // the end are the last ones fetched, so they are consumed once fewer bits are left in hand.
  bool ConsumedPastEnd() const { return pastEnd * 8 > static_cast<uint64_t>(count); }

  JPEG_ALWAYS_INLINE uint32_t Peek(int n) const { return static_cast<uint32_t>(bits >> (64 - n)); }
  JPEG_ALWAYS_INLINE void Consume(int n) {
    bits <<= n;
    count -= n;
  }

  // Reads an s-bit value (1 <= s <= 15) and sign-extends it as T.81's EXTEND does: a value
  // whose top bit is 0 gets −(2^s − 1) added. Without a branch: the sign of a coefficient is
  // as good as random.
  JPEG_ALWAYS_INLINE int32_t ReceiveExtend(int s) {
    const int32_t value = static_cast<int32_t>(Peek(s));
    Consume(s);
    const int32_t topBit = value >> (s - 1);
    return value - ((topBit - 1) & ((1 << s) - 1));
  }

  // Where the word-wise reference reader would stand now: it has fetched
  // 4 + 2 * floor(consumed / 16) bytes since priming.
  size_t ReferencePosition() const {
    const uint64_t consumed = fetched * 8 - static_cast<uint64_t>(count);
    const uint64_t referenceFetched = 4 + 2 * (consumed / 16);
    size_t at = position;
    uint64_t from = fetched;
    if (referenceFetched < fetched) {
      // The reference is at most a few bytes behind: since refills happen with fewer than 32
      // bits in hand, the refill before last always started at or before it.
      at = primePosition;
      from = 0;
      for (int i = 0; i < 2; ++i) {
        if (refillFetched[i] <= referenceFetched) {
          at = refillPosition[i];
          from = refillFetched[i];
          break;
        }
      }
    }
    for (; from < referenceFetched; ++from) FetchByteAt(data, size, at);
    return at;
  }

  // A restart: drop the bits in hand, skip the two marker bytes (RSTn, the number unchecked)
  // and prime again from the byte after them. FF fill bytes may stand before the marker; the
  // reader stops on the first of them, so a run of FF bytes followed by a marker code is skipped
  // up to its last FF (a run followed by 00 is no marker and is left as it is).
  void Restart() {
    size_t at = ReferencePosition();
    if (at < size && data[at] == 0xFF) {
      // Restarts only move forward, so a run already looked along need not be walked again.
      size_t end = at < fillRunEnd ? fillRunEnd : at;
      while (end < size && data[end] == 0xFF) ++end;
      fillRunEnd = end;
      if (end < size && data[end] != 0x00) at = end - 1;
    }
    Prime(data, size, at + 2 < size ? at + 2 : size);
  }
};

// The reader after a restart, as a value: the decoder's own reader never has its address taken
// and can live in registers.
JpegBitReader Restarted(JpegBitReader reader);

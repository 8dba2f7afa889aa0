#include "assets/jpeg_huffman.h"

const uint8_t kNaturalToZigzag[64] = {
    0,  1,  5,  6,  14, 15, 27, 28,  //
    2,  4,  7,  13, 16, 26, 29, 42,  //
    3,  8,  12, 17, 25, 30, 41, 43,  //
    9,  11, 18, 24, 31, 40, 44, 53,  //
    10, 19, 23, 32, 39, 45, 52, 54,  //
    20, 22, 33, 38, 46, 51, 55, 60,  //
    21, 34, 37, 47, 50, 56, 59, 61,  //
    35, 36, 48, 49, 57, 58, 62, 63,
};

const uint8_t kZigzagToNatural[80] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  //
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,  //
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,  //
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,  //
    64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64,  // dump slot
};

namespace {
// The code search of FindHuffmanCode restricted to the lengths a lookahead prefix holds.
bool SearchShortCode(const HuffmanTable& table, uint32_t prefix, int& length, int& symbol) {
  constexpr int bits = HuffmanTable::kLookaheadBits;
  for (int k = 1; k <= bits; ++k) {
    const int32_t code = static_cast<int32_t>(prefix >> (bits - k));
    if (code >= table.smallest[k] && code <= table.largest[k]) {
      length = k;
      symbol = table.symbols[table.firstSymbol[k] + (code - table.smallest[k])];
      return true;
    }
  }
  return false;
}
}  // namespace

void BuildHuffmanTable(const uint8_t counts[16], const uint8_t* symbols, bool isAc, HuffmanTable& table) {
  // Canonical codes (T.81 Annex C): the codes of each length are the next `count` values of a
  // running code, which doubles from one length to the next.
  int total = 0;
  int32_t code = 0;
  for (int k = 1; k <= 16; ++k) {
    const int count = counts[k - 1];
    table.firstSymbol[k] = static_cast<uint16_t>(total);
    if (count == 0) {
      table.smallest[k] = 0xFFFF;
      table.largest[k] = 0;
    } else {
      table.smallest[k] = code;
      table.largest[k] = code + count - 1;
    }
    code = (code + count) * 2;
    total += count;
  }
  for (int i = 0; i < total; ++i) table.symbols[i] = symbols[i];
  for (int i = total; i < 256; ++i) table.symbols[i] = 0;

  constexpr int bits = HuffmanTable::kLookaheadBits;
  for (uint32_t prefix = 0; prefix < (1u << bits); ++prefix) {
    table.lookahead[prefix] = 0;
    table.fast[prefix] = 0;
    int length, symbol;
    if (!SearchShortCode(table, prefix, length, symbol)) continue;
    table.lookahead[prefix] = static_cast<uint16_t>(length << 8 | symbol);
    const int run = isAc ? symbol >> 4 : 0;
    const int size = isAc ? symbol & 15 : symbol;
    if (length + size > bits) continue;
    int32_t value = 0;
    int32_t flags = 0;
    if (size > 0) {
      // The value bits follow the code inside the prefix: extend them now (T.81 EXTEND).
      value = static_cast<int32_t>((prefix >> (bits - length - size)) & ((1u << size) - 1));
      if (value < (1 << (size - 1))) value -= (1 << size) - 1;
    } else if (isAc && run == 0) {
      flags = HuffmanTable::kEndOfBlock;
    } else if (isAc && run != 15) {
      continue;  // an undefined no-op symbol: the slow path counts them
    }
    table.fast[prefix] = static_cast<int32_t>(static_cast<uint32_t>(value) << 16 | static_cast<uint32_t>(flags) |
                                              static_cast<uint32_t>(run) << 8 | static_cast<uint32_t>(length + size));
  }
  table.defined = true;
}

// Huffman decoding of 8 × 8 blocks (T.81 Annex C tables, Annex F decoding).
//
// A table is stored canonically: for each code length 1 … 16 the smallest and largest code of
// that length and where its symbols start. A code is found by comparing the top k bits of the
// next 16 with the range of length k, for k = 1, 2, … in turn, and the first match wins. The
// lookahead tables hold the result of that same search for every 11-bit prefix, so most codes
// are found with one load, most often with their value bits decoded too; longer codes fall back
// to the search itself. The results are the
// search's in every case, for malformed tables too.
#pragma once
#include <cstdint>

#include "assets/jpeg_bit_reader.h"

struct HuffmanTable {
  static constexpr int kLookaheadBits = 11;  // decoding with 9: about 10 % slower, with 10: 2 %

  bool defined = false;  // a DHT has filled this slot
  // Per code length 1 … 16 (index 0 unused). Lengths without codes have smallest 0xFFFF and
  // largest 0, so no 16-bit window matches them. Codes are kept in 32 bits: with over-full
  // counts the running code outgrows its length and then simply never matches.
  int32_t smallest[17] = {};
  int32_t largest[17] = {};
  uint16_t firstSymbol[17] = {};  // index in `symbols` of the first code of each length
  uint8_t symbols[256] = {};      // in file order
  // For each prefix of kLookaheadBits: (code length << 8) | symbol when a code of at most that
  // many bits matches it, else 0 (look further with the search).
  uint16_t lookahead[1 << kLookaheadBits] = {};
  // For prefixes holding a whole code and, after it, all its value bits: the decoded step as
  // value << 16 | flags and run << 8 | bits to consume; else 0. DC: the extended difference
  // (0 for symbol 0). AC: the extended coefficient and the zeros before it; sixteen zeros (run
  // 15, value 0: storing a zero where a zero is changes nothing); end of block (kEndOfBlock).
  int32_t fast[1 << kLookaheadBits] = {};
  static constexpr int32_t kEndOfBlock = 0x1000;
};

// Prepares `table` from a DHT's 16 code counts and its symbols (as many as the counts add up to,
// at most 256: the caller checks).
void BuildHuffmanTable(const uint8_t counts[16], const uint8_t* symbols, bool isAc, HuffmanTable& table);

// Finds the next code of `table` in the reader's next 16 bits without consuming it. Returns false
// when no length matches.
JPEG_ALWAYS_INLINE bool FindHuffmanCode(const JpegBitReader& reader, const HuffmanTable& table, int& length, int& symbol) {
  const uint16_t entry = table.lookahead[reader.Peek(HuffmanTable::kLookaheadBits)];
  if (entry != 0) {
    length = entry >> 8;
    symbol = entry & 0xFF;
    return true;
  }
  const int32_t window = static_cast<int32_t>(reader.Peek(16));
  for (int k = HuffmanTable::kLookaheadBits + 1; k <= 16; ++k) {
    const int32_t code = window >> (16 - k);
    if (code >= table.smallest[k] && code <= table.largest[k]) {
      length = k;
      symbol = table.symbols[table.firstSymbol[k] + (code - table.smallest[k])];
      return true;
    }
  }
  return false;
}

// Natural (row-major) position of each zig-zag index; indices 64 … 79, which a corrupt run can
// reach, all land on slot 64, a dump slot after the block, so a coefficient past 63 is dropped.
extern const uint8_t kZigzagToNatural[80];
// The zig-zag index of each natural position (T.81 Figure A.6).
extern const uint8_t kNaturalToZigzag[64];

// Number of int16 slots a coefficient block needs: 64 and the dump slot, rounded up.
constexpr int kCoefficientSlots = 72;

// Decodes one block's coefficients (not dequantised) into `coefficients`, natural order, which
// must be all zero on entry. The DC difference is added to `predictor` in 16-bit arithmetic.
// Returns false when the block is flat: no AC coefficient was stored.
JPEG_ALWAYS_INLINE bool DecodeBlock(JpegBitReader& reader, const HuffmanTable& dc, const HuffmanTable& ac,
                                    int16_t& predictor, int16_t* coefficients) {
  constexpr int lookahead = HuffmanTable::kLookaheadBits;
  int length, symbol;
  if (reader.count < 32) reader.Refill();
  if (const int32_t step = dc.fast[reader.Peek(lookahead)]; step != 0) {
    reader.Consume(step & 0xFF);
    predictor = static_cast<int16_t>(predictor + (step >> 16));
    coefficients[0] = predictor;
  } else if (FindHuffmanCode(reader, dc, length, symbol)) {
    reader.Consume(length);
    const int32_t difference = symbol == 0 ? 0 : reader.ReceiveExtend(symbol);
    predictor = static_cast<int16_t>(predictor + difference);
    coefficients[0] = predictor;
  }  // else: no code matches, coefficient 0 stays 0 and the predictor is unchanged

  int k = 1;
  // Every step advances k but those of the undefined no-op symbols (size 0, run 1 … 14), which a
  // marker or the end of the data could feed forever: a block stops after 64 of them. Valid
  // data has none.
  int noOps = 0;
  while (k <= 63) {
    if (reader.count < 32) reader.Refill();
    const int32_t step = ac.fast[reader.Peek(lookahead)];
    if (step != 0) {
      reader.Consume(step & 0xFF);
      if (step & HuffmanTable::kEndOfBlock) break;
      k += (step >> 8) & 15;
      coefficients[kZigzagToNatural[k]] = static_cast<int16_t>(step >> 16);
      ++k;
      continue;
    }
    if (!FindHuffmanCode(reader, ac, length, symbol)) {
      ++k;  // no code matches: skip one position, consume nothing
      continue;
    }
    reader.Consume(length);
    const int run = symbol >> 4;
    const int size = symbol & 15;
    if (size == 0) {
      if (run == 0) break;            // end of block
      if (run == 15) k += 16;         // sixteen zeros
      else if (++noOps == 64) break;  // other runs: nothing
      continue;
    }
    k += run;
    coefficients[kZigzagToNatural[k]] = static_cast<int16_t>(reader.ReceiveExtend(size));
    ++k;
  }
  // Conservative: k also moves past unmatched codes and zero runs without storing anything, and
  // a block whose AC coefficients are all zero transforms to the flat block anyway.
  return k > 1;
}

// The entropy decoding: the byte rule, the bit reader against a literal word-wise reader
// (including where restarts land), and the Huffman lookahead against the literal code search,
// for well-formed and malformed tables.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "assets/jpeg_bit_reader.h"
#include "assets/jpeg_huffman.h"

namespace {
using Bytes = std::vector<uint8_t>;

TEST(JpegBytes, StuffingMarkersAndTheEnd) {
  const struct {
    const char* name;
    Bytes data;
    size_t at;
    uint8_t byte;
    size_t next;
  } cases[] = {
      {"plain byte", {0x12, 0x34}, 0, 0x12, 1},
      {"stuffed FF", {0xFF, 0x00, 0x34}, 0, 0xFF, 2},
      {"marker: stays on it", {0xFF, 0xD0, 0x34}, 0, 0xFF, 0},
      {"fill byte: stays", {0xFF, 0xFF, 0xD9}, 0, 0xFF, 0},
      {"FF as the last byte, then zeros", {0x01, 0xFF}, 1, 0xFF, 2},
      {"past the end", {0x01}, 1, 0x00, 1},
      {"far past the end", {0x01}, 9, 0x00, 9},
  };
  for (const auto& c : cases) {
    size_t position = c.at;
    EXPECT_EQ(FetchByteAt(c.data.data(), c.data.size(), position), c.byte) << c.name;
    EXPECT_EQ(position, c.next) << c.name;
  }
}

// The reader as first described: the previous and the current 16-bit word, a window of the next
// 16 bits, a new word fetched each time 16 bits have gone.
struct WordReader {
  const Bytes& data;
  size_t position = 0;
  uint32_t buffer = 0;
  int used = 0;

  uint32_t Word() {
    const uint32_t high = FetchByteAt(data.data(), data.size(), position);
    return high << 8 | FetchByteAt(data.data(), data.size(), position);
  }
  void Prime(size_t at) {
    position = at;
    buffer = Word() << 16;
    buffer |= Word();
    used = 0;
  }
  uint32_t Window() const { return (buffer >> (16 - used)) & 0xFFFF; }
  void Consume(int n) {
    used += n;
    if (used >= 16) {
      buffer = buffer << 16 | Word();
      used -= 16;
    }
  }
  // Skips the two marker bytes, after the fill bytes of a run of FF that a marker code follows.
  void Restart() {
    size_t at = position;
    size_t end = at;
    while (end < data.size() && data[end] == 0xFF) ++end;
    if (end > at && end < data.size() && data[end] != 0x00) at = end - 1;
    Prime(at + 2 < data.size() ? at + 2 : data.size());
  }
};

// Random entropy-coded data with stuffed bytes, restart markers where they belong and where
// they do not, fill bytes and an early end; random code and value lengths; restarts at random
// moments. The fast reader must show the same window after every step.
TEST(JpegBitReader, FollowsTheWordWiseReaderThroughStuffingMarkersAndRestarts) {
  std::mt19937 random(77);
  for (int trial = 0; trial < 300; ++trial) {
    Bytes data;
    const int length = 20 + static_cast<int>(random() % 400);
    while (static_cast<int>(data.size()) < length) {
      const unsigned kind = random() % 20;
      if (kind == 0) data.insert(data.end(), {0xFF, 0x00});
      else if (kind == 1) data.insert(data.end(), {0xFF, static_cast<uint8_t>(0xD0 + random() % 8)});
      else if (kind == 2 && trial % 3 == 0) data.insert(data.end(), {0xFF, 0xFF});
      else data.push_back(static_cast<uint8_t>(random() % 255));  // never FF on its own
    }
    if (trial % 4 == 0) data.push_back(0xFF);  // FF as the last byte
    WordReader literal{data};
    literal.Prime(0);
    JpegBitReader fast;
    fast.Prime(data.data(), data.size(), 0);
    for (int step = 0; step < 400; ++step) {
      if (random() % 40 == 0) {
        literal.Restart();
        fast.Restart();
      }
      if (fast.count < 32) fast.Refill();
      ASSERT_EQ(fast.Peek(16), literal.Window()) << "trial " << trial << " step " << step;
      const int code = 1 + static_cast<int>(random() % 16);
      literal.Consume(code);
      fast.Consume(code);
      ASSERT_EQ(fast.Peek(16), literal.Window()) << "trial " << trial << " step " << step;
      const int value = static_cast<int>(random() % 16);
      if (value > 0) {
        literal.Consume(value);
        fast.Consume(value);
      }
    }
  }
}

// Tables from DHT counts: the standard luminance AC table, a full code, empty lengths, long
// codes only, and over-full counts whose running code outgrows its length.
struct TableCase {
  const char* name;
  uint8_t counts[16];
};
const TableCase kTables[] = {
    {"standard luminance AC", {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D}},
    {"one code", {1}},
    {"sixteen-bit codes only", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40}},
    {"gaps", {0, 1, 0, 0, 4, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 3}},
    {"over-full", {3, 5, 9, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"over-full long", {0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 100, 50, 0, 0, 0, 6}},
};

// The literal search: the first length whose range holds the top bits of the window.
bool LiteralSearch(const HuffmanTable& table, uint32_t window, int& length, int& symbol) {
  for (int k = 1; k <= 16; ++k) {
    const int32_t code = static_cast<int32_t>(window >> (16 - k));
    if (code >= table.smallest[k] && code <= table.largest[k]) {
      length = k;
      symbol = table.symbols[table.firstSymbol[k] + (code - table.smallest[k])];
      return true;
    }
  }
  return false;
}

TEST(JpegHuffman, LookaheadFindsWhatTheSearchFindsForEveryWindow) {
  for (const TableCase& c : kTables) {
    int total = 0;
    for (uint8_t count : c.counts) total += count;
    ASSERT_LE(total, 256);
    std::vector<uint8_t> symbols(total);
    for (int i = 0; i < total; ++i) symbols[i] = static_cast<uint8_t>((i * 37 + 1) & 0xFF);
    for (bool isAc : {false, true}) {
      if (!isAc)
        for (uint8_t& s : symbols) s &= 15;
      HuffmanTable table;
      BuildHuffmanTable(c.counts, symbols.data(), isAc, table);
      for (uint32_t window = 0; window < 65536; ++window) {
        JpegBitReader reader;
        reader.bits = static_cast<uint64_t>(window) << 48 | 0x5A5A5A5A5A5Aull;
        reader.count = 64;
        int length = 0, symbol = 0, expectedLength = 0, expectedSymbol = 0;
        const bool found = FindHuffmanCode(reader, table, length, symbol);
        ASSERT_EQ(found, LiteralSearch(table, window, expectedLength, expectedSymbol)) << c.name << " " << window;
        if (!found) continue;
        ASSERT_EQ(length, expectedLength) << c.name << " " << window;
        ASSERT_EQ(symbol, expectedSymbol) << c.name << " " << window;

        // A whole decoded step in the fast table must be what decoding step by step gives.
        const int32_t step = table.fast[window >> (16 - HuffmanTable::kLookaheadBits)];
        if (step == 0) continue;
        const int size = isAc ? symbol & 15 : symbol;
        int32_t value = 0;
        if (size > 0) {
          value = static_cast<int32_t>((window >> (16 - length - size)) & ((1u << size) - 1));
          if (value < (1 << (size - 1))) value -= (1 << size) - 1;
        }
        ASSERT_EQ(step & 0xFF, length + size) << c.name << " " << window;
        ASSERT_EQ(step >> 16, value) << c.name << " " << window;
        if (isAc) {
          ASSERT_EQ((step >> 8) & 15, symbol >> 4) << c.name << " " << window;
          ASSERT_EQ((step & HuffmanTable::kEndOfBlock) != 0, symbol == 0) << c.name << " " << window;
        }
      }
    }
  }
}

TEST(JpegHuffman, ZigzagTablesAreInverseAndRunsPast63LandInTheDumpSlot) {
  for (int n = 0; n < 64; ++n) EXPECT_EQ(kZigzagToNatural[kNaturalToZigzag[n]], n);
  for (int k = 64; k < 80; ++k) EXPECT_EQ(kZigzagToNatural[k], 64);
  EXPECT_GT(kCoefficientSlots, 64);
}

// Undefined AC symbols of size 0 and a run of 1 … 14 do nothing; a marker feeds 1-bits and the
// end of the data 0-bits forever, so such a symbol on all-ones or all-zeros would repeat without
// end. The block stops instead.
TEST(JpegHuffman, NoOpSymbolsFedForeverStillEndTheBlock) {
  const uint8_t dcCounts[16] = {1};                 // code 0: difference 0
  const uint8_t dcSymbols[] = {0};
  const uint8_t acCounts[16] = {2};                 // codes 0 and 1, both one bit
  const uint8_t acSymbols[] = {0x10, 0x20};         // both no-ops
  HuffmanTable dc, ac;
  BuildHuffmanTable(dcCounts, dcSymbols, false, dc);
  BuildHuffmanTable(acCounts, acSymbols, true, ac);
  const Bytes streams[] = {{0x00}, {0xFF, 0xD9}, {}};
  for (const Bytes& data : streams) {
    JpegBitReader reader;
    reader.Prime(data.data(), data.size(), 0);
    int16_t predictor = 5;
    int16_t coefficients[kCoefficientSlots] = {};
    DecodeBlock(reader, dc, ac, predictor, coefficients);  // returns at all
    EXPECT_EQ(predictor, 5);
    for (int n = 1; n < 64; ++n) EXPECT_EQ(coefficients[n], 0);
  }
}
}  // namespace

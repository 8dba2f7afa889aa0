// ReadHeader: every refusal, message byte for byte, from files made with libjpeg-turbo and then
// altered one field at a time; and what the header parser accepts around the segments it reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "assets/jpeg_decoder.h"
#include "tests/support/jpeg_pictures.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes BaseFile(int lumaH = 2, int lumaV = 2, int restartInterval = 0) {
  jpeg_pictures::EncodeOptions options;
  options.lumaH = lumaH;
  options.lumaV = lumaV;
  options.restartInterval = restartInterval;
  return jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(32, 24), options);
}

// Offset of the n-th marker segment with this code, walking the segments from after SOI up to
// the SOS (libjpeg writes APP0, DQT, DQT, SOF0, DHT × 4, SOS).
size_t Segment(const Bytes& file, uint8_t code, int n = 0) {
  size_t at = 2;
  while (at + 4 <= file.size()) {
    if (file[at + 1] == code && n-- == 0) return at;
    if (file[at + 1] == 0xDA) break;
    at += 2 + (file[at + 2] << 8 | file[at + 3]);
  }
  ADD_FAILURE() << "no segment FF" << std::hex << int{code};
  return 0;
}

// Component record i (0 = Y) of the SOF0: id, sampling, quantisation table.
uint8_t* FrameComponent(Bytes& file, int i) { return &file[Segment(file, 0xC0) + 10 + 3 * i]; }
// Component record i of the SOS: id, table byte.
uint8_t* ScanComponent(Bytes& file, int i) { return &file[Segment(file, 0xDA) + 5 + 2 * i]; }

void SetWord(Bytes& file, size_t at, int value) {
  file[at] = static_cast<uint8_t>(value >> 8);
  file[at + 1] = static_cast<uint8_t>(value);
}

// The file with `count` FF fill bytes before every marker segment after APP0, up to the SOS.
Bytes WithFillBytes(const Bytes& file, int count) {
  Bytes out(file.begin(), file.begin() + 20);
  size_t at = 20;
  for (;;) {
    out.insert(out.end(), static_cast<size_t>(count), 0xFF);
    const bool scan = file[at + 1] == 0xDA;
    const size_t next = at + 2 + (file[at + 2] << 8 | file[at + 3]);
    out.insert(out.end(), file.begin() + static_cast<ptrdiff_t>(at), file.begin() + static_cast<ptrdiff_t>(scan ? file.size() : next));
    if (scan) return out;
    at = next;
  }
}

// The decoded picture, or the decoder's message when it refused the file.
struct Decoded {
  std::string error;
  Bytes pixels;
};

Decoded DecodeWhole(const Bytes& file) {
  Decoded result;
  JpegDecoder decoder;
  int32_t width = 0, height = 0;
  if (!decoder.ReadHeader(file.data(), file.size(), width, height)) {
    result.error = decoder.LastError();
    return result;
  }
  decoder.Decode();
  uint8_t* pixels = nullptr;
  if (!decoder.TakeImage(width, height, pixels)) {
    result.error = decoder.LastError();
    return result;
  }
  result.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  std::free(pixels);
  return result;
}

struct Refusal {
  const char* name;
  std::function<void(Bytes&)> alter;
  const char* message;
  int lumaH = 2, lumaV = 2;
};

class JpegRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(JpegRefusal, IsRefusedWithItsMessage) {
  const Refusal& refusal = GetParam();
  Bytes file = BaseFile(refusal.lumaH, refusal.lumaV);
  refusal.alter(file);
  JpegDecoder decoder;
  int32_t width = -1, height = -1;
  EXPECT_FALSE(decoder.ReadHeader(file.data(), file.size(), width, height));
  EXPECT_STREQ(decoder.LastError(), refusal.message);
  // A refused file cannot be decoded or taken.
  decoder.Decode();
  uint8_t* pixels = nullptr;
  EXPECT_FALSE(decoder.TakeImage(width, height, pixels));
  EXPECT_EQ(pixels, nullptr);
}

const Refusal kRefusals[] = {
    // The container.
    {"NoSoi", [](Bytes& f) { f[1] = 0xD9; }, "Not a JPG file ?\n"},
    {"Empty", [](Bytes& f) { f.clear(); }, "Not a JPG file ?\n"},
    {"ExifApp1", [](Bytes& f) { f[3] = 0xE1; }, "Invalid JPG file."},
    {"NotJfifIdentifier", [](Bytes& f) { f[9] = 'X'; }, "Invalid JPG file."},
    {"JfifWithoutZero", [](Bytes& f) { f[10] = ' '; }, "Invalid JPG file."},
    {"JfifVersion2", [](Bytes& f) { f[11] = 2; }, "JFIF version not supported"},
    {"ThumbnailWidth", [](Bytes& f) { f[18] = 1; }, " Cannot process JFIF thumbnailed files\n"},
    {"ThumbnailHeight", [](Bytes& f) { f[19] = 4; }, " Cannot process JFIF thumbnailed files\n"},
    {"TwentyBytes", [](Bytes& f) { f.resize(20); }, "Invalid JPG file. No SOS marker found."},
    {"EndsBeforeScan", [](Bytes& f) { f.resize(Segment(f, 0xDA)); }, "Invalid JPG file. No SOS marker found."},
    // The frame.
    {"Precision12", [](Bytes& f) { f[Segment(f, 0xC0) + 4] = 12; }, "Only 8 bit precision supported"},
    {"Grey", [](Bytes& f) { f[Segment(f, 0xC0) + 9] = 1; }, "Only truecolor JPGS supported"},
    {"Cmyk", [](Bytes& f) { f[Segment(f, 0xC0) + 9] = 4; }, "Only truecolor JPGS supported"},
    {"FrameComponentId4", [](Bytes& f) { FrameComponent(f, 2)[0] = 4; }, "Only YCbCr format supported"},
    {"FrameComponentId0", [](Bytes& f) { FrameComponent(f, 0)[0] = 0; }, "Only YCbCr format supported"},
    {"Progressive", [](Bytes& f) { f[Segment(f, 0xC0) + 1] = 0xC2; }, "Progressive JPEGs not supported"},
    {"ExtendedSequential", [](Bytes& f) { f[Segment(f, 0xC0) + 1] = 0xC1; }, "Progressive JPEGs not supported"},
    {"CbWiderThanY", [](Bytes& f) { FrameComponent(f, 1)[1] = 0x21; },
     "Horizontal sampling factor for Y should be >= sampling factor for Cb,Cr", 1, 1},
    {"CrTallerThanY", [](Bytes& f) { FrameComponent(f, 2)[1] = 0x12; },
     "Vertical sampling factor for Y should be >= sampling factor for Cb,Cr", 2, 1},
    {"Cb422", [](Bytes& f) { FrameComponent(f, 1)[1] = 0x21; }, "Cb sampling factors should be = 1", 2, 1},
    {"Cr420", [](Bytes& f) { FrameComponent(f, 2)[1] = 0x22; }, "Cr sampling factors should be = 1"},
    {"TooBig", [](Bytes& f) { SetWord(f, Segment(f, 0xC0) + 5, 16385), SetWord(f, Segment(f, 0xC0) + 7, 16385); },
     "Not enough memory for storing the JPEG image"},
    {"LargestSize", [](Bytes& f) { SetWord(f, Segment(f, 0xC0) + 5, 65535), SetWord(f, Segment(f, 0xC0) + 7, 65535); },
     "Not enough memory for storing the JPEG image"},
    // The scan and the tables.
    {"ScanOfOneComponent", [](Bytes& f) { f[Segment(f, 0xDA) + 4] = 1; }, "Invalid SOS marker"},
    {"ScanComponentId9", [](Bytes& f) { ScanComponent(f, 1)[0] = 9; }, "Only YCbCr format supported"},
    {"Quantization16Bit", [](Bytes& f) { f[Segment(f, 0xDB, 1) + 4] = 0x11; }, "16 bit quantization table not supported"},
    // Refusals of what the decoder cannot read safely.
    {"HuffmanSlot4", [](Bytes& f) { f[Segment(f, 0xC4, 1) + 4] = 0x14; }, "Huffman table number should be <= 3"},
    {"ScanTableSlot5", [](Bytes& f) { ScanComponent(f, 0)[1] = 0x50; }, "Huffman table number should be <= 3"},
    {"QuantizationSlot4", [](Bytes& f) { f[Segment(f, 0xDB) + 4] = 0x04; }, "Quantization table number should be <= 3"},
    {"FrameQuantizationSlot7", [](Bytes& f) { FrameComponent(f, 0)[2] = 7; }, "Quantization table number should be <= 3"},
    {"LumaSampling3", [](Bytes& f) { FrameComponent(f, 0)[1] = 0x31; }, "Sampling factors for Y should be 1 or 2"},
    {"LumaSampling4x4", [](Bytes& f) { FrameComponent(f, 0)[1] = 0x44; }, "Sampling factors for Y should be 1 or 2"},
    {"ZeroWidth", [](Bytes& f) { SetWord(f, Segment(f, 0xC0) + 7, 0); },
     "Invalid JPG file. Image width and height should not be 0."},
    {"ZeroHeight", [](Bytes& f) { SetWord(f, Segment(f, 0xC0) + 5, 0); },
     "Invalid JPG file. Image width and height should not be 0."},
    {"HuffmanOver256Symbols",
     [](Bytes& f) {
       for (int i = 0; i < 16; ++i) f[Segment(f, 0xC4, 1) + 5 + i] = 17;
     },
     "Invalid DHT marker. A Huffman table lists more than 256 symbols."},
    {"HuffmanPastItsSegment", [](Bytes& f) { SetWord(f, Segment(f, 0xC4) + 2, 30); },
     "Invalid DHT marker. A Huffman table runs past the end of its segment."},
    {"HuffmanCountsPastItsSegment", [](Bytes& f) { SetWord(f, Segment(f, 0xC4) + 2, 10); },
     "Invalid DHT marker. A Huffman table runs past the end of its segment."},
    {"DcSymbol16", [](Bytes& f) { f[Segment(f, 0xC4) + 21] = 16; },
     "Invalid DHT marker. A DC Huffman table holds a symbol above 15."},
    {"QuantizationPastItsSegment", [](Bytes& f) { SetWord(f, Segment(f, 0xDB) + 2, 60); },
     "Invalid DQT marker. A quantization table runs past the end of its segment."},
    {"SegmentPastEndOfFile", [](Bytes& f) { f.resize(Segment(f, 0xC4, 1) + 40); },
     "Invalid JPG file. No SOS marker found."},
    {"SkippedSegmentPastEndOfFile", [](Bytes& f) { f.insert(f.begin() + 20, {0xFF, 0xFE, 0xEA, 0x60}); },
     "Invalid JPG file. No SOS marker found."},
    {"FrameCutShort", [](Bytes& f) { f.resize(Segment(f, 0xC0) + 12); },
     "Invalid JPG file. No SOS marker found."},
    {"ScanUsesUndefinedHuffmanTable", [](Bytes& f) { ScanComponent(f, 2)[1] = 0x22; },
     "Invalid JPG file. The scan uses a Huffman table that was never defined."},
    {"FrameUsesUndefinedQuantizationTable", [](Bytes& f) { FrameComponent(f, 1)[2] = 3; },
     "Invalid JPG file. The frame uses a quantization table that was never defined."},
    {"TablesAfterTheScanDoNotCount",
     [](Bytes& f) {
       // Move the first DHT (DC table 0) after the SOS: the scan is parsed without it.
       const size_t at = Segment(f, 0xC4);
       const Bytes table(f.begin() + at, f.begin() + at + 33);
       f.erase(f.begin() + at, f.begin() + at + 33);
       const size_t scan = Segment(f, 0xDA);
       f.insert(f.begin() + scan + 14, table.begin(), table.end());
     },
     "Invalid JPG file. The scan uses a Huffman table that was never defined."},
};

INSTANTIATE_TEST_SUITE_P(Files, JpegRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Width and height are stored as soon as the frame header is read, even when a later check
// refuses the file.
TEST(JpegHeader, SizeIsReportedBeforeALaterRefusal) {
  Bytes file = BaseFile(2, 1);
  FrameComponent(file, 1)[1] = 0x21;
  JpegDecoder decoder;
  int32_t width = 0, height = 0;
  EXPECT_FALSE(decoder.ReadHeader(file.data(), file.size(), width, height));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 24);
}

// What the marker scan steps over: any minor version, fill bytes, stray bytes between segments,
// other APPn and COM segments, a DRI, and two tables in one DQT or DHT segment.
TEST(JpegHeader, AcceptsWhatTheMarkerScanStepsOver) {
  const Bytes reference = BaseFile(2, 2, 3);
  const auto decodes = [&](const Bytes& file) {
    JpegDecoder decoder;
    int32_t width = 0, height = 0;
    if (!decoder.ReadHeader(file.data(), file.size(), width, height)) return std::string(decoder.LastError());
    decoder.Decode();
    uint8_t* pixels = nullptr;
    if (!decoder.TakeImage(width, height, pixels)) return std::string(decoder.LastError());
    std::string result(reinterpret_cast<char*>(pixels), static_cast<size_t>(width) * height * 4);
    std::free(pixels);
    return result;
  };
  const std::string expected = decodes(reference);
  ASSERT_EQ(expected.size(), 32u * 24 * 4);

  Bytes minor = reference;
  minor[12] = 7;
  EXPECT_EQ(decodes(minor), expected);

  Bytes padded = reference;
  const Bytes extra = {0xFF, 0xFF, 0x00, 0x12, 0xFF, 0xE5, 0x00, 0x04, 0xAB, 0xCD, 0xFF, 0xFE, 0x00, 0x03, 'h'};
  padded.insert(padded.begin() + Segment(padded, 0xC0), extra.begin(), extra.end());
  EXPECT_EQ(decodes(padded), expected);

  // The two DQT segments merged into one holding both tables.
  Bytes merged = reference;
  const size_t second = Segment(merged, 0xDB, 1);
  merged.erase(merged.begin() + second, merged.begin() + second + 4);
  SetWord(merged, Segment(merged, 0xDB) + 2, 2 + 2 * 65);
  EXPECT_EQ(decodes(merged), expected);

  // A DHT of length 2 holds nothing.
  Bytes emptyTable = reference;
  const Bytes empty = {0xFF, 0xC4, 0x00, 0x02};
  emptyTable.insert(emptyTable.begin() + Segment(emptyTable, 0xDA), empty.begin(), empty.end());
  EXPECT_EQ(decodes(emptyTable), expected);
}

// Any number of FF fill bytes may stand before a marker. One, two or three before every segment
// after APP0 (DQT, SOF0, DHT, DRI, SOS): the file decodes to exactly its plain twin's picture.
TEST(JpegHeader, FillBytesBeforeEveryMarkerChangeNothing) {
  for (int restartInterval : {0, 3}) {
    const Bytes plain = BaseFile(2, 2, restartInterval);
    const Decoded expected = DecodeWhole(plain);
    ASSERT_EQ(expected.error, "");
    for (int fill : {1, 2, 3}) {
      const Bytes filled = WithFillBytes(plain, fill);
      ASSERT_GT(filled.size(), plain.size());
      const Decoded decoded = DecodeWhole(filled);
      EXPECT_EQ(decoded.error, "") << fill << " fill bytes, restart interval " << restartInterval;
      EXPECT_EQ(decoded.pixels, expected.pixels) << fill << " fill bytes, restart interval " << restartInterval;
    }
  }
}

// With fill bytes the segments are still read, so each refusal keeps its own message: a
// grey-scale SOF0 or a progressive SOF2 behind one fill byte is refused for what it is.
TEST(JpegHeader, FillBytesKeepEveryRefusalsMessage) {
  Bytes grey = BaseFile();
  grey[Segment(grey, 0xC0) + 9] = 1;
  Bytes progressive = BaseFile();
  progressive[Segment(progressive, 0xC0) + 1] = 0xC2;
  Bytes twelveBit = BaseFile();
  twelveBit[Segment(twelveBit, 0xC0) + 4] = 12;
  const std::pair<const Bytes*, const char*> cases[] = {
      {&grey, "Only truecolor JPGS supported"},
      {&progressive, "Progressive JPEGs not supported"},
      {&twelveBit, "Only 8 bit precision supported"},
  };
  for (const auto& [file, message] : cases) {
    EXPECT_EQ(DecodeWhole(*file).error, message);
    for (int fill : {1, 2}) EXPECT_EQ(DecodeWhole(WithFillBytes(*file, fill)).error, message) << fill;
  }
}

TEST(JpegHeader, ReadsAStreamFromItsPositionAndClosesIt) {
  const Bytes file = BaseFile();
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  const char prefix[] = "not part of the picture";
  std::fwrite(prefix, 1, sizeof prefix, stream);
  std::fwrite(file.data(), 1, file.size(), stream);
  std::fseek(stream, sizeof prefix, SEEK_SET);
  JpegDecoder decoder;
  int32_t width = 0, height = 0;
  ASSERT_TRUE(decoder.ReadHeader(stream, width, height)) << decoder.LastError();  // closes the stream
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 24);
  EXPECT_STREQ(decoder.LastError(), "");
}

// A stream that cannot seek (a pipe) is read to its end all the same.
TEST(JpegHeader, ReadsAStreamThatCannotSeek) {
  const Bytes file = BaseFile();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::FILE* writer = fdopen(ends[1], "wb");
  std::FILE* reader = fdopen(ends[0], "rb");
  ASSERT_TRUE(writer && reader);
  ASSERT_LT(file.size(), 65536u);  // fits the pipe's buffer: written before it is read
  std::fwrite(file.data(), 1, file.size(), writer);
  std::fclose(writer);
  JpegDecoder decoder;
  int32_t width = 0, height = 0;
  EXPECT_TRUE(decoder.ReadHeader(reader, width, height)) << decoder.LastError();
  EXPECT_EQ(width, 32);
}
}  // namespace

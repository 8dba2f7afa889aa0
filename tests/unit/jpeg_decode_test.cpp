// Decode and TakeImage on whole files: restarts, damaged entropy data, calls out of order and
// reuse of one decoder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/jpeg_decoder.h"
#include "tests/support/jpeg_pictures.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes Encode(int width, int height, int lumaH, int lumaV, int restartInterval) {
  jpeg_pictures::EncodeOptions options;
  options.lumaH = lumaH;
  options.lumaV = lumaV;
  options.restartInterval = restartInterval;
  return jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(width, height, 3), options);
}

// The decoded picture, or the decoder's message when it refused the file.
struct Decoded {
  std::string error;
  int32_t width = 0, height = 0;
  Bytes pixels;
};

Decoded Decode(const Bytes& file, JpegDecoder& decoder) {
  Decoded result;
  if (!decoder.ReadHeader(file.data(), file.size(), result.width, result.height)) {
    result.error = decoder.LastError();
    return result;
  }
  decoder.Decode();
  uint8_t* pixels = nullptr;
  if (!decoder.TakeImage(result.width, result.height, pixels)) {
    result.error = decoder.LastError();
    return result;
  }
  result.pixels.assign(pixels, pixels + static_cast<size_t>(result.width) * result.height * 4);
  std::free(pixels);
  return result;
}

Decoded Decode(const Bytes& file) {
  JpegDecoder decoder;
  return Decode(file, decoder);
}

size_t ScanStart(const Bytes& file) {
  size_t at = 2;
  while (file[at + 1] != 0xDA) at += 2 + (file[at + 2] << 8 | file[at + 3]);
  return at + 2 + (file[at + 2] << 8 | file[at + 3]);
}

// The same picture with restart markers every 1, 2, 5 or 13 MCUs decodes to exactly the same
// bytes as without: predictors reset at each marker, and the reader lands after each one.
TEST(JpegDecode, RestartIntervalsChangeNothing) {
  const int shapes[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  for (const auto& shape : shapes) {
    const Decoded plain = Decode(Encode(45, 37, shape[0], shape[1], 0));
    ASSERT_EQ(plain.error, "");
    for (int interval : {1, 2, 5, 13}) {
      const Decoded restarted = Decode(Encode(45, 37, shape[0], shape[1], interval));
      ASSERT_EQ(restarted.error, "");
      EXPECT_EQ(restarted.pixels, plain.pixels) << shape[0] << "x" << shape[1] << " every " << interval;
    }
  }
}

// The marker's number is not checked.
TEST(JpegDecode, RestartMarkerNumbersAreNotChecked) {
  Bytes file = Encode(48, 32, 2, 2, 1);
  const Decoded expected = Decode(file);
  int markers = 0;
  for (size_t at = ScanStart(file); at + 1 < file.size(); ++at) {
    if (file[at] == 0xFF && file[at + 1] >= 0xD0 && file[at + 1] <= 0xD7) {
      file[at + 1] = 0xD5;
      ++markers;
    }
  }
  EXPECT_EQ(markers, 5);  // 6 MCUs; no marker after the last
  EXPECT_EQ(Decode(file).pixels, expected.pixels);
}

// Any number of FF fill bytes may stand before a restart marker: one, two or three before every
// RSTn, in every MCU shape, and the picture is exactly its plain twin's.
TEST(JpegDecode, FillBytesBeforeRestartMarkersChangeNothing) {
  const int shapes[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  for (const auto& shape : shapes) {
    const Bytes plain = Encode(45, 37, shape[0], shape[1], 2);
    const Decoded expected = Decode(plain);
    ASSERT_EQ(expected.error, "");
    for (int fill : {1, 2, 3}) {
      Bytes filled(plain.begin(), plain.begin() + static_cast<ptrdiff_t>(ScanStart(plain)));
      int markers = 0;
      for (size_t at = filled.size(); at < plain.size(); ++at) {
        if (plain[at] == 0xFF && at + 1 < plain.size() && plain[at + 1] >= 0xD0 && plain[at + 1] <= 0xD7) {
          filled.insert(filled.end(), static_cast<size_t>(fill), 0xFF);
          ++markers;
        }
        filled.push_back(plain[at]);
      }
      ASSERT_GT(markers, 2);
      const Decoded decoded = Decode(filled);
      ASSERT_EQ(decoded.error, "");
      EXPECT_EQ(decoded.pixels, expected.pixels) << shape[0] << "x" << shape[1] << ", " << fill << " fill bytes";
    }
  }
}

// Entropy data that stops early: cut off, or cut off by the end-of-image marker. The MCUs whose
// data is all there decode as in the whole file; the rest is decoded from 0-bits past the end or
// 1-bits at the marker, without an error.
TEST(JpegDecode, DataEndingEarlyDecodesWhatIsThere) {
  const Bytes whole = Encode(64, 64, 2, 2, 0);
  const Decoded expected = Decode(whole);
  const size_t scan = ScanStart(whole);
  const size_t keep = scan + (whole.size() - scan) * 3 / 4;
  Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(keep));
  Bytes marked = cut;
  marked.insert(marked.end(), {0xFF, 0xD9});
  for (const Bytes& file : {cut, marked}) {
    const Decoded damaged = Decode(file);
    ASSERT_EQ(damaged.error, "");
    ASSERT_EQ(damaged.pixels.size(), expected.pixels.size());
    // The first row of MCUs (16 pixel rows) lies well inside the first three quarters.
    const size_t firstMcuRow = 64 * 16 * 4;
    EXPECT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.begin() + firstMcuRow, damaged.pixels.begin()));
    EXPECT_NE(damaged.pixels, expected.pixels);
  }
  // Nothing at all after the scan header.
  const Decoded empty = Decode(Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(scan)));
  EXPECT_EQ(empty.error, "");
  EXPECT_EQ(empty.pixels.size(), expected.pixels.size());
}

// A file cut short is said to end early, in every MCU shape and with restarts, and decodes as if
// zeros followed its end; a whole file is not.
TEST(JpegDecode, AFileCutShortIsSaidToEndEarlyAndDecodesAsIfZerosFollowed) {
  const struct {
    int lumaH, lumaV, restartInterval;
  } shapes[] = {{1, 1, 0}, {2, 1, 0}, {1, 2, 3}, {2, 2, 0}, {2, 2, 1}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(testing::Message() << shape.lumaH << "x" << shape.lumaV << " restarts " << shape.restartInterval);
    const Bytes whole = Encode(48, 40, shape.lumaH, shape.lumaV, shape.restartInterval);
    const size_t scan = ScanStart(whole);
    JpegDecoder decoder;
    const Decoded wholeDecoded = Decode(whole, decoder);
    ASSERT_EQ(wholeDecoded.error, "");
    EXPECT_FALSE(decoder.EndedEarly());
    for (const size_t keep : {scan, scan + (whole.size() - scan) / 2, whole.size() - 3}) {
      SCOPED_TRACE(keep);
      const Bytes cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(keep));
      const Decoded cutDecoded = Decode(cut, decoder);
      ASSERT_EQ(cutDecoded.error, "");
      EXPECT_TRUE(decoder.EndedEarly());
      Bytes zeros = cut;
      zeros.resize(cut.size() + 65536, 0);
      EXPECT_EQ(Decode(zeros, decoder).pixels, cutDecoded.pixels);
    }
  }
}

TEST(JpegDecode, CallsOutOfOrderAreRefused) {
  const Bytes file = Encode(17, 9, 2, 2, 0);
  JpegDecoder decoder;
  int32_t width = 0, height = 0;
  uint8_t* pixels = nullptr;
  EXPECT_FALSE(decoder.TakeImage(17, 9, pixels));  // nothing read yet
  EXPECT_STREQ(decoder.LastError(), "No decoded JPEG image of that size to take");
  ASSERT_TRUE(decoder.ReadHeader(file.data(), file.size(), width, height));
  EXPECT_FALSE(decoder.TakeImage(width, height, pixels));  // not decoded yet
  decoder.Decode();
  EXPECT_FALSE(decoder.TakeImage(width + 1, height, pixels));  // not the header's size
  EXPECT_EQ(pixels, nullptr);
  ASSERT_TRUE(decoder.TakeImage(width, height, pixels));
  std::free(pixels);
  pixels = nullptr;
  EXPECT_FALSE(decoder.TakeImage(width, height, pixels));  // already taken
  decoder.Decode();                                        // does nothing now
  EXPECT_FALSE(decoder.TakeImage(width, height, pixels));
}

// One decoder, several files in turn, each as if decoded alone; a refused file in between
// leaves nothing behind.
TEST(JpegDecode, OneDecoderServesManyFiles) {
  const Bytes files[] = {Encode(16, 16, 2, 2, 0), Encode(17, 9, 2, 2, 0), Bytes{0xFF, 0xD8, 0xFF, 0xE1},
                         Encode(33, 8, 1, 1, 2), Encode(8, 24, 1, 2, 1)};
  JpegDecoder decoder;
  for (const Bytes& file : files) {
    const Decoded reused = Decode(file, decoder);
    const Decoded alone = Decode(file);
    EXPECT_EQ(reused.error, alone.error);
    EXPECT_EQ(reused.width, alone.width);
    EXPECT_EQ(reused.height, alone.height);
    EXPECT_EQ(reused.pixels, alone.pixels);
  }
}

// Padded sizes are cropped row by row: a picture wider and taller than needed, cut down to
// fewer MCUs, decodes to the top-left part of the full picture.
TEST(JpegDecode, CroppingKeepsTheTopLeftOfThePaddedPicture) {
  // 32 × 16 in 2 × 2 MCUs: declaring 17 × 9 leaves the same MCUs in the same order.
  Bytes file = Encode(32, 16, 2, 2, 0);
  const Decoded whole = Decode(file);
  size_t frame = 2;
  while (file[frame + 1] != 0xC0) frame += 2 + (file[frame + 2] << 8 | file[frame + 3]);
  file[frame + 5] = 0, file[frame + 6] = 9;   // height
  file[frame + 7] = 0, file[frame + 8] = 17;  // width
  const Decoded cropped = Decode(file);
  ASSERT_EQ(cropped.error, "");
  ASSERT_EQ(cropped.pixels.size(), 17u * 9 * 4);
  for (int row = 0; row < 9; ++row)
    for (int byte = 0; byte < 17 * 4; ++byte)
      ASSERT_EQ(cropped.pixels[row * 17 * 4 + byte], whole.pixels[row * 32 * 4 + byte]) << row << "," << byte;
}
}  // namespace

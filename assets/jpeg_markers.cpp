// Header parsing: the JFIF container and the marker segments up to the start of the scan.
//
// The file must start with SOI and a JFIF APP0 segment (version 1, no thumbnail), taken to end at
// offset 20. From there the bytes are scanned for markers: SOF0, DHT, DQT, DRI and SOS are parsed,
// every other marker is skipped by its length, and the scan ends right after the SOS. Any number
// of FF fill bytes may stand before a marker (T.81 B.1.1.2). Then the frame is checked against
// what the decoder handles and the picture is allocated.
//
// Nothing from the file is trusted: every read is checked against the file's length, every
// table slot against the four the decoder holds, and every table the scan uses must have been
// defined.
#include <cstdlib>
#include <cstring>

#include "assets/jpeg_decoder.h"
#include "assets/jpeg_idct.h"

namespace {
constexpr uint8_t kSof0 = 0xC0;  // baseline DCT frame
constexpr uint8_t kDht = 0xC4;
constexpr uint8_t kSos = 0xDA;
constexpr uint8_t kDqt = 0xDB;
constexpr uint8_t kDri = 0xDD;
constexpr size_t kJfifHeaderEnd = 20;  // SOI, then APP0 up to the thumbnail size bytes
}  // namespace

JpegDecoder::~JpegDecoder() { ReleaseBuffers(); }

bool JpegDecoder::Fail(JpegMessage message) {
  lastError = JpegMessageText(message);
  return false;
}

void JpegDecoder::ReleaseBuffers() {
  std::free(file);
  std::free(picture);
  file = nullptr;
  picture = nullptr;
  fileSize = 0;
}

bool JpegDecoder::ReadHeader(std::FILE* stream, int32_t& outWidth, int32_t& outHeight) {
  // Read from here to the end: the length comes from seeking to the end where the stream allows
  // it, else the stream is read in growing steps.
  size_t capacity = 0;
  const long start = std::ftell(stream);
  if (start >= 0 && std::fseek(stream, 0, SEEK_END) == 0) {
    const long end = std::ftell(stream);
    if (end >= start) capacity = static_cast<size_t>(end - start) + 1;  // one spare: EOF shows at once
    std::fseek(stream, start, SEEK_SET);
  }
  if (capacity == 0) capacity = 1 << 16;  // not seekable
  uint8_t* bytes = static_cast<uint8_t*>(std::malloc(capacity));
  size_t size = 0;
  while (bytes) {
    size += std::fread(bytes + size, 1, capacity - size, stream);
    if (size < capacity) break;  // end of stream (or a read error: what came is what we have)
    uint8_t* grown = capacity <= SIZE_MAX / 2 ? static_cast<uint8_t*>(std::realloc(bytes, capacity * 2)) : nullptr;
    if (!grown) {
      std::free(bytes);
      bytes = nullptr;
    } else {
      bytes = grown;
      capacity *= 2;
    }
  }
  std::fclose(stream);
  return ParseFile(bytes, size, outWidth, outHeight);
}

bool JpegDecoder::ReadHeader(const uint8_t* bytes, size_t size, int32_t& outWidth, int32_t& outHeight) {
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
  if (copy && size > 0) std::memcpy(copy, bytes, size);
  return ParseFile(copy, size, outWidth, outHeight);
}

bool JpegDecoder::ParseFile(uint8_t* bytes, size_t size, int32_t& outWidth, int32_t& outHeight) {
  // Everything of the previous image goes.
  ReleaseBuffers();
  state = State::Idle;
  lastError = "";
  for (bool& defined : quantizationDefined) defined = false;
  for (HuffmanTable& table : dcTables) table.defined = false;
  for (HuffmanTable& table : acTables) table.defined = false;
  for (Component& component : components) component = Component{};
  frameSeen = false;
  width = height = 0;
  paddedWidth = paddedHeight = 0;
  restartInterval = 0;
  scanStart = 0;
  endedEarly = false;

  if (!bytes) return Fail(JpegMessage::NoMemoryForFile);
  file = bytes;
  fileSize = size;

  if (!ParseHeaders(outWidth, outHeight) || !CheckFrame()) {
    ReleaseBuffers();
    return false;
  }
  state = State::HeaderRead;
  return true;
}

bool JpegDecoder::ParseHeaders(int32_t& outWidth, int32_t& outHeight) {
  if (ByteAt(0) != 0xFF || ByteAt(1) != 0xD8) return Fail(JpegMessage::NotJpeg);
  if (ByteAt(2) != 0xFF || ByteAt(3) != 0xE0) return Fail(JpegMessage::NotJfif);
  if (ByteAt(6) != 'J' || ByteAt(7) != 'F' || ByteAt(8) != 'I' || ByteAt(9) != 'F' || ByteAt(10) != 0)
    return Fail(JpegMessage::NotJfif);
  if (ByteAt(11) != 1) return Fail(JpegMessage::JfifVersion);  // byte 12, the minor version, may be anything
  if (ByteAt(18) != 0 || ByteAt(19) != 0) return Fail(JpegMessage::Thumbnail);
  if (fileSize <= kJfifHeaderEnd) return Fail(JpegMessage::NoSos);

  // The APP0 length is not read: the segment is taken to end at offset 20.
  // A file that ends inside a segment, skipped or parsed, ends before its scan: No SOS.
  size_t position = kJfifHeaderEnd;
  bool scanSeen = false;
  while (!scanSeen) {
    if (file[position] != 0xFF) {
      ++position;
    } else {
      const uint8_t marker = ByteAt(position + 1);
      bool ok = true;
      switch (marker) {
        case 0xFF: position = SkipFillBytes(position); break;
        case kSof0: ok = ParseFrame(position, outWidth, outHeight); break;
        case kDht: ok = ParseHuffmanTables(position); break;
        case kDqt: ok = ParseQuantizationTables(position); break;
        case kDri: ok = ParseRestartInterval(position); break;
        case kSos: ok = ParseScan(position); scanSeen = ok; break;
        default: {
          // Any other segment (other frame types, APPn, COM, …) is skipped by its length, which
          // counts its own two bytes.
          const size_t length = WordAt(position + 2);
          if (position + 2 + length > fileSize) return Fail(JpegMessage::NoSos);
          position += 2 + length;
        }
      }
      if (!ok) return false;
    }
    if (!scanSeen && position >= fileSize) return Fail(JpegMessage::NoSos);
  }
  return true;
}

// A run of FF bytes at `position`: all but the last are fill bytes when a marker code follows the
// run, and the scan goes on at the last FF, which starts the marker. A run followed by 00 (or by
// the end of the file) is no marker: its bytes are stepped over two at a time, as stray bytes.
size_t JpegDecoder::SkipFillBytes(size_t position) const {
  size_t end = position;
  while (end < fileSize && file[end] == 0xFF) ++end;
  if (end < fileSize && file[end] != 0x00) return end - 1;
  return position + (end - position) / 2 * 2;
}

// SOF0: length, precision, Y, X, component count, then per component its id, sampling factors
// (high nibble H, low nibble V) and quantisation table.
bool JpegDecoder::ParseFrame(size_t& position, int32_t& outWidth, int32_t& outHeight) {
  const size_t at = position + 4;  // after the marker and the length (which is not checked)
  if (at + 6 > fileSize) return Fail(JpegMessage::NoSos);
  const uint8_t precision = file[at];
  height = WordAt(at + 1);
  width = WordAt(at + 3);
  outWidth = width;
  outHeight = height;
  const uint8_t componentCount = file[at + 5];
  if (precision != 8) return Fail(JpegMessage::Precision);
  if (componentCount != 3) return Fail(JpegMessage::NotTruecolor);
  if (at + 6 + 3 * 3 > fileSize) return Fail(JpegMessage::NoSos);
  for (int i = 0; i < 3; ++i) {
    const uint8_t* record = file + at + 6 + 3 * i;
    if (record[0] < 1 || record[0] > 3) return Fail(JpegMessage::NotYCbCr);
    if (record[2] > 3) return Fail(JpegMessage::QuantSlot);
    Component& component = components[record[0] - 1];  // a repeated id overwrites
    component.h = record[1] >> 4;
    component.v = record[1] & 15;
    component.quantSlot = record[2];
  }
  frameSeen = true;
  position = at + 6 + 3 * 3;
  return true;
}

// DHT: one or more tables, each a byte (bit 4: AC, low nibble: slot), 16 code counts and the
// symbols, until the segment's length is used up.
bool JpegDecoder::ParseHuffmanTables(size_t& position) {
  const size_t length = WordAt(position + 2);
  const size_t end = position + 2 + length;
  if (end > fileSize) return Fail(JpegMessage::NoSos);
  size_t at = position + 4;
  while (at < end) {
    if (at + 17 > end) return Fail(JpegMessage::HuffmanPastSegment);
    const uint8_t kind = file[at];
    const bool isAc = (kind & 0x10) != 0;
    const int slot = kind & 15;
    if (slot > 3) return Fail(JpegMessage::HuffmanSlot);
    const uint8_t* counts = file + at + 1;
    int total = 0;
    for (int i = 0; i < 16; ++i) total += counts[i];
    if (total > 256) return Fail(JpegMessage::HuffmanTooManySymbols);
    if (at + 17 + total > end) return Fail(JpegMessage::HuffmanPastSegment);
    const uint8_t* symbols = counts + 16;
    // A DC symbol is the bit count of the difference that follows; more than 15 cannot be read.
    if (!isAc)
      for (int i = 0; i < total; ++i)
        if (symbols[i] > 15) return Fail(JpegMessage::HuffmanDcSymbol);
    BuildHuffmanTable(counts, symbols, isAc, isAc ? acTables[slot] : dcTables[slot]);
    at += 17 + total;
  }
  position = end > position + 4 ? end : position + 4;
  return true;
}

// DQT: one or more tables, each a byte (high nibble: precision, low nibble: slot) and 64 bytes
// in zig-zag order, until the segment's length is used up.
bool JpegDecoder::ParseQuantizationTables(size_t& position) {
  const size_t length = WordAt(position + 2);
  const size_t end = position + 2 + length;
  if (end > fileSize) return Fail(JpegMessage::NoSos);
  size_t at = position + 4;
  while (at < end) {
    const uint8_t kind = file[at];
    if ((kind >> 4) != 0) return Fail(JpegMessage::Quant16Bit);
    const int slot = kind & 15;
    if (slot > 3) return Fail(JpegMessage::QuantSlot);
    if (at + 65 > end) return Fail(JpegMessage::QuantPastSegment);
    PrescaleQuantizationTable(file + at + 1, quantization[slot]);
    quantizationDefined[slot] = true;
    at += 65;
  }
  position = end > position + 4 ? end : position + 4;
  return true;
}

// DRI: the restart interval stands right after the length, which is not read.
bool JpegDecoder::ParseRestartInterval(size_t& position) {
  if (position + 6 > fileSize) return Fail(JpegMessage::NoSos);
  restartInterval = WordAt(position + 4);
  position += 6;
  return true;
}

// SOS: length (not checked), component count, per component its id and table byte (high
// nibble: DC table, low nibble: AC table), then spectral selection and approximation, skipped.
bool JpegDecoder::ParseScan(size_t& position) {
  const size_t at = position + 4;
  if (at + 1 > fileSize) return Fail(JpegMessage::NoSos);
  if (file[at] != 3) return Fail(JpegMessage::BadSos);
  if (at + 1 + 3 * 2 + 3 > fileSize) return Fail(JpegMessage::NoSos);
  for (int i = 0; i < 3; ++i) {
    const uint8_t* record = file + at + 1 + 2 * i;
    if (record[0] < 1 || record[0] > 3) return Fail(JpegMessage::NotYCbCr);
    const int dcSlot = record[1] >> 4;
    const int acSlot = record[1] & 15;
    if (dcSlot > 3 || acSlot > 3) return Fail(JpegMessage::HuffmanSlot);
    Component& component = components[record[0] - 1];
    component.dcSlot = static_cast<uint8_t>(dcSlot);
    component.acSlot = static_cast<uint8_t>(acSlot);
  }
  position = at + 1 + 3 * 2 + 3;
  scanStart = position;
  return true;
}

// The frame against what the decoder handles, then the picture.
bool JpegDecoder::CheckFrame() {
  if (!frameSeen) return Fail(JpegMessage::Progressive);  // covers every frame type but baseline
  const Component& y = components[0];
  const Component& cb = components[1];
  const Component& cr = components[2];
  if (cb.h > y.h || cr.h > y.h) return Fail(JpegMessage::HorizontalSampling);
  if (cb.v > y.v || cr.v > y.v) return Fail(JpegMessage::VerticalSampling);
  if (cb.h != 1 || cb.v != 1) return Fail(JpegMessage::CbSampling);
  if (cr.h != 1 || cr.v != 1) return Fail(JpegMessage::CrSampling);
  // Only 1 × 1, 2 × 1, 1 × 2 and 2 × 2 MCUs exist.
  if (y.h > 2 || y.v > 2) return Fail(JpegMessage::LumaSampling);
  for (const Component& component : components) {
    if (!quantizationDefined[component.quantSlot]) return Fail(JpegMessage::QuantUndefined);
    if (!dcTables[component.dcSlot].defined || !acTables[component.acSlot].defined)
      return Fail(JpegMessage::HuffmanUndefined);
  }
  if (width == 0 || height == 0) return Fail(JpegMessage::ZeroSize);

  const uint32_t mcuWidth = 8u * y.h;
  const uint32_t mcuHeight = 8u * y.v;
  paddedWidth = (width + mcuWidth - 1) / mcuWidth * mcuWidth;
  paddedHeight = (height + mcuHeight - 1) / mcuHeight * mcuHeight;
  const uint64_t pixels = uint64_t{paddedWidth} * paddedHeight;
  if (pixels > kMaxPixels) return Fail(JpegMessage::NoMemoryForImage);
  if (allowance && !allowance->Take(pixels)) return Fail(JpegMessage::NoMemoryForImage);
  picture = static_cast<uint8_t*>(std::malloc(pixels * 4));
  if (!picture) {
    if (allowance) allowance->GiveBack(pixels);
    return Fail(JpegMessage::NoMemoryForImage);
  }
  return true;
}

// JpegDecoder: the show's own decoder for baseline JFIF pictures (ITU-T T.81, sequential DCT,
// Huffman coding, 8-bit samples) with three components Y, Cb, Cr and no thumbnail; everything
// else is refused with a message (assets/jpeg_messages.h).
//
// For each file, in this order:
//   ReadHeader  reads the whole file, parses the markers up to the scan, builds the tables and
//               allocates the picture (1 / true on success, else LastError() says why);
//   Decode      decodes every MCU into the picture; corrupt entropy data gives a wrong picture,
//               never an error;
//   TakeImage   hands over the picture: width × height pixels, rows top to bottom, 4 bytes each
//               (blue, green, red, 255), in a buffer the caller releases with std::free.
//
// The pipeline, one file each: markers (jpeg_markers.cpp), bit reader and Huffman decoding
// (jpeg_bit_reader.h, jpeg_huffman.*), inverse DCT (jpeg_idct.*), chroma replication and colour
// conversion (jpeg_color.*), and the MCU loop (jpeg_decode.cpp). The arithmetic is fixed to the
// last bit; the vector kernels produce exactly the bytes of the scalar ones.
//
// One image at a time; the decoder is not re-entrant.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "assets/jpeg_huffman.h"
#include "assets/jpeg_kernels.h"
#include "assets/jpeg_messages.h"
#include "assets/picture_allowance.h"

class JpegDecoder {
 public:
  // Pictures larger than this many pixels (after padding to whole MCUs) are refused as too big
  // to store: 16384 × 16384, a 1 GiB picture.
  static constexpr uint64_t kMaxPixels = uint64_t{16384} * 16384;

  JpegDecoder() = default;
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;
  ~JpegDecoder();

  // Reads `file` from its current position to the end and closes it. Width and height are
  // stored as soon as the frame header is read, even if a later check fails.
  bool ReadHeader(std::FILE* file, int32_t& width, int32_t& height);
  // The same for a file already in memory (the bytes are copied).
  bool ReadHeader(const uint8_t* bytes, size_t size, int32_t& width, int32_t& height);
  // Only after a successful ReadHeader; does nothing otherwise.
  void Decode();
  // `width` and `height` must be the values ReadHeader gave. Releases the file buffer.
  bool TakeImage(int32_t width, int32_t height, uint8_t*& pixels);
  const char* LastError() const { return lastError; }
  // After Decode: whether the scan's data ran past the end of the file, so that the rest of the
  // picture was decoded from the zero bytes that stand beyond it (a file cut short).
  bool EndedEarly() const { return endedEarly; }
  // Makes the next ReadHeaders take their pictures' pixels from `pool` (null: no limit but
  // kMaxPixels); a picture that does not fit fails with "Not enough memory for storing the JPEG
  // image". `pool` must outlive the decoder's use of it.
  void DrawPixelsFrom(PictureAllowance* pool) { allowance = pool; }

  // Replaces the processor's best kernels, e.g. by ScalarJpegKernels() for comparisons (both
  // give the same bytes). `chosen` must outlive the decoder's use of it.
  void UseKernels(const JpegKernels& chosen) { kernels = &chosen; }

 private:
  struct Component {
    uint8_t h = 0;             // horizontal sampling factor
    uint8_t v = 0;             // vertical sampling factor
    uint8_t quantSlot = 0;     // quantisation table 0 … 3
    uint8_t dcSlot = 0;        // DC Huffman table 0 … 3
    uint8_t acSlot = 0;        // AC Huffman table 0 … 3
    int16_t dcPredictor = 0;   // last DC value, 16-bit arithmetic
  };
  enum class State { Idle, HeaderRead, Decoded };

  bool Fail(JpegMessage message);
  void ReleaseBuffers();
  // Takes ownership of `bytes` (std::malloc; null when that failed) and reads the headers.
  bool ParseFile(uint8_t* bytes, size_t size, int32_t& width, int32_t& height);
  bool ParseHeaders(int32_t& width, int32_t& height);
  size_t SkipFillBytes(size_t position) const;
  bool ParseFrame(size_t& position, int32_t& width, int32_t& height);
  bool ParseHuffmanTables(size_t& position);
  bool ParseQuantizationTables(size_t& position);
  bool ParseScan(size_t& position);
  bool ParseRestartInterval(size_t& position);
  bool CheckFrame();
  uint8_t ByteAt(size_t offset) const { return offset < fileSize ? file[offset] : 0; }
  uint16_t WordAt(size_t offset) const { return static_cast<uint16_t>(ByteAt(offset) << 8 | ByteAt(offset + 1)); }

  State state = State::Idle;
  const char* lastError = "";            // the last message stored; empty when none
  uint8_t* file = nullptr;               // the whole file (std::malloc)
  size_t fileSize = 0;                   // its length; bytes beyond it read as 0
  size_t scanStart = 0;                  // first byte of the entropy-coded data

  alignas(32) float quantization[4][64] = {};  // pre-scaled for the inverse DCT, natural order
  bool quantizationDefined[4] = {};
  HuffmanTable dcTables[4];
  HuffmanTable acTables[4];
  Component components[3];               // Y, Cb, Cr (component ids 1, 2, 3)
  bool frameSeen = false;                // an SOF0 has been parsed

  uint16_t width = 0;                    // X
  uint16_t height = 0;                   // Y
  uint32_t paddedWidth = 0;              // Xp: X rounded up to whole MCUs
  uint32_t paddedHeight = 0;             // Yp
  uint16_t restartInterval = 0;          // MCUs between restart markers; 0: none
  uint8_t* picture = nullptr;            // Xp × Yp pixels of 4 bytes (std::malloc)
  const JpegKernels* kernels = &BestJpegKernels();
  PictureAllowance* allowance = nullptr;  // where pictures' pixels come from; null: no limit
  bool endedEarly = false;               // the last Decode read past the end of the file
};

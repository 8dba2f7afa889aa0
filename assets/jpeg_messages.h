// Every message the JPEG decoder can leave in LastError(), in one table so a code and its text
// cannot drift apart. The texts are part of the decoder's interface: callers and tests compare
// them byte for byte, spaces and line feeds included.
#pragma once

// Expands one list of code and text pairs twice, first into enumerators and then into an array of
// texts, so both come out in the same order and an enumerator's value is the index of its text.
// JpegMessageText relies on that match and turns a code into its string by plain indexing. The
// decoder's Fail puts that string in lastError and returns false, which lets a parsing step report
// and stop in one statement.
#define JPEG_MESSAGES(X)                                                                        \
  X(NoMemoryForFile, "Not enough memory for loading file")                                      \
  X(NotJpeg, "Not a JPG file ?\n")                                                              \
  X(NotJfif, "Invalid JPG file.")                                                               \
  X(JfifVersion, "JFIF version not supported")                                                  \
  X(Thumbnail, " Cannot process JFIF thumbnailed files\n")                                      \
  X(NoSos, "Invalid JPG file. No SOS marker found.")                                            \
  X(Precision, "Only 8 bit precision supported")                                                \
  X(NotTruecolor, "Only truecolor JPGS supported")                                              \
  X(NotYCbCr, "Only YCbCr format supported")                                                    \
  X(BadSos, "Invalid SOS marker")                                                               \
  X(Quant16Bit, "16 bit quantization table not supported")                                      \
  X(Progressive, "Progressive JPEGs not supported")                                             \
  X(HorizontalSampling, "Horizontal sampling factor for Y should be >= sampling factor for Cb,Cr") \
  X(VerticalSampling, "Vertical sampling factor for Y should be >= sampling factor for Cb,Cr")  \
  X(CbSampling, "Cb sampling factors should be = 1")                                            \
  X(CrSampling, "Cr sampling factors should be = 1")                                            \
  X(NoMemoryForImage, "Not enough memory for storing the JPEG image")                           \
  /* Refusals of files the decoder cannot read safely. */                                       \
  X(HuffmanSlot, "Huffman table number should be <= 3")                                         \
  X(HuffmanPastSegment, "Invalid DHT marker. A Huffman table runs past the end of its segment.") \
  X(HuffmanTooManySymbols, "Invalid DHT marker. A Huffman table lists more than 256 symbols.")  \
  X(HuffmanDcSymbol, "Invalid DHT marker. A DC Huffman table holds a symbol above 15.")          \
  X(QuantSlot, "Quantization table number should be <= 3")                                      \
  X(QuantPastSegment, "Invalid DQT marker. A quantization table runs past the end of its segment.") \
  X(LumaSampling, "Sampling factors for Y should be 1 or 2")                                    \
  X(ZeroSize, "Invalid JPG file. Image width and height should not be 0.")                      \
  X(HuffmanUndefined, "Invalid JPG file. The scan uses a Huffman table that was never defined.") \
  X(QuantUndefined, "Invalid JPG file. The frame uses a quantization table that was never defined.") \
  /* Calls out of order. */                                                                     \
  X(NoDecodedImage, "No decoded JPEG image of that size to take")

// The enumerators have no explicit values, so they count from 0 in list order: NoMemoryForFile is
// 0, NotJpeg 1, NoSos 5. An entry inserted in the middle renumbers those after it, and their texts
// shift by the same amount.
enum class JpegMessage {
// Keeps the code and drops the text. The comma left after the last entry is legal in an enumerator
// list, as it is in the array initialiser below.
#define JPEG_MESSAGE_CODE(code, text) code,
  JPEG_MESSAGES(JPEG_MESSAGE_CODE)
#undef JPEG_MESSAGE_CODE
};

// The array takes its length from the list, so a new entry needs no size changed here.
inline constexpr const char* kJpegMessageTexts[] = {
#define JPEG_MESSAGE_TEXT(code, text) text,
    JPEG_MESSAGES(JPEG_MESSAGE_TEXT)
#undef JPEG_MESSAGE_TEXT
};

// The argument must be one of the enumerators, as the index is not range-checked. The result
// points to a string literal, which lives as long as the program and must not be freed.
inline const char* JpegMessageText(JpegMessage message) {
  return kJpegMessageTexts[static_cast<int>(message)];
}

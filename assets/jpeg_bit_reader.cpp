#include "assets/jpeg_bit_reader.h"

// Out of line on purpose: the MCU loop's reader is passed and returned by value, so its address
// is never taken and it can stay in registers.
JpegBitReader Restarted(JpegBitReader reader) {
  reader.Restart();
  return reader;
}

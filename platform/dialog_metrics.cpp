/*
 * Turns point sizes, dialog units and requested font sizes into whole pixels by pure arithmetic,
 * with no shared state. The point and unit conversions go through MulDiv, so they round alike.
 * Base units, whether measured or computed by the fallback, are the scale that template rectangles
 * are converted with.
 */
#include "platform/dialog_metrics.h"

#include <cmath>
#include <cstdlib>

namespace platform {

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  // Works on magnitudes and puts the sign back last, because C++ division truncates towards zero:
  // -5 over 2 becomes (5 + 1) / 2 = 3, then -3.
  const long long half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const long long quotient = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -quotient : quotient);
}

int PointsToPixels(int points, int dpi) { return MulDiv(points, dpi, 72); }

DialogBaseUnits BaseUnitsFromFont(int alphabetWidth, int cellHeight) {
  // The 52 letters of both cases, averaged over 26 and halved with rounding.
  return {(alphabetWidth / 26 + 1) / 2, cellHeight};
}

PixelRect DialogUnitsToPixels(int x, int y, int width, int height, DialogBaseUnits units) {
  // With 6 pixel base units, x = 1 and width = 1 give edges 2 and 3, so 1 pixel, though the width
  // converted alone would round to 2.
  const int left = MulDiv(x, units.x, 4), right = MulDiv(x + width, units.x, 4);
  const int top = MulDiv(y, units.y, 8), bottom = MulDiv(y + height, units.y, 8);
  return {left, top, right - left, bottom - top};
}

LogicalFontSize SizeLogicalFont(const FontDesignMetrics& face, int width, int height) {
  LogicalFontSize size;
  const double cellUnits = face.winAscent + face.winDescent;
  if (face.unitsPerEm <= 0 || cellUnits <= 0) return size;
  // TrueType faces are realised at a whole number of pixels per em.
  const double em = height > 0 ? height * face.unitsPerEm / cellUnits : -height;
  size.emPixels = static_cast<int>(std::lround(em));
  if (width > 0 && face.averageCharWidth > 0 && size.emPixels > 0) {
    const double naturalAverage = static_cast<double>(face.averageCharWidth) * size.emPixels / face.unitsPerEm;
    size.horizontalScale = width / naturalAverage;
  }
  return size;
}

int CellHeightPixels(const FontDesignMetrics& face, int emPixels) {
  if (face.unitsPerEm <= 0) return 0;
  const double scale = static_cast<double>(emPixels) / face.unitsPerEm;
  // The small subtraction keeps floating-point error from lifting a whole product to the next
  // pixel.
  return static_cast<int>(std::ceil(face.winAscent * scale - 1e-9) + std::ceil(face.winDescent * scale - 1e-9));
}

DialogBaseUnits FallbackBaseUnits(int emPixels) {
  // Arial's em, ascent and descent (OS/2 winAscent, winDescent) and the advances of "A…Za…z",
  // all in its design units.
  constexpr FontDesignMetrics kArial = {2048, 1854, 434, 1187};
  constexpr long long kAlphabetAdvance = 62138;
  // At 11 pixels per em this gives 334, hence 6 pixels across, with a cell of 10 + 3 = 13.
  const int alphabetWidth = static_cast<int>((kAlphabetAdvance * emPixels + kArial.unitsPerEm / 2) / kArial.unitsPerEm);
  return BaseUnitsFromFont(alphabetWidth, CellHeightPixels(kArial, emPixels));
}

}  // namespace platform

// How a dialog template's numbers become pixels, the way the Windows dialog manager and GDI have
// always computed them: dialog units scaled by the dialog font's average character width and
// height, and logical fonts asked for by cell height and average character width. Plain
// arithmetic; the GTK dialog (dialog.cpp) measures the fonts and applies it.
#pragma once

namespace platform {

// number × numerator / denominator with the quotient rounded half away from zero (denominator
// 0 gives -1).
int MulDiv(int number, int numerator, int denominator);

// Pixels of a font given in points at `dpi` dots per inch: the em height the template's font is
// made with.
int PointsToPixels(int points, int dpi);

// One horizontal dialog unit is a quarter of `x` pixels, one vertical unit an eighth of `y`.
struct DialogBaseUnits {
  int x = 0;  // average character width: (width of "A…Za…z" / 26 + 1) / 2
  int y = 0;  // character cell height of the dialog font
};
DialogBaseUnits BaseUnitsFromFont(int alphabetWidth, int cellHeight);

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};
// A template rectangle in dialog units to pixels. Each edge is converted on its own (as
// MapDialogRect does), so neighbouring controls stay flush.
PixelRect DialogUnitsToPixels(int x, int y, int width, int height, DialogBaseUnits units);

// What sizes a TrueType face for a logical font (its OS/2 table), in font design units.
struct FontDesignMetrics {
  int unitsPerEm = 0;
  int winAscent = 0;         // above the baseline, with every accent
  int winDescent = 0;        // below it
  int averageCharWidth = 0;  // xAvgCharWidth
};

struct LogicalFontSize {
  int emPixels = 0;              // the em square's height in whole pixels
  double horizontalScale = 1.0;  // widths stretched (> 1) or narrowed (< 1) by this
};
// A logical font of `height` and `width` pixels: a positive height is the character cell
// (ascent + descent), a negative one the em height (never 0); a positive width is the average
// character width, 0 the face's own proportions.
LogicalFontSize SizeLogicalFont(const FontDesignMetrics& face, int width, int height);
// The character cell (ascent + descent, each rounded up to whole pixels) at `emPixels`.
int CellHeightPixels(const FontDesignMetrics& face, int emPixels);

// The base units of a dialog font with Arial's design metrics (those of Liberation Sans, its
// metric twin) at `emPixels`: what a dialog is laid out with when its font can be neither found
// nor measured (no fonts at all), so that it keeps the size its template was designed at.
DialogBaseUnits FallbackBaseUnits(int emPixels);

}  // namespace platform

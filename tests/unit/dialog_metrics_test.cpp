// Dialog units and logical fonts as the Windows dialog manager and GDI size them, on the metrics
// of the Liberation faces that stand in for Arial and Times New Roman.
#include <gtest/gtest.h>

#include "platform/dialog_metrics.h"

using namespace platform;

namespace {
// OS/2 metrics of LiberationSans-Regular and LiberationSerif-Bold (fonts-liberation2).
constexpr FontDesignMetrics kLiberationSans = {2048, 1854, 434, 1187};
constexpr FontDesignMetrics kLiberationSerifBold = {2048, 1825, 443, 1180};
}  // namespace

TEST(DialogMetrics, MulDivRoundsHalfAwayFromZeroWithoutOverflow) {
  EXPECT_EQ(MulDiv(5, 3, 2), 8);
  EXPECT_EQ(MulDiv(-5, 3, 2), -8);
  EXPECT_EQ(MulDiv(5, -3, 2), -8);
  EXPECT_EQ(MulDiv(7, 1, 3), 2);
  EXPECT_EQ(MulDiv(1 << 30, 6, 4), 1610612736);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(PointsToPixels(8, 96), 11);  // 10.67: the dialog font's em at 96 dpi
  EXPECT_EQ(PointsToPixels(8, 120), 13);
}

TEST(DialogMetrics, BaseUnitsAndRectanglesAsTheDialogManagerMakesThem) {
  // "A…Za…z" in Liberation Sans at 11 pixels is 334 pixels wide; its cell 13 high.
  const DialogBaseUnits units = BaseUnitsFromFont(334, CellHeightPixels(kLiberationSans, 11));
  EXPECT_EQ(units.x, 6);
  EXPECT_EQ(units.y, 13);
  EXPECT_EQ(DialogUnitsToPixels(6, 90, 102, 54, units), (PixelRect{9, 146, 153, 88}));
  EXPECT_EQ(DialogUnitsToPixels(0, 0, 163, 183, units), (PixelRect{0, 0, 245, 297}));
  // Edges are converted one by one: two rectangles that touch in dialog units touch in pixels.
  for (int x = 0; x < 40; ++x) {
    const PixelRect left = DialogUnitsToPixels(x, x, 7, 5, units);
    const PixelRect right = DialogUnitsToPixels(x + 7, x + 5, 9, 3, units);
    EXPECT_EQ(left.x + left.width, right.x) << x;
    EXPECT_EQ(left.y + left.height, right.y) << x;
  }
}

TEST(DialogMetrics, LogicalFontsByCellHeightAndAverageWidth) {
  // The caption's first font, 10 wide and 20 high: a 20-pixel cell is an 18-pixel em, where the
  // face's own average width is 10.37, so it is narrowed a little.
  LogicalFontSize size = SizeLogicalFont(kLiberationSerifBold, 10, 20);
  EXPECT_EQ(size.emPixels, 18);
  EXPECT_NEAR(size.horizontalScale, 10 / (1180 * 18 / 2048.0), 1e-12);
  size = SizeLogicalFont(kLiberationSerifBold, 15, 30);
  EXPECT_EQ(size.emPixels, 27);
  EXPECT_NEAR(size.horizontalScale, 15 / (1180 * 27 / 2048.0), 1e-12);
  // A negative height is the em itself; no width keeps the face's proportions.
  size = SizeLogicalFont(kLiberationSans, 0, -11);
  EXPECT_EQ(size.emPixels, 11);
  EXPECT_EQ(size.horizontalScale, 1.0);
  EXPECT_EQ(SizeLogicalFont(FontDesignMetrics{}, 10, 20).emPixels, 0);  // no metrics, no size
}

TEST(DialogMetrics, WithoutAnyFontTheDialogKeepsItsTemplatesSize) {
  // The fallback is Liberation Sans as measured: 334 pixels of alphabet and a 13-pixel cell at 11
  // pixels (96 dpi), so the template comes out as it does with the font.
  const struct {
    int em;
    DialogBaseUnits units;
  } cases[] = {{11, {6, 13}}, {13, {8, 15}}, {16, {9, 19}}};
  for (const auto& c : cases) {
    const DialogBaseUnits units = FallbackBaseUnits(c.em);
    EXPECT_EQ(units.x, c.units.x) << c.em;
    EXPECT_EQ(units.y, c.units.y) << c.em;
    EXPECT_EQ(units.y, CellHeightPixels(kLiberationSans, c.em)) << c.em;
  }
  EXPECT_EQ(DialogUnitsToPixels(0, 0, 163, 183, FallbackBaseUnits(11)), (PixelRect{0, 0, 245, 297}));
}

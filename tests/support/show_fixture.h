// The fixture of the scene tests: one offscreen context and the show's data per test program (the
// catalogue is never freed), and before every test the settings, the capture latch and every
// scene's one-shot flags as at program start. Rows and montage tiles are entered and left the way
// the show does it (EnterSegment / LeaveSegment), and frames are drawn as the main loop draws them.
//
// Whether something is drawn is told by drawing the same frame twice, once with the thing's
// texture or mesh swapped for a black texture or an empty mesh (ScopedSwap): equal frames mean not
// drawn.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class Texture;

using Frame = std::vector<uint8_t>;  // RGBA, bottom row first

// The largest difference of any byte of two frames of one size.
int MaxDifference(const Frame& a, const Frame& b);
// The mean of the red, green and blue bytes.
double MeanLevel(const Frame& frame);
// The largest red, green or blue byte.
int BrightestLevel(const Frame& frame);

// Montage tile k's place in a frame of `width` × `height`: half the frame's size, k sixteenths in
// from the left and k sixteenths down from the top half (row 0 at the bottom).
struct TileRect {
  int x0, y0, x1, y1;  // [x0, x1) × [y0, y1)
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
TileRect MontageTileRect(int k, int width, int height);

// How a frame's light falls with respect to a tile: pixels that are not black outside it, and
// inside it the lit and the black ones and the mean of their red, green and blue bytes.
struct TileLight {
  int outsideLit = 0, insideLit = 0, insideDark = 0;
  double insideMean = 0;
};
TileLight CountTileLight(const Frame& frame, int width, const TileRect& tile);

// Replaces a catalogue pointer for the life of the object.
template <typename T>
class ScopedSwap {
 public:
  ScopedSwap(T*& slot, T* replacement) : slot(slot), saved(slot) { slot = replacement; }
  ~ScopedSwap() { slot = saved; }
  ScopedSwap(const ScopedSwap&) = delete;
  ScopedSwap& operator=(const ScopedSwap&) = delete;

 private:
  T*& slot;
  T* saved;
};

class ShowTest : public ::testing::Test {
 public:
  static constexpr int Width = 320;
  static constexpr int Height = 240;

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // The settings, the capture latch and the scenes' one-shot flags as at program start, for a show
  // of `width` × `height` (the viewport too), and the random source started afresh.
  static void StartFresh(int width, int height);

  // The show's way into and out of a timeline row (1 … 9) and a montage tile (k = 0 … 8, tile k
  // replaying row 9 − k).
  static void EnterRow(int row);
  static void LeaveRow(int row);
  static void EnterMontageTile(int k);
  static void LeaveMontageTile(int k);

  // Row `row`'s frame at t as the main loop draws it (the scene with its overlays), read back.
  static Frame Draw(int row, double t);
  // The scene's own picture at t, without the overlays it draws only in the main run.
  static Frame Live(int row, double t);
  // Montage tile k's frame at l as the main loop draws it, read back.
  static Frame DrawTile(int k, double l);
  // What ScreenCopyA holds: the frozen picture dissolves start from.
  static Frame FrozenPicture();
  // Freezes a plain red frame and sets the latch: a stale picture from somewhere else.
  static Frame FreezeStaleRed();
  // Whether drawing row `row` at t uses `texture`: the live frame changes when it is blacked out.
  static bool Uses(int row, double t, Texture*& texture);

  static inline Texture* black = nullptr;  // a 1 × 1 black texture
};

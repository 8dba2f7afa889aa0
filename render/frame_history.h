// FrameHistory: a ring of the last N frames, drawn back as their average (a motion trail).
//
// Each slot is a screen-size rectangle texture with linear filtering, black until its first
// capture. Draw runs a display list compiled once in the constructor; it leaves the model-view
// matrix at the identity, the blend function at (GL_ONE, GL_ONE), the colour white and the last
// slot bound. The main loop owns one of 8 slots for the whole show; the slots keep their contents
// between uses.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/gl.h"

class Texture;

class FrameHistory {
 public:
  // `slots` is truncated to an integer; a count below 1 makes an empty history whose Capture
  // does nothing and whose Draw just clears the colour buffer. Reads ScreenWidth and
  // ScreenHeight now: they fix the slot size and the compiled quads.
  explicit FrameHistory(double slots);
  ~FrameHistory();  // releases every slot texture and deletes the display list
  FrameHistory(const FrameHistory&) = delete;
  FrameHistory& operator=(const FrameHistory&) = delete;

  // Copies the frame buffer into the next slot and advances the ring.
  void Capture();
  // Replaces the frame by the sum of all slots at 1/N each.
  void Draw() const;

  std::vector<std::unique_ptr<Texture>> slot;  // the N owned slot textures
  uint32_t slotCount = 0;                      // N
  uint32_t nextSlot = 0;                       // the slot the next Capture writes
  GLuint displayList = 0;                      // draws the average
};

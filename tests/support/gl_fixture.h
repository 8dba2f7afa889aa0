// GL test fixture: every test gets a fresh EGL pbuffer context (Mesa llvmpipe, no display) of
// the size it asks for, with the show's settings reset to match.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GlTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateContext(800, 600); }
  void TearDown() override;
  // Replaces the context with one of another size; ScreenWidth/Height and the viewport follow.
  void CreateContext(int width, int height);

  int width = 0;
  int height = 0;
};

// Reads one pixel of the current read buffer as RGBA bytes.
std::array<uint8_t, 4> ReadPixel(int x, int y);
// Reads the whole width × height frame as RGBA, bottom row first.
std::vector<uint8_t> ReadFrame(int width, int height);
// Every defined level of a GL_TEXTURE_2D, level 0 first, as tightly packed RGB bytes. Leaves the
// texture bound.
std::vector<std::vector<uint8_t>> ReadTextureLevels(unsigned texture);
// Fills the colour buffer with one colour (0–1 floats).
void ClearTo(float r, float g, float b);
// Writes an RGBA bottom-row-first frame as a PNG (top row first), for looking at a failure.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

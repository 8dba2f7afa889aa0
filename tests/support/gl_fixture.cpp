/*
 * Gives tests an offscreen GL context and reads its pixels back as bytes. CreateContext must
 * succeed before the GL helpers run, as they work on whatever context is current. The reading
 * helpers set the pack alignment to 1 and leave it so.
 */
#include "tests/support/gl_fixture.h"

#include "base/gl.h"
#include "base/settings.h"
#include "platform/offscreen.h"
#include "tools/common/png_file.h"

void GlTest::CreateContext(int w, int h) {
  const char* error = nullptr;
  ASSERT_TRUE(platform::CreateOffscreenContext(w, h, &error)) << (error ? error : "");
  width = w;
  height = h;
  ResetSettings();
  ScreenWidth = ViewportWidth = w;
  ScreenHeight = ViewportHeight = h;
  glViewport(0, 0, w, h);
}

void GlTest::TearDown() { platform::DestroyOffscreenContext(); }

std::array<uint8_t, 4> ReadPixel(int x, int y) {
  std::array<uint8_t, 4> p{};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
  return p;
}

std::vector<uint8_t> ReadFrame(int w, int h) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Obeys an enabled scissor test, so a test can fill just part of the frame.
void ClearTo(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
}

std::vector<std::vector<uint8_t>> ReadTextureLevels(unsigned texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::vector<uint8_t>> levels;
  for (GLint level = 0;; ++level) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    if (w == 0 || h == 0) break;
    // A 2 × 2 level needs 12 bytes here; with GL's default alignment of 4 its second row would
    // start at byte 8 and end at 14, past the buffer.
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 3);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    levels.push_back(std::move(bytes));
  }
  return levels;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  return WritePngFile(path, rgba.data(), w, h, 4, true);
}

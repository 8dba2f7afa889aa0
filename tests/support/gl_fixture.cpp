#include "tests/support/gl_fixture.h"

#include <png.h>

#include <cstdio>

#include "app/settings.h"
#include "platform/offscreen.h"
#include "render/gl.h"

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

void ClearTo(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 1);
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = h - 1; row >= 0; --row)
    png_write_row(png, const_cast<uint8_t*>(rgba.data()) + static_cast<size_t>(row) * w * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

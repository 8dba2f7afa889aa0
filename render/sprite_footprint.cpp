#include "render/sprite_footprint.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "assets/texture.h"
#include "base/gl.h"
#include "base/speed_switches.h"

namespace {

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

TexelBox LitTexels(const Texture& texture) {
  // Pictures never change their buffer after loading; a texture swapped in or reloaded is a new key.
  static std::map<std::tuple<const Texture*, const uint8_t*, int, int>, TexelBox> cache;
  const auto key = std::make_tuple(&texture, texture.pixels, texture.width, texture.height);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  TexelBox box;
  if (texture.pixels && texture.format == GL_RGB) {
    box = {texture.width, texture.height, -1, -1};
    for (int y = 0; y < texture.height; ++y) {
      const uint8_t* row = texture.pixels + static_cast<size_t>(y) * texture.width * 3;
      for (int x = 0; x < texture.width; ++x) {
        if (row[3 * x] | row[3 * x + 1] | row[3 * x + 2]) {
          box.x0 = std::min(box.x0, x);
          box.x1 = std::max(box.x1, x);
          box.y0 = std::min(box.y0, y);
          box.y1 = std::max(box.y1, y);
        }
      }
    }
    if (box.Empty()) box = {};
  }
  cache.emplace(key, box);
  return box;
}

bool SpriteStackFootprint(const Texture& texture, double scale, double phase, double count, WindowRect* rect) {
  // A black texel adds 0 only when it is what the fragment shows: 2D texturing in force (no
  // target that takes precedence), modulating or replacing the colour, no fog or colour sum.
  if (!glIsEnabled(GL_TEXTURE_2D) || glIsEnabled(GL_TEXTURE_RECTANGLE_NV) || glIsEnabled(GL_TEXTURE_CUBE_MAP) ||
      glIsEnabled(GL_TEXTURE_3D))
    return false;
  GLint mode = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
  if (mode != GL_MODULATE && mode != GL_REPLACE) return false;
  if (glIsEnabled(GL_FOG) || glIsEnabled(GL_COLOR_SUM)) return false;
  if (!PowerOfTwo(texture.width) || !PowerOfTwo(texture.height)) return false;  // GLU rescales those
  if (!texture.pixels || texture.format != GL_RGB) return false;
  const TexelBox lit = LitTexels(texture);

  GLdouble modelView[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (lit.Empty()) {
    *rect = {viewport[0], viewport[1], 0, 0};
    return true;
  }

  // The layers' quads in window space: corner (qx, qy) of layer i stands at
  // (sway_i + scale qx, scale qy, 0.125 m) in the stack's frame, as DrawSpriteStack places it.
  const double w = 1.0 / count;
  struct Layer {
    double sway, depth;
  };
  std::vector<Layer> layers;
  for (int i = 0; i < count; ++i) {
    const double m = i * w;
    layers.push_back({i * w * 0.03125 * std::sin(0.25 * m + phase), 0.125 * m});
  }
  const auto window = [&](const Layer& layer, double qx, double qy, double* wx, double* wy) {
    double wz = 0;
    return gluProject(layer.sway + scale * qx, scale * qy, layer.depth, modelView, projection, viewport, wx, wy,
                      &wz) == GL_TRUE &&
           wz > 0 && wz < 1;
  };

  // The coarsest mipmap level any fragment samples: from the fewest pixels a layer's quad covers
  // per texel, the LOD bias of the unit and the texture, and the anisotropy (whose samples reach
  // further along the quad).
  double texelsPerPixel = 0;
  for (const Layer& layer : layers) {
    double ax, ay, bx, by, cx, cy;
    if (!window(layer, 1, -0.5, &ax, &ay) || !window(layer, -1, -0.5, &bx, &by) || !window(layer, 1, 0.5, &cx, &cy))
      return false;
    texelsPerPixel = std::max({texelsPerPixel, texture.width / std::max(std::hypot(bx - ax, by - ay), 1e-9),
                               texture.height / std::max(std::hypot(cx - ax, cy - ay), 1e-9)});
  }
  GLfloat unitBias = 0, textureBias = 0, anisotropy = 1;
  glGetTexEnvfv(GL_TEXTURE_FILTER_CONTROL_EXT, GL_TEXTURE_LOD_BIAS_EXT, &unitBias);
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, &textureBias);
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
  const double lod = std::log2(texelsPerPixel) + unitBias + textureBias;
  const int coarsest = std::max(0, static_cast<int>(std::floor(lod)) + 1);
  // A bilinear sample at level k reads texels up to one level-k texel (2^k level-0 texels) away,
  // whose box-filtered footprint reaches 2^k further; anisotropic samples spread up to
  // `anisotropy` texels of that level along the quad. Twice that, to be safe.
  const double margin = 2.0 * (2 + std::ceil(anisotropy)) * std::ldexp(1.0, coarsest);

  // The lit box with its margin, in texture coordinates; the repeat wrap reaches round the other
  // edge, so a box that touches an edge takes the whole side.
  double s0 = (lit.x0 - margin) / texture.width, s1 = (lit.x1 + 1 + margin) / texture.width;
  double t0 = (lit.y0 - margin) / texture.height, t1 = (lit.y1 + 1 + margin) / texture.height;
  if (s0 <= 0 || s1 >= 1) s0 = 0, s1 = 1;
  if (t0 <= 0 || t1 >= 1) t0 = 0, t1 = 1;
  // Texture s runs from x = 1 (s = 0) to x = −1 (s = 1); t from y = −0.5 to 0.5.
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  for (const Layer& layer : layers)
    for (double s : {s0, s1})
      for (double t : {t0, t1}) {
        double wx, wy;
        if (!window(layer, 1 - 2 * s, t - 0.5, &wx, &wy)) return false;
        left = std::min(left, wx);
        right = std::max(right, wx);
        bottom = std::min(bottom, wy);
        top = std::max(top, wy);
      }
  const int x0 = std::max(viewport[0], static_cast<int>(std::floor(left)) - 2);
  const int y0 = std::max(viewport[1], static_cast<int>(std::floor(bottom)) - 2);
  const int x1 = std::min(viewport[0] + viewport[2], static_cast<int>(std::ceil(right)) + 2);
  const int y1 = std::min(viewport[1] + viewport[3], static_cast<int>(std::ceil(top)) + 2);
  *rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  return true;
}

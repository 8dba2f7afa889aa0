// Lettering: the opening captions over the entrance walk, the sign above the underground gate
// and the end screen's logo. The captions and the sign are added to the picture behind them, so
// everything but the letters and their glow is pure black. None is mirrored in the file: the
// captions' sprite quads, the sign's quad and the end screen's quad all map u = 0 to the
// viewer's left, because their cameras look along +z, where screen right is world −x.
#include <cmath>
#include <string>

#include "tools/forge/pictures/generators.h"
#include "tools/forge/pictures/noise.h"
#include "tools/forge/pictures/text.h"

namespace {
// One caption: a small spaced-out label line in capitals (which keep their shape through the
// sprite stack's smear better than small lower case) above a main line (either may be empty).
struct Caption {
  const char* label;
  const char* main;
};

// The opening titles, in order: the show's name, what it is, who made it, the year.
constexpr Caption kCaptions[8] = {
    {"", "Tharnovelle"},
    {"", "a real-time 3D show"},
    {"MADE WITH CARE BY", "the Tharnovelle crew"},
    {"CODE", "the engine room"},
    {"PICTURES", "the data forge"},
    {"MUSIC", "the synth loft"},
    {"RUNNING ON", "Linux and OpenGL"},
    {"", "2026"},
};

// Coverage mask → light letters with a warm glow on black.
Image Glowing(const Field& mask, Rgb letters, Rgb glow, float glowRadius, float glowStrength) {
  const Field wide = Blur(mask, glowRadius, BlurEdge::Zero), near = Blur(mask, glowRadius * 0.3f, BlurEdge::Zero);
  Image image(mask.width, mask.height);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const float halo = Clamp01(wide.values[i] * glowStrength + near.values[i] * glowStrength * 0.6f);
    image.pixels[i] = Screen(glow * halo, letters * mask.values[i]);
  }
  return image;
}

// Largest pixel size (down from `size`) at which the text fits `width` pixels.
int FittingSize(GlyphRasteriser& font, const char* text, int size, float width, float trackingPerSize) {
  while (size > 8 && font.Measure(text, size, size * trackingPerSize) > width) --size;
  return size;
}
}  // namespace

// IString00 … IString07.
Image MakeCaption(int width, int height, int index) {
  // Bold faces: on screen a caption is drawn at about 0.7 of its pixels through a sprite stack
  // whose layers smear it by up to 9 pixels toward the screen's centre, which thin strokes over
  // the lamp-lit walls do not survive.
  GlyphRasteriser serif("LiberationSerif-Bold.ttf");
  GlyphRasteriser sans("LiberationSans-Bold.ttf");
  if (!serif.ok() || !sans.ok()) return {};
  const Caption& caption = kCaptions[index];
  Field mask(width, height);
  const float scale = height / 256.0f;
  const bool labelled = caption.label[0] != '\0';
  // The name and the year stand alone, larger; other main lines share one size unless too wide.
  const int wanted = index == 7 ? 120 : index == 0 ? 84 : 58;
  const int mainSize = FittingSize(serif, caption.main, int(wanted * scale), width * 0.86f, 0.02f);
  const float mainY = labelled ? height * 0.63f : height * 0.5f;
  serif.DrawCentred(mask, caption.main, mainSize, width / 2.0f, mainY, mainSize * 0.02f);
  if (labelled) {
    const int labelSize = FittingSize(sans, caption.label, int(30 * scale), width * 0.8f, 0.18f);
    sans.DrawCentred(mask, caption.label, labelSize, width / 2.0f, height * 0.3f, labelSize * 0.18f);
    // A short rule between label and main line.
    for (int y = int(height * 0.43f); y < int(height * 0.43f) + std::max(2, int(2 * scale)); ++y)
      for (int x = int(width * 0.42f); x < int(width * 0.58f); ++x) mask.at(x, y) = std::max(mask.at(x, y), 0.6f);
  }
  return Glowing(mask, {1.0f, 0.96f, 0.88f}, {0.95f, 0.72f, 0.42f}, 10 * scale, 0.9f);
}

// Logo: the sign over the underground gate: the show's name in large spaced capitals between two
// rules with diamond ends, lamp-lit brass with a white-hot core. The scene adds the sign to the
// wall weighted by its own lit colour, so what shows is the square of a dim light: the letters fill
// as much of the sign as they can and are as bright as they can be, or they vanish.
Image MakeGateSign(int width, int height) {
  GlyphRasteriser serif("LiberationSerif-Bold.ttf");
  if (!serif.ok()) return {};
  Field mask(width, height);
  const float scale = height / 256.0f;
  const int size = FittingSize(serif, "THARNOVELLE", int(120 * scale), width * 0.92f, 0.06f);
  serif.DrawCentred(mask, "THARNOVELLE", size, width / 2.0f, height * 0.5f, size * 0.06f);
  const float lineHalf = 3 * scale;
  for (float ruleY : {height * 0.17f, height * 0.83f}) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const float dx = std::fabs(x + 0.5f - width / 2.0f), dy = std::fabs(y + 0.5f - ruleY);
        // A rule 0.86 of the width, ending in diamonds.
        const float rule = dx < width * 0.41f ? Clamp01(lineHalf + 0.5f - dy) : 0.0f;
        const float diamond = Clamp01(10 * scale - (std::fabs(dx - width * 0.43f) + dy) + 0.5f);
        mask.at(x, y) = std::max(mask.at(x, y), std::max(rule, diamond));
      }
  }
  return Glowing(mask, {1.0f, 0.97f, 0.9f}, {0.95f, 0.6f, 0.25f}, 12 * scale, 0.9f);
}

// QV: the end screen's logo: embossed gold capitals QV, alone. The end screen draws it at 0.7 of
// its size under a glow of three copies about 5 pixels apart, which splits any line of small
// lettering into three thin ones: only strokes as broad as the capitals' survive it.
Image MakeEndLogo(int width, int height) {
  GlyphRasteriser bold("LiberationSerif-Bold.ttf");
  if (!bold.ok()) return {};
  const float scale = height / 256.0f;
  Field letters(width, height);
  bold.DrawCentred(letters, "QV", int(170 * scale), width / 2.0f, height * 0.5f, 8 * scale);
  // Emboss: light the blurred letters as a height field; gold by height and light.
  const Field relief = Blur(letters, 5 * scale, BlurEdge::Zero);
  const Field light = ShadeHeights(relief, 6, -0.4f, -0.7f, 0.6f);
  const Palette gold = {{0.0f, Hex(0x4a300c)}, {0.4f, Hex(0x9a7228)}, {0.7f, Hex(0xd9b35a)}, {0.9f, Hex(0xf6e2a0)}, {1.0f, Hex(0xfffbe8)}};
  const Field glow = Blur(letters, 16 * scale, BlurEdge::Zero);
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float cover = letters.at(x, y);
      const float sheen = 0.15f * std::sin((x + y * 0.6f) / (40 * scale));
      const Rgb metal = gold(Clamp01(light.at(x, y) * 0.9f + 0.1f + sheen));
      Rgb colour = Rgb{0.55f, 0.38f, 0.12f} * (glow.at(x, y) * 0.45f);
      colour = Mix(colour, metal, cover);
      image.at(x, y) = colour;
    }
  return image;
}

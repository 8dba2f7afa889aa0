/*
 * Finds an installed font file through fontconfig, opens it with FreeType and turns its glyphs
 * into polylines in em units. FindFont fills the FontFile that OutlineFace::Open takes, and
 * LoadGlyph needs a successful Open before it. During a load FreeType walks the outline through
 * four callbacks, which feed a Flattener working in font units; the contours are then cleaned,
 * oriented and scaled.
 */
#include "platform/font_outline.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace platform {

bool FindFont(const char* family, int weight, bool italic, FontFile* found) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);  // outlines are what callers want
  // Fontconfig expects both substitutions before a match: the first applies the configured rules,
  // such as family aliases, the second fills in properties left unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* file = nullptr;
  int index = 0;
  const bool haveFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
  if (haveFile) {
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The string belongs to the match, so it is copied before the match is destroyed below.
    // Without a file the caller's FontFile stays untouched.
    found->path = reinterpret_cast<const char*>(file);
    found->faceIndex = index;
  }
  FcPatternDestroy(match);
  return haveFile;
}

OutlineFace::~OutlineFace() {
  // The face goes first, since FT_Done_FreeType also frees the faces still open in its library,
  // which would leave this pointer dangling.
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
}

bool OutlineFace::Open(const FontFile& file, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = file.path + ": " + why;
    if (face) FT_Done_Face(face);
    face = nullptr;
    return false;
  };
  // An earlier face is closed before the new one is tried, so a failed Open leaves no face rather
  // than the old one. The library is kept for the next Open.
  if (face) FT_Done_Face(face);
  face = nullptr;
  if (!library && FT_Init_FreeType(&library) != 0) {
    library = nullptr;
    return fail("cannot start FreeType");
  }
  if (FT_New_Face(library, file.path.c_str(), file.faceIndex, &face) != 0) {
    face = nullptr;
    return fail("cannot open the font file");
  }
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return fail("the font has no outlines");
  return true;
}

int OutlineFace::UnitsPerEm() const { return face ? face->units_per_EM : 0; }

namespace {

// Collects FreeType's contour walk as flattened polylines, in font units.
struct Flattener {
  std::vector<std::vector<OutlinePoint>> contours;
  OutlinePoint pen{0, 0};
  double tolerance = 1;  // font units

  // Appends to the newest contour, so MoveTo must have started one. A point equal to the last is
  // dropped; the pen is where the next curve starts.
  void Add(OutlinePoint p) {
    auto& contour = contours.back();
    if (contour.empty() || contour.back().x != p.x || contour.back().y != p.y) contour.push_back(p);
    pen = p;
  }

  // Piecewise-linear approximation with n equal parameter steps. For a polynomial curve the
  // chord error of a step h is at most h²/8 × max |B''|, so n = ceil(sqrt(max|B''| / (8 tol))).
  static int StepsFor(double maxSecondDerivative, double tolerance) {
    // A second derivative of 200 with a tolerance of 1 gives sqrt(200 / 8) = 5 steps. The clamp
    // keeps one step for a straight curve and caps the count at 256, beyond which the tolerance
    // may not be met.
    const double n = std::ceil(std::sqrt(maxSecondDerivative / (8 * tolerance)));
    return static_cast<int>(std::clamp(n, 1.0, 256.0));
  }

  void Conic(OutlinePoint c, OutlinePoint p) {
    // Copied, because Add moves the pen while the loop still needs the curve's start.
    const OutlinePoint p0 = pen;
    // B'' = 2 (p0 − 2c + p), constant.
    const double second = 2 * std::hypot(p0.x - 2 * c.x + p.x, p0.y - 2 * c.y + p.y);
    const int n = StepsFor(second, tolerance);
    for (int i = 1; i <= n; ++i) {
      const double t = double(i) / n, u = 1 - t;
      Add({u * u * p0.x + 2 * u * t * c.x + t * t * p.x, u * u * p0.y + 2 * u * t * c.y + t * t * p.y});
    }
  }

  void Cubic(OutlinePoint c1, OutlinePoint c2, OutlinePoint p) {
    const OutlinePoint p0 = pen;
    // B'' = 6 ((1 − t) (p0 − 2c1 + c2) + t (c1 − 2c2 + p)): largest at an end.
    const double a = std::hypot(p0.x - 2 * c1.x + c2.x, p0.y - 2 * c1.y + c2.y);
    const double b = std::hypot(c1.x - 2 * c2.x + p.x, c1.y - 2 * c2.y + p.y);
    const int n = StepsFor(6 * std::max(a, b), tolerance);
    for (int i = 1; i <= n; ++i) {
      const double t = double(i) / n, u = 1 - t;
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      Add({w0 * p0.x + w1 * c1.x + w2 * c2.x + w3 * p.x, w0 * p0.y + w1 * c1.y + w2 * c2.y + w3 * p.y});
    }
  }
};

OutlinePoint ToPoint(const FT_Vector* v) { return {double(v->x), double(v->y)}; }
Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }

// FreeType stops the walk at a nonzero return, so the callbacks return 0 to go on.
int MoveTo(const FT_Vector* to, void* user) {
  Of(user).contours.emplace_back();
  Of(user).Add(ToPoint(to));
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  Of(user).Add(ToPoint(to));
  return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  Of(user).Conic(ToPoint(control), ToPoint(to));
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  Of(user).Cubic(ToPoint(c1), ToPoint(c2), ToPoint(to));
  return 0;
}

}  // namespace

bool OutlineFace::LoadGlyph(char32_t codePoint, double tolerance, GlyphOutline* glyph) const {
  // Cleared first so that a failure leaves no contours from an earlier glyph.
  glyph->contours.clear();
  glyph->advance = 0;
  if (!face) return false;
  const FT_UInt glyphIndex = FT_Get_Char_Index(face, codePoint);  // 0: the missing-glyph shape
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
    return false;
  const double unitsPerEm = face->units_per_EM;
  glyph->advance = face->glyph->metrics.horiAdvance / unitsPerEm;
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return true;  // nothing to draw

  FT_Outline& outline = face->glyph->outline;
  Flattener flat;
  // The walk is unscaled, so the tolerance becomes font units: 0.001 at 2048 units per em is
  // 2.048. The floor keeps StepsFor from dividing by zero.
  flat.tolerance = std::max(tolerance, 1e-6) * unitsPerEm;
  const FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  if (FT_Outline_Decompose(&outline, &funcs, &flat) != 0) return false;
  // TrueType fills to the right of a contour's direction, PostScript outlines to the left.
  const bool inkOnRight = FT_Outline_Get_Orientation(&outline) == FT_ORIENTATION_TRUETYPE;

  for (auto& contour : flat.contours) {
    // The walk closes every contour back onto its first point; keep that point once.
    if (contour.size() > 1 && contour.front().x == contour.back().x &&
        contour.front().y == contour.back().y)
      contour.pop_back();
    if (contour.size() < 3) continue;  // no area
    // Reversing outer contours and holes alike moves the ink to their left and keeps their
    // directions opposite.
    if (inkOnRight) std::reverse(contour.begin(), contour.end());
    for (auto& p : contour) {
      p.x /= unitsPerEm;
      p.y /= unitsPerEm;
    }
    glyph->contours.push_back(std::move(contour));
  }
  return true;
}

}  // namespace platform

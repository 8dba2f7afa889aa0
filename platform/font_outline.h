// Installed fonts by family name (fontconfig) and their glyph outlines (FreeType), for the 3D text
// and for the setup dialog's font metrics.
//
// Family names are matched the way Windows would substitute: "Times New Roman" comes back as
// Liberation Serif and "Arial" as Liberation Sans (fonts-liberation2), and an unknown family as
// whatever fontconfig prefers.
#pragma once
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

struct FontFile {
  std::string path;   // the font file
  int faceIndex = 0;  // face within a collection file
  bool operator==(const FontFile&) const = default;
};

// Finds the installed font closest to `family` at a Windows weight (100 … 900, 400 normal, 700
// bold) and slant. Returns false only when no font file at all can be found.
bool FindFont(const char* family, int weight, bool italic, FontFile* found);

struct OutlinePoint {
  double x, y;
};

// One glyph, flattened to straight segments, in em units (the em square is one unit high), y up,
// origin on the baseline at the pen position. Every contour is closed implicitly (its last point
// joins its first, the first is not repeated) and has the ink on its left: outer contours run
// counter-clockwise, holes clockwise.
struct GlyphOutline {
  std::vector<std::vector<OutlinePoint>> contours;
  double advance = 0;  // horizontal pen movement
};

// One open font face, read unscaled and unhinted so the outlines are the designer's curves.
class OutlineFace {
 public:
  OutlineFace() = default;
  OutlineFace(const OutlineFace&) = delete;
  OutlineFace& operator=(const OutlineFace&) = delete;
  ~OutlineFace();

  // On failure the reason goes to *error (when given) and the face stays closed.
  bool Open(const FontFile& file, std::string* error = nullptr);

  // Loads the glyph the font maps `codePoint` (Unicode) to, or its missing-glyph shape when it
  // has none. Curves are cut into segments until no point of a curve lies farther than
  // `tolerance` (em units) from its segment. Returns false when the glyph cannot be loaded.
  bool LoadGlyph(char32_t codePoint, double tolerance, GlyphOutline* glyph) const;

  // Font design units per em: one unit is the finest detail the designer drew.
  int UnitsPerEm() const;

 private:
  FT_LibraryRec_* library = nullptr;
  FT_FaceRec_* face = nullptr;
};

}  // namespace platform

// A glyph as a solid: its flattened outline filled (GLU tessellator) and extruded into a slab.
#pragma once
#include <vector>

#include "platform/font_outline.h"

// Single precision, as OpenGL keeps a list's vertices and normals whatever type they were given
// in: the same list content in half the memory, which start-up writes fresh.
struct SolidVertex {
  float x, y, z;     // em units
  float nx, ny, nz;  // unit normal of the polygon the vertex belongs to
  bool operator==(const SolidVertex&) const = default;
};

// Every polygon is counter-clockwise seen from outside the solid, its normal pointing out.
struct GlyphSolid {
  std::vector<SolidVertex> triangles;  // 3 per triangle: the face at z = 0, then the back face
  std::vector<SolidVertex> quads;      // 4 per quad: the side walls, one per outline segment
};

// Fills the outline under the non-zero winding rule (overlapping contours of composite glyphs
// merge instead of cancelling): triangles in the z = 0 plane, counter-clockwise seen from +z,
// three points each. Empty when there are no contours or the tessellator gives up.
std::vector<platform::OutlinePoint> TessellateGlyph(const platform::GlyphOutline& glyph);

// The face at z = 0 facing +z; with a depth other than 0 also the back face at z = −depth and
// the side walls between them. `fill` is TessellateGlyph(glyph), which does not depend on the
// depth: fonts that share outlines share it.
GlyphSolid ExtrudeGlyph(const platform::GlyphOutline& glyph, const std::vector<platform::OutlinePoint>& fill,
                        double depth);

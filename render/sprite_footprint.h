// Where a sprite-stack layer can add anything: DrawSpriteStack adds its picture (GL_ONE, GL_ONE,
// tinted grey) over the frame, so wherever every texel a fragment samples is black the fragment
// adds exactly 0 and leaves the pixel as it was. The captions are light letters on black, most
// of their quads black; drawing the layers through a scissor round the lit texels' footprint
// leaves every pixel as it was and saves most of their fill.
#pragma once

class Texture;

// The texels with any non-zero byte, as a box of whole texels (row 0 at the bottom, as the
// buffer holds them); empty when the picture is black or has no buffer. Computed once per
// texture and buffer.
struct TexelBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // inclusive
  bool Empty() const { return x1 < x0 || y1 < y0; }
};
TexelBox LitTexels(const Texture& texture);

// A window rectangle, in pixels.
struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window rectangle outside which DrawSpriteStack's `count` layers of `texture` (scaled by
// `scale`, swaying with `phase`) sample only black texels, for the current model-view matrix (the
// sprite camera and the stack's translation), projection and viewport, and the texture's filter,
// LOD bias and anisotropy as OpenGL holds them for the bound texture. False when no safe
// rectangle is known (2D texturing off or overridden, a texture mode other than modulate or
// replace, fog or colour sum on, a picture whose sides are not powers of two, no buffer): then
// the layers must be drawn whole.
//
// The colour of every pixel is the same either way. A layer fragment's alpha is 1, so outside the
// rectangle the destination alpha stays where drawing whole would raise it to 1; nothing in the
// show reads the destination's alpha, and every frame of the entrance is opaque there already.
bool SpriteStackFootprint(const Texture& texture, double scale, double phase, double count, WindowRect* rect);

/*
 * Tracks which show frames' pixels each buffer and texture still carries. Clears and draws stamp
 * the current frame on the buffers, copies hand colour's set to a texture, and later draws bring
 * it back through the reads, so BeginFrame must come first.
 */
#include "tools/capture/pixel_sources.h"

#include <algorithm>
#include <iterator>

#include "base/frame_pixels.h"

// Both sets must be ascending without duplicates for set_union: {3,5} and {5,8} give {3,5,8}.
void Merge(FrameSet& a, const FrameSet& b) {
  if (b.empty() || a == b) return;
  if (a.empty()) {
    a = b;
    return;
  }
  FrameSet both;
  both.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  a = std::move(both);
}

PixelSources& Pixels() {
  static PixelSources pixels;
  return pixels;
}

void PixelSources::Clear(bool c, bool d, bool s, bool scissored) {
  for (auto [cleared, buffer] : {std::pair{c, &colour}, {d, &depth}, {s, &stencil}}) {
    if (!cleared) continue;
    if (scissored) Merge(*buffer, Current());
    else *buffer = Current();
  }
}

void PixelSources::Draw(const DrawReads& reads) {
  // All reads are gathered before any buffer changes. In frame 7, blending texture {3} over colour
  // {5} leaves colour {3,5,7}.
  FrameSet read = Current();
  Merge(read, reads.textures);
  if (reads.depthTest) Merge(read, depth);
  if (reads.stencilTest) Merge(read, stencil);
  if (reads.blend) Merge(read, colour);
  Merge(colour, read);
  if (reads.depthTest) Merge(depth, read);
  if (reads.stencilTest) Merge(stencil, read);
}

void PixelSources::CopyToTexture(unsigned texture, bool whole) {
  FrameSet source = colour;
  if (!whole) Merge(source, Texture(texture));
  // Erasing empty sets keeps AnyTextureFromFrames true only while some texture carries a frame.
  if (source.empty()) textures.erase(texture);
  else textures[texture] = std::move(source);
}

void PixelSources::UploadTexture(unsigned texture) { textures.erase(texture); }

const FrameSet& PixelSources::Texture(unsigned texture) const {
  static const FrameSet none;
  const auto found = textures.find(texture);
  return found == textures.end() ? none : found->second;
}

bool FrameIsDrawn() { return FramePixelsWanted; }
void SetFrameDrawn(bool drawn) { FramePixelsWanted = drawn; }

#include "tools/capture/pixel_sources.h"

#include <algorithm>

PixelSources& Pixels() {
  static PixelSources pixels;
  return pixels;
}

void PixelSources::Clear(bool c, bool d, bool s, bool scissored) {
  for (auto [cleared, buffer] : {std::pair{c, &colour}, {d, &depth}, {s, &stencil}})
    if (cleared) *buffer = scissored ? std::min(*buffer, current) : current;
}

void PixelSources::Draw(const DrawReads& reads) {
  int64_t read = std::min(current, reads.textures);
  if (reads.depthTest) read = std::min(read, depth);
  if (reads.stencilTest) read = std::min(read, stencil);
  if (reads.blend) read = std::min(read, colour);
  colour = std::min(colour, read);
  if (reads.depthTest) depth = std::min(depth, read);
  if (reads.stencilTest) stencil = std::min(stencil, read);
}

void PixelSources::CopyToTexture(unsigned texture, bool whole) {
  const int64_t source = whole ? colour : std::min(colour, Texture(texture));
  if (source == Exact) textures.erase(texture);
  else textures[texture] = source;
}

void PixelSources::UploadTexture(unsigned texture) { textures.erase(texture); }

int64_t PixelSources::Texture(unsigned texture) const {
  const auto found = textures.find(texture);
  return found == textures.end() ? Exact : found->second;
}

namespace {
bool frameDrawn = true;
}

bool FrameIsDrawn() { return frameDrawn; }
void SetFrameDrawn(bool drawn) { frameDrawn = drawn; }

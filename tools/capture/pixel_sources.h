// Where the pixels come from: for the frame buffer's colour, depth and stencil and for every
// texture filled from the frame buffer, the show frames whose drawing they still carry.
//
// A capture that starts mid-show plays the frames before its start without drawing them (their
// state work still runs) and draws only the frames whose pixels its frames carry; its pictures are exact when nothing it
// captures carries pixels of a frame that was not drawn. The tracking follows what each OpenGL call
// does to the buffers, never the pixels, so it gives the same answer whether frames are drawn or
// not: a first run that draws nothing finds how far back the captured frames reach.
//
// The rules, per call (the current frame f, the earliest source of what a call reads r):
//   - a clear sets the cleared buffers to f (with the scissor test on it only adds f);
//   - a primitive reads f, the bound and enabled textures, the depth buffer under the depth
//     test, the stencil under the stencil test, the colour when blending; the colour buffer then
//     holds the earlier of what it held and r (pixels outside the primitive stay), and so do the
//     depth and stencil buffers where their tests let the primitive write them;
//   - a copy from the frame buffer gives the texture the colour's source (a partial copy keeps
//     the earlier of the two); an upload from memory makes the texture exact again.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

// Show frames, ascending, each once.
using FrameSet = std::vector<int64_t>;
// a ∪ b into a.
void Merge(FrameSet& a, const FrameSet& b);

class PixelSources {
 public:
  // The show frame whose calls follow; −1 before the show (those frames are always drawn, and
  // what they leave counts as made from state alone).
  void BeginFrame(int64_t frame) { current = frame; }
  int64_t CurrentFrame() const { return current; }

  void Clear(bool colour, bool depth, bool stencil, bool scissored);
  struct DrawReads {
    FrameSet textures;  // the sources of the textures the primitive samples
    bool depthTest = false;
    bool stencilTest = false;
    bool blend = false;
  };
  void Draw(const DrawReads& reads);
  void CopyToTexture(unsigned texture, bool whole);
  void UploadTexture(unsigned texture);

  const FrameSet& Colour() const { return colour; }
  const FrameSet& Texture(unsigned texture) const;
  // True once some texture holds pixels of a frame (until then draws need not ask what is bound).
  bool AnyTextureFromFrames() const { return !textures.empty(); }

 private:
  FrameSet Current() const { return current < 0 ? FrameSet{} : FrameSet{current}; }

  int64_t current = -1;
  FrameSet colour, depth, stencil;
  std::map<unsigned, FrameSet> textures;  // only textures whose source is a frame
};

// The one tracker of the capture process.
PixelSources& Pixels();

// Whether the current frame is drawn: false while a capture plays frames before what it needs,
// when the drawing calls are left out and only the state calls reach OpenGL.
bool FrameIsDrawn();
void SetFrameDrawn(bool drawn);

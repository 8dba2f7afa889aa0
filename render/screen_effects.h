// Screen-space effects: the frame, once drawn, is copied into screen-size rectangle textures and
// drawn back over the current viewport with additive blending (glow, flash, crossfade), plus the
// layered sprite of the light strings.
//
// Every effect copies the whole window (0, 0, ScreenWidth, ScreenHeight), read when it runs, and
// runs after the scene's drawing and before the swap. What a caller finds afterwards, and what
// the scenes rely on:
//   - the enable bits are as before (pushed and popped around the effect);
//   - the blend function is left at (GL_ONE, GL_ONE) by every effect that draws;
//   - the current colour is white;
//   - the model-view matrix is the identity after Glow and Crossfade, look-at × translation after
//     DrawSpriteStack, unchanged after AdditiveFlash;
//   - the bound rectangle texture is ScreenCopyA after Glow, CaptureScreen and a CaptureOnce that
//     copied, ScreenCopyB after Crossfade; AdditiveFlash binds nothing and draws whatever is bound.
#pragma once
#include <cstdint>

class Texture;

// The two screen-sized rectangle textures the effects copy the frame into, created once by
// LoadAssets. ScreenCopyA holds what Glow, CaptureScreen and CaptureOnce copied; ScreenCopyB is
// the crossfade's working copy.
extern Texture *ScreenCopyA, *ScreenCopyB;

// True while ScreenCopyA holds a frozen frame that CaptureOnce must not overwrite. It and the
// contents of ScreenCopyA survive from one scene to the next.
extern bool CaptureLatch;

// Replaces the frame by `copies` additive copies of itself (a fractional count rounds up), each
// at 1/copies × Brightness, shifted around a circle of `radius` (a fraction of the screen)
// starting straight up. The soft glow of the show and, with Brightness ramped, its fades.
void Glow(double copies, double radius);

// The glow radii the fades reach or grow by, as fractions of the screen.
constexpr double FadeGlowRadius = 1.0 / 128;         // 0.0078125
constexpr double HalfFadeGlowRadius = 1.0 / 256;     // 0.00390625
constexpr double QuarterFadeGlowRadius = 1.0 / 512;  // 0.001953125
// A fade's frame: Brightness set to `brightness` for Glow(copies, radius), then back to 1 (nothing
// reads it before the next frame sets it again).
void FadeGlow(double brightness, double copies, double radius);
// Adds the bound rectangle texture over the screen 1:1 in pixels, tinted Brightness × (r, g, b).
void AdditiveFlash(double r, double g, double b);
// Copies the frame into ScreenCopyA, latch or not.
void CaptureScreen();
// Copies the frame into ScreenCopyA and sets CaptureLatch, unless the latch is already set.
void CaptureOnce();
void ResetCaptureLatch();
// Copies the frame into ScreenCopyB and replaces it by ScreenCopyA × (1 − d) + ScreenCopyB × d,
// d = (t − start) / (end − start), unclamped: before `start` the frozen frame shows alone (the
// pipeline clamps the weights). Brightness is not applied. end must differ from start.
// From d = 1 on, over the whole window with a black clear colour, that sum is the frame as drawn:
// the copy and the passes are left out (ScreenCopyB keeps what it held) and the frame's bytes
// come out the same (a speed switch, base/speed_switches.h).
void Crossfade(double start, double end, double t);

// The scenes' overlays repeat two patterns, written once here:
//   - a cut's dissolve: on every frame of the window (start, end) the window's first frame is
//     frozen (CaptureOnce) and mixed into the live picture (Crossfade); outside every window the
//     scene calls ResetCaptureLatch, so the next window freezes a fresh frame;
//   - a capture that must be fresh the first time in the run although the latch may still hold an
//     older picture (from the warm-up, or the previous scene): a one-shot byte flag, set at program
//     start, lets go of the latch once and is spent.
// CaptureOnce, then Crossfade(start, end, t).
void DissolveFromFrozen(double start, double end, double t);
// While `armed` is set: ResetCaptureLatch and clear `armed`. Then CaptureOnce.
void CaptureOnceFresh(uint8_t& armed);

// Draws `texture` (a GL_TEXTURE_2D, with the caller's texturing state) as `count` faint additive
// layers at (x, y) seen from a fixed camera at (0, 0, −4), receding by up to 0.125 units and
// swaying sideways with `phase`. Keeps the current projection. A null texture draws with whatever
// is bound.
void DrawSpriteStack(double x, double y, double scale, double phase, double count,
                     const Texture* texture);

// Shared by the effects and FrameHistory.
// Copies the whole window into `texture` (a screen-size rectangle texture) and leaves it bound.
void CopyFrameInto(Texture* texture);
// One quad over the unit square, for the projection glOrtho(0, 1, 0, 1, −1, 1), with rectangle
// texture coordinates (0, 0) … (ScreenWidth, ScreenHeight) in pixels.
void DrawFullScreenQuad();

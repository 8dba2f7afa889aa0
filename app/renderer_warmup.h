// The renderer's warm-up: every segment of the show drawn once during the preparation, behind the
// progress bar, into the hidden window's back buffer, so that the first frame of a row does not
// pay for what the software renderer does the first time it meets a combination of state (it
// generates and compiles code for each one), nor for the first touch of a scene's working memory.
//
// Nothing of it may reach the show: every piece of state its frames touch is put back as it was
// before it began — the random sequence, the settings, the capture latch and the scenes' flags and
// kept values, the lights' records, the culling camera, the water's drops (its ripple tables are
// caches of the drops' centres), the contents of the screen copies, render targets and trail
// slots, and the OpenGL state (attributes, client state, matrices, bindings, the fog source).
// It makes no texture of its own. The trail it makes first, where the show would make it next,
// so the trail keeps the show's names; the gear machine's set-up makes and deletes its lists in
// it, and Mesa never hands a deleted name out again, so the show's later lists come out higher
// by that many (no picture depends on a list's number).
#pragma once

// Draws the warm-up and puts everything back. The show's data must be loaded and its context
// current; the window not yet shown. Does nothing with SpeedSwitch.rendererWarmUp off
// (base/speed_switches.h).
void WarmUpRenderer();

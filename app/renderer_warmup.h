// The renderer's warm-up: every segment of the show drawn once during the preparation, behind the
// progress bar, into the hidden window's back buffer, so that the first frame of a row does not
// pay for what the software renderer does the first time it meets a combination of state (it
// generates and compiles code for each one), nor for the first touch of a scene's working memory.
//
// Nothing of it may reach the show: every piece of state its frames touch is put back as it was
// before it began — the random sequence, the settings, the capture latch and the scenes' flags and
// kept values, the lights' records, the culling camera, the water's drops, the contents of the
// screen copies and render targets, and the OpenGL state (attributes, client state, matrices) —
// and it creates no OpenGL object that outlives it, so every name the show creates later is the
// one it would have had.
#pragma once

// Draws the warm-up and puts everything back. The show's data must be loaded and its context
// current; the window not yet shown. Does nothing with SpeedSwitch.rendererWarmUp off
// (base/speed_switches.h).
void WarmUpRenderer();

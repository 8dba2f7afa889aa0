// Offscreen OpenGL through EGL on Mesa: a surfaceless display with a pbuffer surface and a
// compatibility-profile context. Needs no display server; used by the tests, the capture tool
// and the forge's previews.
#pragma once

namespace platform {

// Creates the pbuffer (RGBA 8 each, depth 24, stencil 8) and its context and makes it current.
// On failure returns false and puts the reason in *error (when given).
bool CreateOffscreenContext(int width, int height, const char** error = nullptr);
// Releases the context and surface; safe to call when none exists. The display (and with it the
// loaded driver) stays for the next context.
void DestroyOffscreenContext();

}  // namespace platform

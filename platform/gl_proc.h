// Looks up an OpenGL extension entry point for whichever context is current (SDL window or EGL).
#pragma once

namespace platform {
void* GetGLProcAddress(const char* name);
}

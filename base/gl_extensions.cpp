/*
 * Keeps two fog-coordinate entry points in global pointers, null until LoadExtensionEntryPoints
 * looks them up by name; a call through them before that would crash.
 */
#include "base/gl_extensions.h"

#include "platform/gl_proc.h"

PFNGLFOGCOORDDEXTPROC FogCoordd = nullptr;
PFNGLFOGCOORDPOINTEREXTPROC FogCoordPointer = nullptr;

void LoadExtensionEntryPoints() {
  FogCoordd = reinterpret_cast<PFNGLFOGCOORDDEXTPROC>(platform::GetGLProcAddress("glFogCoorddEXT"));
  FogCoordPointer =
      reinterpret_cast<PFNGLFOGCOORDPOINTEREXTPROC>(platform::GetGLProcAddress("glFogCoordPointerEXT"));
}

// Entry points of the extensions the show uses beyond GL 1.1's exports, fetched once the
// extension check has found them all (before that they are null).
#pragma once
#include "base/gl.h"

extern PFNGLFOGCOORDDEXTPROC FogCoordd;
extern PFNGLFOGCOORDPOINTEREXTPROC FogCoordPointer;

// Fetches the entry points above from the current context.
void LoadExtensionEntryPoints();

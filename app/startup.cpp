/*
 * Creates the window first, because UnpackAndLoad later needs it for the context.
 */
#include "app/startup.h"

#include "app/unpack.h"
#include "app/window.h"

bool PrepareShow() {
  CreateDemoWindow();
  return UnpackAndLoad();
}

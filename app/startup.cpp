#include "app/startup.h"

#include "app/window.h"
#include "assets/catalogue.h"

bool PrepareShow() {
  CreateDemoWindow();
  CreateRenderContext();
  if (!CheckExtensions()) return false;
  LoadAssets();
  return true;
}

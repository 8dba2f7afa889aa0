// Scene 3: placeholder until the scene is built (a plain frame so the timeline can be watched).
#include "render/gl.h"
#include "render/settings.h"
#include "scenes/placeholder.h"
#include "scenes/scenes.h"

namespace EntranceScene {

void Setup() {}
void Render(double t) { DrawPlaceholderFrame(3, t); }
void ResetFlags() {}

}  // namespace EntranceScene

// Shared by scenes 3 and 4: lighting off, Brightness back to 1.
void GalleryTeardown() {
  glDisable(GL_LIGHTING);
  Brightness = 1.0;
}

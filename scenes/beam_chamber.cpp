// Scene 7: placeholder until the scene is built (a plain frame so the timeline can be watched).
#include "render/gl.h"
#include "render/settings.h"
#include "scenes/placeholder.h"
#include "scenes/scenes.h"

namespace BeamChamberScene {

void Setup() {}
void Render(double t) { DrawPlaceholderFrame(7, t); }
void ResetFlags() {}
void Teardown() {}

}  // namespace BeamChamberScene

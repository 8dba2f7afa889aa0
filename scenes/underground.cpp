// Scene 6: placeholder until the scene is built (a plain frame so the timeline can be watched).
#include "render/gl.h"
#include "render/settings.h"
#include "scenes/placeholder.h"
#include "scenes/scenes.h"

namespace UndergroundScene {

void Setup() {}
void Render(double t) { DrawPlaceholderFrame(6, t); }
void ResetFlags() {}
void Teardown() {}

}  // namespace UndergroundScene

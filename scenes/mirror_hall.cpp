// Scene 4: placeholder until the scene is built (a plain frame so the timeline can be watched).
#include "render/gl.h"
#include "render/settings.h"
#include "scenes/placeholder.h"
#include "scenes/scenes.h"

namespace MirrorHallScene {

void Setup() {}
void Render(double t) { DrawPlaceholderFrame(4, t); }
void ResetFlags() {}

}  // namespace MirrorHallScene

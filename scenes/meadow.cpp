// Scene 1: placeholder until the scene is built (a plain frame so the timeline can be watched).
#include "app/settings.h"
#include "render/gl.h"
#include "scenes/placeholder.h"
#include "scenes/scenes.h"

namespace MeadowScene {

void Setup() {}
void Render(double t) { DrawPlaceholderFrame(1, t); }
void Teardown() {}

}  // namespace MeadowScene

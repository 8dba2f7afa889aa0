// Scene 8: placeholder until the scene is built (a plain frame so the timeline can be watched).
#include "app/settings.h"
#include "render/gl.h"
#include "scenes/placeholder.h"
#include "scenes/scenes.h"

namespace GearMachineScene {

void Setup() {}
void Render(double t) { DrawPlaceholderFrame(8, t); }
void Teardown() {}

}  // namespace GearMachineScene

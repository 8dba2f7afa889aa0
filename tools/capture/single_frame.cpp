#include "tools/capture/single_frame.h"

#include <algorithm>
#include <cstring>

#include "app/main_loop.h"
#include "app/scene.h"
#include "render/frame_history.h"
#include "render/screen_effects.h"
#include "render/settings.h"

namespace {

// "scene7" → 7, "montage3" → 3; 0 when the name has another form.
int NumberAfter(const std::string& name, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (name.size() != n + 1 || name.compare(0, n, prefix) != 0) return 0;
  const char digit = name[n];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

}  // namespace

bool IsSegmentName(const std::string& name) {
  return NumberAfter(name, "scene") || NumberAfter(name, "montage") || name == "fade" || name == "end";
}

bool RenderSingleFrame(CaptureHost& host, const std::string& segment, double time, double lead, int fps,
                       const std::string& pngPath) {
  const int sceneRow = NumberAfter(segment, "scene");
  const int montageScene = NumberAfter(segment, "montage");
  const Scene* scene = nullptr;
  if (sceneRow) {
    scene = &SceneTimeline[sceneRow - 1];
    if (sceneRow >= 7) TimeUnit = 5.625;
  } else if (montageScene) {
    scene = &SceneTimeline[montageScene - 1];
    BeginMontageSettings();
  } else {
    TimeUnit = 5.625;
    InMainRun = 0;
  }
  if (sceneRow == 8) MainFrameHistory = new FrameHistory(8);
  if (scene) scene->Setup();
  if (segment == "fade") CaptureScreen();

  auto draw = [&](double t) {
    if (sceneRow) DrawTimelineFrame(sceneRow, t);
    else if (montageScene) DrawMontageFrame(9 - montageScene, t);
    else if (segment == "fade") DrawFadeFrame(t);
    else DrawEndScreenFrame(t);
  };
  const double first = std::max(0.0, time - lead);
  for (int k = 0; first + static_cast<double>(k) / fps < time; ++k) {
    draw(first + static_cast<double>(k) / fps);
    host.Swap();
  }
  draw(time);
  const bool written = host.WriteFrame(pngPath);
  if (scene) scene->Teardown();
  delete MainFrameHistory;
  MainFrameHistory = nullptr;
  return written;
}

#include "app/renderer_warmup.h"

#include <cstdint>
#include <vector>

#include "app/main_loop.h"
#include "app/scene.h"
#include "app/show_segments.h"
#include "assets/catalogue.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/random.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "render/frame_history.h"
#include "render/light.h"
#include "render/screen_effects.h"
#include "render/water_surface.h"
#include "scenes/beam_chamber.h"
#include "scenes/colonnade.h"
#include "scenes/gear_machine.h"
#include "scenes/meadow.h"
#include "scenes/underground.h"

namespace {

// The settings record's fields a segment changes.
struct SavedSettings {
  double timeUnit, brightness;
  uint8_t inMainRun;
  double viewportX, viewportY, viewportWidth, viewportHeight;
};

SavedSettings SaveSettings() {
  return {TimeUnit, Brightness, InMainRun, ViewportX, ViewportY, ViewportWidth, ViewportHeight};
}

void RestoreSettings(const SavedSettings& s) {
  TimeUnit = s.timeUnit;
  Brightness = s.brightness;
  InMainRun = s.inMainRun;
  ViewportX = s.viewportX;
  ViewportY = s.viewportY;
  ViewportWidth = s.viewportWidth;
  ViewportHeight = s.viewportHeight;
}

// Level 0 of a texture the frames copy into, read back as the driver holds it.
struct SavedImage {
  Texture* texture = nullptr;
  GLint internalFormat = 0, width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

SavedImage SaveImage(Texture* texture) {
  SavedImage s;
  s.texture = texture;
  if (!texture || texture->name == 0) return s;
  glBindTexture(texture->target, texture->name);
  glGetTexLevelParameteriv(texture->target, 0, GL_TEXTURE_INTERNAL_FORMAT, &s.internalFormat);
  glGetTexLevelParameteriv(texture->target, 0, GL_TEXTURE_WIDTH, &s.width);
  glGetTexLevelParameteriv(texture->target, 0, GL_TEXTURE_HEIGHT, &s.height);
  s.rgba.resize(static_cast<size_t>(s.width) * s.height * 4);
  if (!s.rgba.empty()) glGetTexImage(texture->target, 0, GL_RGBA, GL_UNSIGNED_BYTE, s.rgba.data());
  return s;
}

void RestoreImage(const SavedImage& s) {
  if (!s.texture || s.texture->name == 0 || s.rgba.empty()) return;
  glBindTexture(s.texture->target, s.texture->name);
  glTexImage2D(s.texture->target, 0, s.internalFormat, s.width, s.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               s.rgba.data());
}

// What the water keeps from frame to frame (its ripple tables are caches keyed by the drops).
struct SavedWater {
  WaterSurface::Drop drops[WaterSurface::MaxDrops];
  int32_t dropCount;
  double time;
};

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// A side for the warm-up's small window, an eighth of `side`, a power of two exactly when `side`
// is one: llvmpipe makes its texture-sampling code per state and per power-of-two-ness of the
// texture's sides (the screen copies take the window's size), not per size.
int SmallSide(int side) {
  int small = side / 8 > 1 ? side / 8 : 1;
  if (PowerOfTwo(side)) {
    while (!PowerOfTwo(small)) --small;
  } else if (PowerOfTwo(small)) {
    ++small;
  }
  return small;
}

// The times drawn in each segment, with its T in force: its first frame, and in row 8 each
// window of the main loop's own overlays (the trail, the first dissolve, the two glows).
std::vector<double> WarmUpTimes(const ShowSegment& segment) {
  const double T = TimeUnit;
  if (segment.kind == SegmentKind::Row && segment.number == 8) return {0.0, 1.25 * T, 1.6 * T, 3 * T, 6.5 * T};
  return {0.0};
}

}  // namespace

void WarmUpRenderer() {
  if (!SpeedSwitch.rendererWarmUp) return;

  // Everything the frames may change, as it stands now.
  const RandomState random = SaveRandom();
  const SavedSettings settings = SaveSettings();
  const bool latch = CaptureLatch;
  const CullCameraRecord camera = CullCamera;
  const Light lightA = *LightA, lightB = *LightB;
  const int nextLight = NextLightIndex;
  const double sunVisibility = ColonnadeScene::SunVisibility, dolly = BeamChamberScene::DollyOffset;
  const double spinRate = GearMachineScene::SpinRate, spinStart = GearMachineScene::SpinStart;
  const uint8_t outroArmed = MeadowScene::OutroCaptureArmed, cutArmed = ColonnadeScene::CutCaptureArmed;
  const uint8_t echoPrimed = BeamChamberScene::EchoPrimed, trailPrimed = UndergroundScene::TrailPrimed;
  SavedWater water{};
  if (MeshWater00) {
    for (int i = 0; i < WaterSurface::MaxDrops; ++i) water.drops[i] = MeshWater00->drops[i];
    water.dropCount = MeshWater00->dropCount;
    water.time = MeshWater00->time;
  }
  // glPopAttrib(GL_FOG_BIT) leaves the fog coordinate's source as it finds it (Mesa 22.3), so
  // the beam chamber's set-up would hand its source to the open-air scenes' fog.
  GLint fogSource = GL_FRAGMENT_DEPTH_EXT;
  glGetIntegerv(GL_FOG_COORDINATE_SOURCE_EXT, &fogSource);
  // The bindings, set again at the end: putting the copies back binds them.
  GLint bound2D = 0, boundRectangle = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound2D);
  glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE_NV, &boundRectangle);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  GLint matrixMode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
    glMatrixMode(mode);
    glPushMatrix();
  }
  // The trail is made here, before anything the frames make, where the show would make it next
  // (after the preparation), so that its names are the show's; its slots stay as made.
  MakeMainFrameHistory();
  const uint32_t trailNextSlot = MainFrameHistory->nextSlot;
  std::vector<SavedImage> images;
  for (Texture* t : {ScreenCopyA, ScreenCopyB, Target512A, Target512B}) images.push_back(SaveImage(t));
  for (const auto& slot : MainFrameHistory->slot) images.push_back(SaveImage(slot.get()));

  // Drawn into a window an eighth as wide and as high: the same state meets the renderer, for
  // about 1/64 of the pixels.
  const double screenWidth = ScreenWidth, screenHeight = ScreenHeight;
  ScreenWidth = SmallSide(static_cast<int>(screenWidth));
  ScreenHeight = SmallSide(static_cast<int>(screenHeight));
  for (const ShowSegment& segment : ShowSegments) {
    PutSegmentInForce(segment);
    for (double t : WarmUpTimes(segment)) DrawSegmentFrame(segment, t);
    LeaveSegment(segment);
  }
  glFinish();
  ScreenWidth = screenWidth;
  ScreenHeight = screenHeight;

  // Back as it was.
  for (const SavedImage& image : images) RestoreImage(image);
  for (GLenum mode : {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW}) {
    glMatrixMode(mode);
    glPopMatrix();
  }
  glMatrixMode(static_cast<GLenum>(matrixMode));
  glPopClientAttrib();
  glPopAttrib();
  glFogi(GL_FOG_COORDINATE_SOURCE_EXT, fogSource);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound2D));
  glBindTexture(GL_TEXTURE_RECTANGLE_NV, static_cast<GLuint>(boundRectangle));
  if (MeshWater00) {
    for (int i = 0; i < WaterSurface::MaxDrops; ++i) MeshWater00->drops[i] = water.drops[i];
    MeshWater00->dropCount = water.dropCount;
    MeshWater00->time = water.time;
  }
  MainFrameHistory->nextSlot = trailNextSlot;
  GearMachineScene::SpinRate = spinRate;
  GearMachineScene::SpinStart = spinStart;
  BeamChamberScene::DollyOffset = dolly;
  ColonnadeScene::SunVisibility = sunVisibility;
  NextLightIndex = nextLight;
  *LightA = lightA;
  *LightB = lightB;
  CullCamera = camera;
  CaptureLatch = latch;
  MeadowScene::OutroCaptureArmed = outroArmed;
  ColonnadeScene::CutCaptureArmed = cutArmed;
  BeamChamberScene::EchoPrimed = echoPrimed;
  UndergroundScene::TrailPrimed = trailPrimed;
  RestoreSettings(settings);
  RestoreRandom(random);
}

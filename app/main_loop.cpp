#include "app/main_loop.h"

#include "app/music.h"
#include "app/scene.h"
#include "app/screenshot.h"
#include "app/show_host.h"
#include "app/show_segments.h"
#include "app/temp_files.h"
#include "app/window.h"
#include "assets/catalogue.h"
#include "assets/texture.h"
#include "base/gl.h"
#include "base/settings.h"
#include "render/frame_history.h"
#include "render/screen_effects.h"

FrameHistory* MainFrameHistory = nullptr;

namespace {

constexpr double FirstTimeUnit = 9.125;
constexpr double SecondTimeUnit = 5.625;
constexpr int SecondMusicRow = 7;  // the second music and the second T start with this row
constexpr int TrailRow = 8;        // the row whose overlays the main loop draws
constexpr int TrailSlots = 8;

int ScreenW() { return static_cast<int>(ScreenWidth); }
int ScreenH() { return static_cast<int>(ScreenHeight); }

const Scene& SceneOf(const ShowSegment& segment) {
  const int row = segment.kind == SegmentKind::Row ? segment.number : MontageTileRow(segment.number);
  return SceneTimeline[row - 1];
}

// Runs frames until the first one whose time reaches `duration`; that frame is still shown.
template <typename DrawFrame>
void RunFrames(double duration, DrawFrame drawFrame) {
  const uint64_t start = Host().ClockNow();
  double t;
  do {
    PumpOneMessage();
    t = Host().SecondsBetween(start, Host().ClockNow());
    drawFrame(t);
    TakeRequestedScreenshot();
    Host().Swap();
  } while (t < duration);
}

// Row 8's own overlays: the frame-history trail, the two cut dissolves and the soft glow.
void DrawRow8Overlays(double t) {
  const double T = TimeUnit;
  if (T < t && t < 1.5 * T) {
    MainFrameHistory->Capture();
    MainFrameHistory->Draw();
  }
  if (1.5 * T - 0.2 < t && t < 1.75 * T) {
    DissolveFromFrozen(1.5 * T - 0.2, 1.75 * T, t);
  } else if (2.5 * T - 0.2 < t && t < 2.75 * T) {
    DissolveFromFrozen(2.5 * T - 0.2, 2.75 * T, t);
  } else {
    ResetCaptureLatch();
  }
  if (2.5 * T < t && t < 6 * T) Glow(5, 0.005);
  else if (t > 6 * T) Glow(3, 0.002);
}

void UseMainRunSettings(int row) {
  TimeUnit = row >= SecondMusicRow ? SecondTimeUnit : FirstTimeUnit;
  InMainRun = 1;
  ViewportX = ViewportY = 0.0;
  ViewportWidth = ScreenWidth;
  ViewportHeight = ScreenHeight;
  glViewport(0, 0, ScreenW(), ScreenH());
}

// From the montage on: the second T, no main-run overlays, the half-size scene rectangle.
void UseMontageSettings() {
  TimeUnit = SecondTimeUnit;
  InMainRun = 0;
  ViewportWidth = ScreenWidth * 0.5;
  ViewportHeight = ScreenHeight * 0.5;
}

}  // namespace

void MakeMainFrameHistory() {
  if (!MainFrameHistory) MainFrameHistory = new FrameHistory(TrailSlots);
}

void PutSegmentInForce(const ShowSegment& segment) {
  switch (segment.kind) {
    case SegmentKind::Row:
      UseMainRunSettings(segment.number);
      SceneTimeline[segment.number - 1].Setup();
      break;
    case SegmentKind::MontageTile:
      UseMontageSettings();
      SceneOf(segment).Setup();
      break;
    case SegmentKind::Fade:
      UseMontageSettings();
      glViewport(0, 0, ScreenW(), ScreenH());
      CaptureScreen();  // the last montage picture, frozen
      break;
    case SegmentKind::EndScreen:
      UseMontageSettings();
      break;
  }
}

void EnterSegment(const ShowSegment& segment) {
  const bool row = segment.kind == SegmentKind::Row;
  if (row && segment.number == SecondMusicRow) StopMusic();
  if (row && segment.number == TrailRow) MakeMainFrameHistory();
  PutSegmentInForce(segment);
  if (row && segment.number == SecondMusicRow) PlayMusic("music01.mp3");
  Host().SegmentStarted(segment.name);
}

double SegmentDuration(const ShowSegment& segment) {
  switch (segment.kind) {
    case SegmentKind::Row:
      return SceneOf(segment).durationUnits * TimeUnit;
    case SegmentKind::MontageTile:
    case SegmentKind::Fade:
      return TimeUnit / 4;
    case SegmentKind::EndScreen:
      return TimeUnit;
  }
  return 0;
}

void DrawSegmentFrame(const ShowSegment& segment, double t) {
  switch (segment.kind) {
    case SegmentKind::Row:
      DrawTimelineFrame(segment.number, t);
      break;
    case SegmentKind::MontageTile:
      DrawMontageFrame(segment.number, t);
      break;
    case SegmentKind::Fade:
      DrawFadeFrame(t);
      break;
    case SegmentKind::EndScreen:
      DrawEndScreenFrame(t);
      break;
  }
}

void LeaveSegment(const ShowSegment& segment) {
  if (segment.kind == SegmentKind::Row || segment.kind == SegmentKind::MontageTile) SceneOf(segment).Teardown();
}

void DrawTimelineFrame(int row, double t) {
  SceneTimeline[row - 1].Render(t);
  if (row == TrailRow) DrawRow8Overlays(t);
}

void DrawMontageFrame(int k, double l) {
  const double u = TimeUnit / 4;
  const int w = ScreenW(), h = ScreenH();
  const Scene& scene = SceneTimeline[MontageTileRow(k) - 1];
  glViewport(0, 0, w, h);
  glClear(GL_COLOR_BUFFER_BIT);
  // The tile walks from the upper-left quarter (k = 0) to the lower-right one (k = 8).
  ViewportX = k * w * 0.0625;
  ViewportY = h * 0.5 - k * h * 0.0625;
  glViewport(static_cast<int>(ViewportX), static_cast<int>(ViewportY), static_cast<int>(w * 0.5),
             static_cast<int>(h * 0.5));
  scene.Render(scene.montageStartUnits * TimeUnit + l);
  glViewport(0, 0, w, h);
  // Every tile but the first dissolves in from the previous tile's last frame.
  if (l < 0.875 * u && k != 0) Crossfade(0.0, 0.875 * u, l);
  else ResetCaptureLatch();
  if (l > u - 0.2) CaptureOnce();
  if (k == 0 && l < 0.5 * u) {
    // The montage fades in from black while the glow's radius shrinks from 1/128 to 0.
    FadeGlow(2 * l / u, 5, (1 - 2 * l / u) * FadeGlowRadius);
  }
}

void DrawFadeFrame(double k) {
  glClear(GL_COLOR_BUFFER_BIT);
  AdditiveFlash(1.0, 1.0, 1.0);  // redraws the frozen picture
  const double j = 4 * k / TimeUnit;
  FadeGlow(1 - j, 5, j * FadeGlowRadius);
}

void DrawEndScreenFrame(double l) {
  const double T = TimeUnit;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(0, 0, -4, 0, 0, 0, 0, 1, 0);
  QV->Bind();
  glScaled(0.5, 0.5, 0.5);
  // The camera looks along +z, so the horizontal texture flip makes the logo read correctly.
  glBegin(GL_QUADS);
  glTexCoord2d(1, 0);
  glVertex3d(-3, -1, 0);
  glTexCoord2d(0, 0);
  glVertex3d(3, -1, 0);
  glTexCoord2d(0, 1);
  glVertex3d(3, 1, 0);
  glTexCoord2d(1, 1);
  glVertex3d(-3, 1, 0);
  glEnd();
  Brightness = l < T / 2 ? 2 * l / T : 1 - 2 * (l - T / 2) / T;  // 0 → 1 → 0
  Glow(3, 0.006);
}

void PlaySegment(const ShowSegment& segment) {
  EnterSegment(segment);
  RunFrames(SegmentDuration(segment), [&segment](double t) { DrawSegmentFrame(segment, t); });
  LeaveSegment(segment);
}

void PlayShow() {
  ViewportWidth = ScreenWidth;
  ViewportHeight = ScreenHeight;
  Host().SwitchDisplayMode(ScreenW(), ScreenH(), RefreshRate);
  Host().ShowWindow();
  MakeMainFrameHistory();
  // Warm-up: scene 2 drawn once at t = 0 and never shown.
  SceneTimeline[1].Setup();
  SceneTimeline[1].Render(0.0);
  SceneTimeline[1].Teardown();
  PlayMusic("music00.mp3");

  for (const ShowSegment& segment : ShowSegments) PlaySegment(segment);

  StopMusic();
  RemoveTempFiles();
  delete MainFrameHistory;
  MainFrameHistory = nullptr;
  Host().ShowEnded();
}

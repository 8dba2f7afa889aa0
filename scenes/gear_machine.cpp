// Scene 8, the gear machine and the greetings: inside a large room lined with riveted steel plates
// stands a machine of metal gears. A vertical main shaft with a bevel gear drives two horizontal
// shafts with spur gears and bevel pinions; on each side a planetary set of three satellites, a
// long shaft with a gear and an internal ring gear follow; above it hangs a gimbal of three nested
// rings studded with rivets. The machine stands still, spins up between 1.5 T and 2.5 T and then
// turns steadily. From 2.5 T six greetings glow one after another in the gimbal's plane, each for
// half a time unit, while the camera sways before them; the last shot looks down from just above
// the gimbal's centre, slowly turning. The main loop adds its own trail, dissolves and glow.
#include "scenes/gear_machine.h"

#include <GL/glu.h>

#include <cmath>

#include "assets/catalogue.h"
#include "assets/gear_shapes.h"
#include "assets/texture.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "render/light.h"
#include "render/outline_font.h"
#include "render/screen_effects.h"
#include "scenes/scenes.h"

namespace GearMachineScene {

namespace {

constexpr float EyeLampAttenuation = 0.005f;
constexpr double LookAheadSeconds = 0.0001;  // the first shots look along their own path
constexpr double LookDown = 0.25;            // the middle shots look at the axis, this far below the eye
constexpr double RivetStep = 0.39269908169872414;  // π/8: 16 rivets and studs round a ring
// The planetary sets: three satellites 120° apart from 210°, on a circle of 1.35 round the
// horizontal shafts' axis.
constexpr double SatelliteStep = 2.0943951023931953;
constexpr double FirstSatellite = 3.665191429188092;
constexpr double SatelliteOrbit = 1.35;
constexpr double PlanetSetX = 1.25;
// The gimbal's rings, outer to inner; the outer one's axle stubs are 7.25 long, the others' 0.25.
constexpr double GimbalRingSizes[3] = {1, 0.8, 0.65};

// The machine's pieces, built in Setup in this order and released in Teardown.
ShapeList* MainBevelGear = nullptr;
ShapeList* PinionBevelGear = nullptr;
ShapeList* DriveGear = nullptr;
ShapeList* PlanetGear = nullptr;
ShapeList* ShaftGear = nullptr;
ShapeList* OuterRingGear = nullptr;
ShapeList* GimbalRing = nullptr;
GLUquadric* MachineQuadric = nullptr;

void UpdateSpin(double t);
void PlaceCamera(double t);
void DrawGreeting(double t);
void DrawShafts(double theta);
void DrawHorizontalShaft(double x, double turn, double theta);
void DrawPlanetarySets(double theta);
void DrawLongShaftsAndRings(double theta);
void DrawGimbal(double theta);
void DrawGimbalRing(double s, double axleLength);
void DrawRoom();
void DrawFades(double t);

ShapeList* NewShape() { return new ShapeList(); }

// The machine's cylinders and spheres (gluCylinder, gluSphere), each distinct call compiled into
// a display list in Setup (with SpeedSwitch.gearQuadricsInLists) and called where the call stood.
// The vertices, normals and texture coordinates are the ones the quadric would send; the frame
// cost of sending them one call at a time is left out.
struct QuadricShape {
  bool sphere;
  double radius, height;  // height: cylinders only
  int slices, stacks;
  GLuint list;            // 0 when not compiled
};
constexpr int MaxQuadricShapes = 16;
QuadricShape QuadricShapes[MaxQuadricShapes];
int QuadricShapeCount = 0;

void SendQuadric(const QuadricShape& q) {
  if (q.sphere) gluSphere(MachineQuadric, q.radius, q.slices, q.stacks);
  else gluCylinder(MachineQuadric, q.radius, q.radius, q.height, q.slices, q.stacks);
}

void CompileQuadric(bool sphere, double radius, double height, int slices, int stacks) {
  if (QuadricShapeCount == MaxQuadricShapes) return;
  QuadricShape& q = QuadricShapes[QuadricShapeCount++];
  q = {sphere, radius, height, slices, stacks, glGenLists(1)};
  glNewList(q.list, GL_COMPILE);
  SendQuadric(q);
  glEndList();
}

// Draws the shape as gluCylinder / gluSphere would: from its list when one was compiled.
void DrawQuadric(bool sphere, double radius, double height, int slices, int stacks) {
  for (int i = 0; i < QuadricShapeCount; ++i) {
    const QuadricShape& q = QuadricShapes[i];
    if (q.sphere == sphere && q.radius == radius && q.height == height && q.slices == slices && q.stacks == stacks) {
      glCallList(q.list);
      return;
    }
  }
  SendQuadric({sphere, radius, height, slices, stacks, 0});
}

void Cylinder(double radius, double height, int slices, int stacks) {
  DrawQuadric(false, radius, height, slices, stacks);
}
void Sphere(double radius, int slices, int stacks) { DrawQuadric(true, radius, 0, slices, stacks); }

void ReleaseShape(ShapeList*& shape) {
  shape->Release();
  delete shape;
  shape = nullptr;
}

}  // namespace

double SpinRate = 1.0;
double SpinStart = 0.0;

const Greeting Greetings[GreetingCount] = {
    {0, 0.5, "greetZ", 1.3, 1, 1, 1, false},
    {0.5, 1, "YEV", 1.42, 1.45, 1.5, 1.5, true},
    {1, 1.5, "quenoth", 1.55, 1, 2, 1, true},
    {1.5, 2, "telmarind", 1.55, 0.8, 2, 1, true},
    {2, 2.5, "vospire", 1.5, 1, 2, 1, true},
    {2.5, 3, "OSKE", 1.65, 1.3, 1.3, 1.3, true},
};

double GearCamX(double t) {
  const double T = TimeUnit;
  if (t < 0.5 * T) return 0;
  if (t < T) return 0.739 * (t - 0.5 * T) - 6.88;
  if (t < 1.5 * T) return 8 * std::cos(t / 2);
  if (t < 2.5 * T) return 2 * std::sin(t / 2 + 2);
  if (t < 6 * T) return std::sin(t);
  return 0;
}

double GearCamY(double t) {
  const double T = TimeUnit;
  if (t < 0.5 * T) return 2;
  if (t < T) return 2.073 - 0.351 * (t - 0.5 * T);
  if (t < 1.5 * T) return 1;
  if (t < 2.5 * T) return 0.812;
  if (t < 6 * T) return 5;
  return 6;
}

double GearCamZ(double t) {
  const double T = TimeUnit;
  if (t < 0.5 * T) return t / 2 - 16;
  if (t < T) return 0.575 * (t - 0.5 * T) - 7.423;
  if (t < 1.5 * T) return 8 * std::sin(t / 2);
  if (t < 2.5 * T) return -10;
  if (t < 6 * T) return std::cos(t) - 8;
  return 0;
}

const Greeting* GreetingAt(double t) {
  const double T = TimeUnit, h = 2.5 * T;
  for (const Greeting& g : Greetings) {
    // The fifth window ends at 2 H and the sixth starts there: h + 2.5 T is exactly 2 h.
    if (h + g.fromUnits * T < t && t < h + g.toUnits * T) return &g;
  }
  return nullptr;
}

void Setup() {
  BeginLitScene(EyeLampAttenuation, GleamingSpecular);
  MainBevelGear = NewShape();
  MainBevelGear->BuildGear(1, 0.5, 0.7, 0.5, 32);
  PinionBevelGear = NewShape();
  PinionBevelGear->BuildGear(0.5, 0.25, 0.7, 0.25, 16);
  DriveGear = NewShape();
  DriveGear->BuildGear(1, 1, 0.8, 0.75, 32);
  PlanetGear = NewShape();
  PlanetGear->BuildGear(0.5, 0.5, 0.8, 0.25, 16);
  ShaftGear = NewShape();
  ShaftGear->BuildGear(0.75, 0.75, 0.8, 0.375, 24);
  OuterRingGear = NewShape();
  OuterRingGear->BuildRingGear(2.15, 2.15, 0.925, 0.5, 96);
  GimbalRing = NewShape();
  GimbalRing->BuildRing(1.075, 0.925, 0.5, 64);
  MachineQuadric = gluNewQuadric();
  gluQuadricTexture(MachineQuadric, GL_TRUE);
  QuadricShapeCount = 0;
  if (SpeedSwitch.gearQuadricsInLists) {
    for (double height : {8.0, 2.0, 1.25}) CompileQuadric(false, 0.1, height, 32, 32);
    for (double s : GimbalRingSizes) {
      CompileQuadric(false, 0.05, s == GimbalRingSizes[0] ? 7.25 : 0.25, 32, 32);
      CompileQuadric(true, 0.05 / s, 0, 12, 12);
      CompileQuadric(true, 0.025 / s, 0, 8, 8);
    }
  }
}

void Render(double t) {
  UpdateSpin(t);
  const double theta = (t - SpinStart) * SpinRate;
  PlaceCamera(t);

  Metal00->Bind();
  if (t > 2.5 * TimeUnit) {
    glPushMatrix();
    DrawGreeting(t);
    glPopMatrix();
  }
  DrawShafts(theta);
  DrawPlanetarySets(theta);
  DrawLongShaftsAndRings(theta);
  DrawGimbal(theta);
  DrawRoom();
  DrawFades(t);
}

void Teardown() {
  for (int i = 0; i < QuadricShapeCount; ++i) glDeleteLists(QuadricShapes[i].list, 1);
  QuadricShapeCount = 0;
  gluDeleteQuadric(MachineQuadric);
  MachineQuadric = nullptr;
  glDisable(GL_LIGHTING);
  ReleaseShape(MainBevelGear);
  ReleaseShape(PinionBevelGear);
  ReleaseShape(DriveGear);
  ReleaseShape(PlanetGear);
  ReleaseShape(ShaftGear);
  ReleaseShape(OuterRingGear);
  ReleaseShape(GimbalRing);
}

void ResetFlags() {
  SpinRate = 1.0;
  SpinStart = 0.0;
}

namespace {

// Still before 1.5 T; the rate grows as the root of the time since 1.5 T until 2.5 T; after that
// rate and start keep the values of the last earlier frame.
void UpdateSpin(double t) {
  const double T = TimeUnit;
  if (t < 1.5 * T) {
    SpinRate = 0;
    SpinStart = 0;
  } else if (t < 2.5 * T) {
    SpinRate = 0.5 * std::sqrt((t - 1.5 * T) / T);
    SpinStart = 1.5 * T;
  }
}

// The eye of the current shot, looking along its own path (first shots), at the machine's axis
// (middle shots) or down from above the gimbal, slowly turning (last shot); the lamp is at the eye.
void PlaceCamera(double t) {
  const double T = TimeUnit;
  const double ex = GearCamX(t), ey = GearCamY(t), ez = GearCamZ(t);
  double dx, dy, dz;
  if (t < T) {
    const double ahead = t + LookAheadSeconds;
    dx = GearCamX(ahead) - ex;
    dy = GearCamY(ahead) - ey;
    dz = GearCamZ(ahead) - ez;
  } else if (t < 6 * T) {
    dx = -ex;
    dy = -LookDown;
    dz = -ez;
  } else {
    dx = LookDown * std::sin(t / 2);
    dy = -1;
    dz = LookDown * std::cos(t / 2);
  }
  CullCamera = {ex, ey, ez, dx, dy, dz};
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glLoadIdentity();
  gluLookAt(ex, ey, ez, ex + dx, ey + dy, ez + dz, 0, 1, 0);
  LightA->setPosition(static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(ez));
}

// The greeting of the current window, glowing over everything behind it.
void DrawGreeting(double t) {
  const Greeting* g = GreetingAt(t);
  if (!g) return;
  glTranslated(g->x, GreetingBaselineY, 0);
  if (g->scaled) glScaled(g->scaleX, g->scaleY, g->scaleZ);
  DeepFont->drawGlow(g->text);
}

// The main shaft with its bevel gear, running down from y = −1, and the two horizontal shafts it
// drives at twice its speed.
void DrawShafts(double theta) {
  glPushMatrix();
  glTranslated(0, MainGearY, 0);
  glRotated(-90, 1, 0, 0);
  glRotated(80 * theta, 0, 0, 1);
  glPushMatrix();
  glScaled(1, 1, -1);
  Cylinder(0.1, 8, 32, 32);
  glPopMatrix();
  MainBevelGear->Call();
  glPopMatrix();

  DrawHorizontalShaft(0.75, -90, theta);
  DrawHorizontalShaft(-0.75, 90, theta);
}

// One horizontal shaft: its spur gear and two bevel pinions, one of them stretched along the shaft.
void DrawHorizontalShaft(double x, double turn, double theta) {
  glPushMatrix();
  glTranslated(x, DriveShaftY, 0);
  glRotated(turn, 0, 1, 0);
  glRotated(-160 * theta, 0, 0, 1);
  glPushMatrix();
  glScaled(1, 1, -0.5);
  Cylinder(0.1, 2, 32, 32);
  glTranslated(0, 0, 1);
  DriveGear->Call();
  glTranslated(0, 0, 0.65);
  glScaled(1, 1, 3);
  PinionBevelGear->Call();
  glPopMatrix();
  PinionBevelGear->Call();
  glPopMatrix();
}

// Three satellites each side, each on a short shaft carrying a second gear.
void DrawPlanetarySets(double theta) {
  Metal02->Bind();
  struct Side {
    double x;
    double angle;
  } sides[2] = {{-PlanetSetX, 320 * theta}, {PlanetSetX, 22.5 - 320 * theta}};
  for (const Side& side : sides) {
    for (int k = 0; k < 3; ++k) {
      const double a = k * SatelliteStep + FirstSatellite;
      glPushMatrix();
      glTranslated(side.x, SatelliteOrbit * std::sin(a) + DriveShaftY, SatelliteOrbit * std::cos(a));
      glPushMatrix();
      glRotated(90, 0, 1, 0);
      glRotated(side.angle, 0, 0, 1);
      Metal01->Bind();
      PlanetGear->Call();
      glPopMatrix();
      glPushMatrix();
      glTranslated(side.x, 0, 0);
      glRotated(90, 0, 1, 0);
      glRotated(side.angle, 0, 0, 1);
      Metal02->Bind();
      ShaftGear->Call();
      glPopMatrix();
      glRotated(90, 0, 1, 0);
      glRotated(side.angle, 0, 0, 1);
      glScaled(1, 1, -1);
      Cylinder(0.1, 1.25, 32, 32);
      glPopMatrix();
    }
  }
}

// The long shafts with their gears, and the two internal ring gears at x = ±2.5.
void DrawLongShaftsAndRings(double theta) {
  glPushMatrix();
  glTranslated(RingGearX, DriveShaftY, 0);
  glRotated(90, 0, 1, 0);
  glRotated(320 * theta + 7.5, 0, 0, 1);
  Metal02->Bind();
  ShaftGear->Call();
  Cylinder(0.1, 8, 32, 32);
  glPopMatrix();

  glPushMatrix();
  glTranslated(-RingGearX, DriveShaftY, 0);
  glRotated(-90, 0, 1, 0);
  glRotated(320 * theta - 15, 0, 0, 1);
  Metal02->Bind();
  ShaftGear->Call();
  Cylinder(0.1, 8, 32, 32);
  glPopMatrix();

  glPushMatrix();
  glTranslated(RingGearX, DriveShaftY, 0);
  glRotated(-90, 0, 1, 0);
  glRotated(80 * theta + 3.75, 0, 0, 1);
  OuterRingGear->Call();
  glPopMatrix();

  glPushMatrix();
  glTranslated(-RingGearX, DriveShaftY, 0);
  glRotated(90, 0, 1, 0);
  glRotated(80 * theta, 0, 0, 1);
  OuterRingGear->Call();
  glPopMatrix();
}

// Three nested rings, each turning inside the previous one about a further axis.
void DrawGimbal(double theta) {
  glPushMatrix();
  glTranslated(0, GimbalY, 0);
  glRotated(80 * theta, 1, 0, 0);
  DrawGimbalRing(GimbalRingSizes[0], 7.25);
  glRotated(80 * theta, 0, 1, 0);
  glRotated(90, 0, 0, 1);
  Metal01->Bind();
  DrawGimbalRing(GimbalRingSizes[1], 0.25);
  glRotated(80 * theta, 0, 1, 0);
  glRotated(90, 0, 0, 1);
  Metal00->Bind();
  DrawGimbalRing(GimbalRingSizes[2], 0.25);
  glPopMatrix();
}

// One ring of size s in the xy plane about the local z axis: rivets on both faces, studs round the
// rim and two axle stubs along ±x. Lengths are in the ring's frame, × 3s in the world, so rivets
// and studs keep their world size whatever s is.
void DrawGimbalRing(double s, double axleLength) {
  glPushMatrix();
  glScaled(3 * s, 3 * s, 3 * s);
  GimbalRing->Call();
  const double rivet = 0.05 / s;
  for (int i = 0; i < 16; ++i) {
    const double a = i * RivetStep;
    glPushMatrix();
    glTranslated(std::sin(a), std::cos(a), -0.25);
    Sphere(rivet, 12, 12);
    glTranslated(0, 0, 0.5);
    Sphere(rivet, 12, 12);
    glPopMatrix();
  }
  const double stud = 0.025 / s;
  for (int i = 0; i < 16; ++i) {
    const double a = i * RivetStep;
    glPushMatrix();
    glTranslated(1.1 * std::sin(a), 1.1 * std::cos(a), 0);
    Sphere(stud, 8, 8);
    glPopMatrix();
  }
  glPushMatrix();
  glTranslated(-1, 0, 0);
  glRotated(-90, 0, 1, 0);
  Cylinder(0.05, axleLength, 32, 32);
  glPopMatrix();
  glTranslated(1, 0, 0);
  glRotated(90, 0, 1, 0);
  Cylinder(0.05, axleLength, 32, 32);
  glPopMatrix();
}

// One textured quad with its normal, corners as (s, t, x, y, z).
void RoomFace(double nx, double ny, double nz, const double (&corners)[4][5]) {
  glBegin(GL_QUADS);
  glNormal3d(nx, ny, nz);
  for (const auto& c : corners) {
    glTexCoord2d(c[0], c[1]);
    glVertex3d(c[2], c[3], c[4]);
  }
  glEnd();
}

// The box room, every face turned inward; the wall at z = −16 repeats its plates twice as often.
void DrawRoom() {
  constexpr double e = RoomHalfSize;
  GreetsWalls00->Bind();
  glPushMatrix();
  glScaled(RoomScaleXZ, RoomScaleY, RoomScaleXZ);
  RoomFace(1, 0, 0, {{-1, -1, -e, -e, -e}, {1, -1, -e, e, -e}, {1, 1, -e, e, e}, {-1, 1, -e, -e, e}});
  RoomFace(-1, 0, 0, {{-1, -1, e, -e, -e}, {1, -1, e, e, -e}, {1, 1, e, e, e}, {-1, 1, e, -e, e}});
  RoomFace(0, 0, -1, {{-1, -1, -e, -e, e}, {1, -1, e, -e, e}, {1, 1, e, e, e}, {-1, 1, -e, e, e}});
  RoomFace(0, 0, 1, {{-2, -2, -e, -e, -e}, {2, -2, e, -e, -e}, {2, 2, e, e, -e}, {-2, 2, -e, e, -e}});
  RoomFace(0, 1, 0, {{-1, -1, -e, -e, -e}, {1, -1, e, -e, -e}, {1, 1, e, -e, e}, {-1, 1, -e, -e, e}});
  RoomFace(0, -1, 0, {{-1, -1, -e, e, -e}, {1, -1, e, e, -e}, {1, 1, e, e, e}, {-1, 1, -e, e, e}});
  glPopMatrix();
}

// The fade-in over the first half unit and the fade-out over the last, in every run of the scene.
void DrawFades(double t) {
  const double T = TimeUnit;
  if (t < 0.5 * T) {
    FadeGlow(2 * t / T, 5, (1 - 2 * t / T) * FadeGlowRadius);
  }
  if (t > 7.5 * T) {
    const double d = 2 * (t - 7.5 * T) / T;
    FadeGlow(1 - d, 5, d * FadeGlowRadius);
  }
}

}  // namespace

}  // namespace GearMachineScene

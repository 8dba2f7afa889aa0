// The sky and the sun of the two open-air scenes (meadow and colonnade), and the ways their
// frames are drawn for less with the same bytes.
//
// DrawSky paints a vertical colour gradient over the whole viewport and lays two drifting cloud
// domes over it; DrawSunFlare draws the sun as screen-space sprites: the disc, a rotating halo and
// a chain of flare discs sliding along the line through the screen centre as the view turns. Both
// keep no state; each scene passes its own look. No other scene uses them.
#pragma once
#include "base/gl.h"
#include "base/vec3.h"

// How one scene's sky looks.
struct SkyLook {
  double brightness;    // B: gradient (B, B, B) / (0.6 B, 0.6 B, B) / (0.3 B, 0.3 B, B); clouds B
  double firstRadius;   // radius of the first cloud dome
  double secondRadius;  // radius of the second, a little inside the first
  GLUquadric* quadric;  // the scene's quadric, made with texture coordinates on
};

// How one scene's sun and flare look. S and P are in the frame of the current model-view matrix:
// world for the meadow, eye-centred for the colonnade (it translates to the eye first).
struct SunFlareLook {
  Vec3 test;                      // S: compared with CullCamera's direction for the 45° test
  Vec3 point;                     // P: projected to find the sun on the screen
  double gain;                    // f: the flare's strength (the colonnade's fade)
  double visibility;              // v: how much of the sun is clear of obstacles, 0 … 1
  // Colonnade: the disc is drawn only where the stencil value is not 1 and in grey v·A; the
  // meadow's disc keeps the current colour (the white DrawSky left).
  bool stencilMaskedDisc;
};

// The open-air frames are drawn for less in two ways that leave every byte as it was: the clouds
// only where the sky shows, black flare discs without area (switches in base/speed_switches.h;
// tests/data/open_air_shortcuts_test.cpp draws the show's open-air stretches both ways and
// compares them).

// The stencil bits the sky uses while SpeedSwitch.cloudsOnlyWhereSkyShows: set where each
// dome passed the depth test, cleared by geometry drawn over it. Bit 0 is the colonnade's columns.
constexpr GLuint FarDomeBit = 2, NearDomeBit = 4;

// While it lives, geometry drawn passing the depth test clears the domes' stencil marks (all
// stencil state and enables are put back when it goes). Nothing when the shortcut is off.
class SkyCover {
 public:
  SkyCover();
  ~SkyCover();
  SkyCover(const SkyCover&) = delete;
  SkyCover& operator=(const SkyCover&) = delete;
};

// With SpeedSwitch.cloudsOnlyWhereSkyShows, after the geometry and before the flare, with the
// model-view matrix DrawSky had: the two cloud domes as DrawSky would have drawn them, only where
// their marks are left, so the sum on every pixel is the one of drawing them first. Keeps the
// bound texture, the colour and every enable; otherwise draws nothing.
void DrawCloudsWhereSkyShows(double t, const SkyLook& look);

// Paints the sky for scene time t with the middle gradient row at height h (a fraction of the
// viewport). Call it with the camera matrix loaded. Returns with the matrices as they were, fog
// on, blending off, depth test and 2D texturing on, the current colour (B, B, B).
void DrawSky(double t, double h, const SkyLook& look);

// Draws the sun and its flare after the scene's geometry. Draws nothing and changes no state when
// the sun lies more than 45° off the view direction. Otherwise leaves the model-view matrix at the
// identity, the blend function (GL_ONE, GL_ONE), Sun02 bound, the enable bits as they were and the
// current colour (f, f, f).
void DrawSunFlare(const SunFlareLook& look);

// The angle θ in radians between CullCamera's direction and the sun test vector (x, y, z):
// acos(D · S / (|D| |S|)).
double SunAngle(double x, double y, double z);

// The mesh kinds' draws on a real context: DrawCulled's view test, the vertex-array draw of each
// kind, and the fog-coordinate grid.
#include <gtest/gtest.h>

#include <cmath>

#include "assets/mesh_fog_grid.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/mesh_strip.h"
#include "assets/mesh_terrain.h"
#include "base/cull_camera.h"
#include "base/gl.h"
#include "base/gl_extensions.h"
#include "base/settings.h"
#include "tests/support/gl_fixture.h"

namespace {

constexpr double kDegree = 3.141592653589793 / 180;

struct Point {
  double x, y, z;
};

// Fills `mesh` with the given corners (as one primitive's indices, in order), all normals +z.
void Fill(MeshData& mesh, std::initializer_list<Point> corners, bool withNormals = true) {
  // Corners are numbered in the order given, so four corners in an empty mesh get indices 0 to 3.
  // Nothing is merged: a corner shared by two triangles has to be listed twice.
  for (const Point& p : corners) {
    mesh.indices.push_back(mesh.vertexCount++);
    mesh.positions.insert(mesh.positions.end(), {p.x, p.y, p.z});
    if (withNormals) mesh.normals.insert(mesh.normals.end(), {0, 0, 1});
    mesh.texCoords.insert(mesh.texCoords.end(), {0, 0});
  }
  mesh.indexCount = mesh.vertexCount;
}

// A camera at `eye` looking along +z, as the scenes set one.
const Point kEye = {1.5, -0.5, 2};

// Rebuilds both matrices from identity and leaves the model-view matrix selected, so a
// glTranslated that follows places an object in world space. Calling it after the translation
// would wipe that out. Looking along +z with y up puts world +x on the left of the screen.
void LookAlongZ() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, ScreenWidth / ScreenHeight, 0.1, 256);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(kEye.x, kEye.y, kEye.z, kEye.x, kEye.y, kEye.z + 1, 0, 1, 0);
}

// Looks that CullCamera may hold: the real one and others; the decisions must not change.
const CullCameraRecord kCameras[] = {
    {kEye.x, kEye.y, kEye.z, 0, 0, 1},
    {kEye.x, kEye.y, kEye.z, 0, 0, 17},                // not normalised
    {-4, 3, 10, 1, -0.5, -2},                          // somewhere else entirely
    {0, 0, 0, -0.3, 0.9, 0.1},                         // steep, but not parallel to up
};

// Moves the model origin to the eye plus `offset` and asks for the decision there. The eye
// position cancels out: an offset of (0, 0, 5) ends up at (0, 0, -5) in eye space, straight ahead.
bool DecisionAt(Point offset, bool coneTest) {
  LookAlongZ();
  glTranslated(kEye.x + offset.x, kEye.y + offset.y, kEye.z + offset.z);
  return OriginInCullView(coneTest ? ConeTest::On : ConeTest::Off);
}

}  // namespace

using MeshDrawTest = GlTest;

TEST_F(MeshDrawTest, CullingAheadAndBehind) {
  for (const CullCameraRecord& camera : kCameras) {
    CullCamera = camera;
    // The projection's near and far planes are at 0.1 and 256, so 0.05 and 300 show that depth
    // range plays no part in the decision.
    for (double k : {0.05, 1.0, 40.0, 300.0}) {  // also nearer than near and beyond far
      EXPECT_TRUE(DecisionAt({0, 0, k}, true)) << "ahead " << k;
      EXPECT_TRUE(DecisionAt({0, 0, k}, false)) << "ahead " << k;
      EXPECT_FALSE(DecisionAt({0, 0, -k}, true)) << "behind " << k;
      EXPECT_FALSE(DecisionAt({0, 0, -k}, false)) << "behind " << k;
    }
  }
}

TEST_F(MeshDrawTest, CullingConeAt44And46Degrees) {
  struct Case {
    double degrees;
    bool withCone, withoutCone;
  };
  // The cone's edge lies between 44° and 46° off the view axis. Without the cone the limit lies
  // between 89° and 91°, so whatever is in front of the eye passes.
  const Case cases[] = {{0, true, true}, {44, true, true}, {46, false, true},
                        {89, false, true}, {91, false, false}};
  for (const CullCameraRecord& camera : kCameras) {
    CullCamera = camera;
    for (const Case& c : cases) {
      const double a = c.degrees * kDegree;
      for (double distance : {2.0, 30.0}) {
        // At distance 2, 44° gives x = 1.39 and z = 1.44, while 46° swaps them. Two distances and
        // two directions show that the angle alone decides.
        const Point sideways = {distance * std::sin(a), 0, distance * std::cos(a)};
        const Point upwards = {0, distance * std::sin(a), distance * std::cos(a)};
        EXPECT_EQ(DecisionAt(sideways, true), c.withCone) << c.degrees << "° sideways";
        EXPECT_EQ(DecisionAt(sideways, false), c.withoutCone) << c.degrees << "° sideways";
        EXPECT_EQ(DecisionAt(upwards, true), c.withCone) << c.degrees << "° upwards";
        EXPECT_EQ(DecisionAt(upwards, false), c.withoutCone) << c.degrees << "° upwards";
      }
    }
  }
}

TEST_F(MeshDrawTest, DrawCulledDrawsOrSkipsTheWholeMesh) {
  // A prop whose origin sits off the view axis but whose quad covers the screen's centre, five
  // units ahead: the centre pixel shows whether DrawCulled drew it.
  struct Case {
    double degrees;
    bool coneTest, drawn;
  };
  const Case cases[] = {{44, true, true}, {46, true, false}, {46, false, true}, {180, false, false}};
  // This camera record is unrelated to the matrices LookAlongZ sets, so a decision based on it
  // would give wrong results here.
  CullCamera = kCameras[2];
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  for (const Case& c : cases) {
    const double a = c.degrees * kDegree;
    const Point origin = {8 * std::sin(a), 0, 8 * std::cos(a)};
    PropMesh prop;
    // Subtracting the origin undoes the translation made before drawing, so the quad stays 5 units
    // ahead whatever the angle. At 44° the origin's z is 5.75, the corner's is -0.75, and the sum
    // is 5.
    Fill(prop, {{-1 - origin.x, -1, 5 - origin.z},
                {1 - origin.x, -1, 5 - origin.z},
                {1 - origin.x, 1, 5 - origin.z},
                {-1 - origin.x, 1, 5 - origin.z}});
    ClearTo(0, 0, 0);
    LookAlongZ();
    glTranslated(kEye.x + origin.x, kEye.y + origin.y, kEye.z + origin.z);
    glColor3f(1, 1, 1);
    prop.DrawCulled(MeshNormals::Off, c.coneTest ? ConeTest::On : ConeTest::Off);
    EXPECT_EQ(ReadPixel(width / 2, height / 2)[0], c.drawn ? 255 : 0)
        << c.degrees << "° cone " << c.coneTest;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshDrawTest, EveryKindDrawsAndRestoresClientState) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const double vertexMarker[3] = {0, 0, 0};
  // The marker's address is what counts: each round compares it with GL_VERTEX_ARRAY_POINTER to
  // see that the draw put the caller's pointer back.
  glVertexPointer(3, GL_DOUBLE, 0, vertexMarker);  // must survive every draw

  StripMesh strip;
  Fill(strip, {{-0.5, -0.5, 0}, {-0.5, 0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}});
  RoomMesh room;
  Fill(room, {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}}, false);
  TerrainMesh terrain;
  Fill(terrain, {{-0.9, -0.9, 0}, {0.9, -0.9, 0}, {0, 0.9, 0}});
  FogGridMesh grid;
  Fill(grid, {{-0.9, -0.9, 0}, {0.9, -0.9, 0}, {0, 0.9, 0}});
  grid.fog.assign(3, 0.0);

  struct Case {
    const char* kind;
    // The pointer is untyped so that one table can hold every kind; each lambda must cast back to
    // the type of the mesh in its own row.
    void (*draw)(const void*);
    const void* mesh;
  };
  const Case cases[] = {
      {"StripMesh", [](const void* m) { static_cast<const StripMesh*>(m)->Draw(); }, &strip},
      {"RoomMesh", [](const void* m) { static_cast<const RoomMesh*>(m)->Draw(); }, &room},
      {"TerrainMesh", [](const void* m) { static_cast<const TerrainMesh*>(m)->Draw(MeshNormals::Off); }, &terrain},
      {"TerrainMesh+normals", [](const void* m) { static_cast<const TerrainMesh*>(m)->Draw(MeshNormals::On); }, &terrain},
      {"FogGridMesh", [](const void* m) { static_cast<const FogGridMesh*>(m)->Draw(); }, &grid},
  };
  for (const Case& c : cases) {
    ClearTo(0, 0, 0);
    glColor3f(0, 1, 0);
    c.draw(c.mesh);
    EXPECT_EQ(ReadPixel(width / 2, height / 2)[1], 255) << c.kind;
    // This pixel is next to a corner of the window, outside all the shapes, so it must keep the
    // clear colour.
    EXPECT_EQ(ReadPixel(2, height - 3)[1], 0) << c.kind;
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY)) << c.kind;
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY)) << c.kind;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY)) << c.kind;
    EXPECT_FALSE(glIsEnabled(GL_FOG_COORDINATE_ARRAY_EXT)) << c.kind;
    void* pointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(pointer, vertexMarker) << c.kind;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.kind;
  }

  // An empty mesh (what a bad file leaves) draws nothing.
  StripMesh empty;
  // Green is still the current colour, so anything drawn by mistake at the centre would show in
  // the channel read below.
  ClearTo(0, 0, 0);
  empty.Draw();
  PropMesh emptyProp;
  emptyProp.DrawCulled(MeshNormals::On, ConeTest::Off);
  EXPECT_EQ(ReadPixel(width / 2, height / 2)[1], 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshDrawTest, FogGridDrawsItsFogCoordinatesAsDarkness) {
  // The entry point has to be looked up at run time in a live context; without it the fog array
  // cannot be set, so the test stops at the assertion.
  if (!FogCoordPointer) LoadExtensionEntryPoints();
  ASSERT_NE(FogCoordPointer, nullptr);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The beam chamber's fog: linear, black, from 0 to 1, driven by the coordinates.
  const GLfloat black[4] = {0, 0, 0, 1};
  // Linear fog from 0 to 1 keeps 1 - c of the colour for fog coordinate c, and black adds nothing:
  // white at 0.75 comes out as 255 × 0.25, about 64.
  glEnable(GL_FOG);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glFogf(GL_FOG_START, 0);
  glFogf(GL_FOG_END, 1);
  glFogfv(GL_FOG_COLOR, black);
  glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_FOG_COORDINATE_EXT);

  FogGridMesh grid;
  Fill(grid, {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  grid.fog.assign(grid.vertexCount, 0.0);
  for (double darkness : {0.0, 0.5, 0.75}) {
    for (double& f : grid.fog) f = darkness;
    // The background has no red, so the red read at the centre can come only from the grid.
    ClearTo(0, 0, 1);
    glColor3f(1, 1, 1);
    grid.Draw();
    EXPECT_NEAR(ReadPixel(width / 2, height / 2)[0], 255 * (1 - darkness), 2) << darkness;
  }
  // Fog coordinates replace depth only while this source is selected, so OpenGL's default is put
  // back along with switching fog off.
  glDisable(GL_FOG);
  glFogi(GL_FOG_COORDINATE_SOURCE_EXT, GL_FRAGMENT_DEPTH_EXT);
}

// The 54 meshes in the built show's data.gm: the archive holds exactly them under "data", each
// loads with the show's loader for its kind, and each fits the place its scene gives it: boxes
// where the scenes fix an extent, feet of posts and columns on a tread or floor, tops under a
// ceiling, handrails resting on their posts. The forge makes the same bytes every time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/mesh_fog_grid.h"
#include "assets/mesh_kinds_table.h"
#include "assets/mesh_prop.h"
#include "assets/mesh_room.h"
#include "assets/mesh_strip.h"
#include "assets/mesh_terrain.h"
#include "base/settings.h"
#include "platform/archive.h"
#include "render/water_surface.h"
#include "scenes/beam_chamber.h"
#include "scenes/colonnade.h"
#include "scenes/entrance.h"
#include "scenes/mirror_hall.h"
#include "scenes/stair_hall.h"
#include "scenes/underground.h"
#include "scenes/water_temple.h"
#include "tests/support/temp_dir.h"
#include "tools/common/whole_file.h"
#include "tools/forge/meshes/table.h"

namespace fs = std::filesystem;

namespace {

const fs::path kArchive = fs::path(THARNOVELLE_SHOW_DIR) / "data.gm";

struct P {
  double x = 0, y = 0, z = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P operator*(P a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(P a, P b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(P a) { return std::sqrt(Dot(a, a)); }

struct Box {
  P min, max;
};

P Vertex(const MeshData& m, uint32_t i) { return {m.positions[3 * i], m.positions[3 * i + 1], m.positions[3 * i + 2]}; }

Box BoundsOf(const MeshData& m) {
  Box box{Vertex(m, 0), Vertex(m, 0)};
  for (uint32_t i = 0; i < m.vertexCount; ++i) {
    const P p = Vertex(m, i);
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  return box;
}

// The polygons the kind draws: strip quads (a0 a1 b1 b0), quads, or triangles.
std::vector<std::vector<uint32_t>> Faces(const MeshData& m, MeshKind kind) {
  std::vector<std::vector<uint32_t>> faces;
  const unsigned group = MeshKindIndexGroup(kind);
  if (group == 0) {
    for (size_t q = 0; q + 3 < m.indices.size(); q += 2)
      faces.push_back({m.indices[q], m.indices[q + 1], m.indices[q + 3], m.indices[q + 2]});
  } else {
    for (size_t q = 0; q + group <= m.indices.size(); q += group)
      faces.emplace_back(m.indices.begin() + q, m.indices.begin() + q + group);
  }
  return faces;
}

// Newell's normal: its length is twice the polygon's area.
P FaceNormal(const MeshData& m, const std::vector<uint32_t>& face) {
  P n;
  for (size_t k = 0; k < face.size(); ++k) {
    const P a = Vertex(m, face[k]), b = Vertex(m, face[(k + 1) % face.size()]);
    n = n + P{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return n;
}

bool LoadAs(MeshKind kind, const std::string& fileName, MeshData* out) {
  const auto take = [&](auto& mesh) {
    if (!mesh.Load(fileName.c_str())) return false;
    *out = static_cast<const MeshData&>(mesh);
    return true;
  };
  switch (kind) {
    case MeshKind::Strip: { StripMesh m; return take(m); }
    case MeshKind::Prop: { PropMesh m; return take(m); }
    case MeshKind::Room: { RoomMesh m; return take(m); }
    case MeshKind::Terrain: { TerrainMesh m; return take(m); }
    case MeshKind::FogGrid: { FogGridMesh m; return take(m); }
    case MeshKind::Water: { WaterSurface m; return take(m); }
  }
  return false;
}

class ShowMeshes : public testing::Test {
 protected:
  // Unpacks the show's archive once, with the show's own extraction, and loads every mesh.
  static void SetUpTestSuite() {
    scratch = new TempDir;
    const int dirfd = open(scratch->path().c_str(), O_RDONLY | O_DIRECTORY);
    std::vector<platform::CreatedEntry> created;
    report = platform::ExtractArchive(kArchive.c_str(), dirfd, {}, &created);
    close(dirfd);
    SetMeshDirectory((scratch->path() / "data").string());
    for (size_t i = 0; i < kMeshKindTableSize; ++i) {
      const MeshKindEntry& entry = kMeshKindTable[i];
      MeshData mesh;
      if (LoadAs(entry.kind, std::string(entry.name) + ".gm", &mesh)) loaded[entry.name] = mesh;
    }
    SetMeshDirectory("data/");
  }
  static void TearDownTestSuite() {
    loaded.clear();
    delete scratch;
    scratch = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kArchive)) << kArchive << " is missing: build the show first";
    ASSERT_TRUE(report.closedCleanly) << report.problem;
  }

  static const MeshData& Mesh(const std::string& name) {
    static const MeshData empty;
    const auto it = loaded.find(name);
    return it == loaded.end() ? empty : it->second;
  }
  static Box BoxOf(const std::string& name) { return Mesh(name).vertexCount ? BoundsOf(Mesh(name)) : Box{}; }

  static TempDir* scratch;
  static platform::ExtractionReport report;
  static std::map<std::string, MeshData> loaded;
};

TempDir* ShowMeshes::scratch = nullptr;
platform::ExtractionReport ShowMeshes::report;
std::map<std::string, MeshData> ShowMeshes::loaded;

// ---- The archive ----

TEST_F(ShowMeshes, ArchiveHoldsExactlyTheMeshFilesUnderData) {
  std::vector<platform::ArchiveEntryInfo> entries;
  std::string problem;
  ASSERT_TRUE(platform::ListArchive(kArchive.c_str(), &entries, &problem)) << problem;
  std::set<std::string> files, folders;
  for (const platform::ArchiveEntryInfo& entry : entries) {
    if (entry.kind == platform::ArchiveEntryKind::Folder)
      folders.insert(entry.name);
    else
      files.insert(entry.name);
  }
  std::set<std::string> expected;
  for (size_t i = 0; i < kMeshKindTableSize; ++i) expected.insert(std::string("data/") + kMeshKindTable[i].name + ".gm");
  EXPECT_EQ(expected.size(), 54u);
  EXPECT_EQ(files, expected);
  for (const std::string& folder : folders) EXPECT_TRUE(folder == "data" || folder == "data/") << folder;
}

TEST_F(ShowMeshes, UnpackedFilesAreWhatTheForgeMakesNowAndTwiceTheSame) {
  std::vector<MeshFile> first, second;
  std::string error;
  ASSERT_TRUE(ForgeMeshFiles(&first, &error)) << error;
  ASSERT_TRUE(ForgeMeshFiles(&second, &error)) << error;
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    SCOPED_TRACE(first[i].fileName);
    EXPECT_EQ(first[i].fileName, second[i].fileName);
    EXPECT_TRUE(first[i].bytes == second[i].bytes);
    EXPECT_TRUE(first[i].bytes == WholeFileBytes(scratch->path() / "data" / first[i].fileName));
  }
}

TEST_F(ShowMeshes, RecipesAreTheKindTableInNameOrder) {
  std::set<std::string> table, recipes;
  for (size_t i = 0; i < kMeshKindTableSize; ++i) table.insert(kMeshKindTable[i].name);
  std::string previous;
  for (const MeshRecipe& recipe : MeshRecipes()) {
    EXPECT_LT(previous, recipe.name);
    previous = recipe.name;
    recipes.insert(recipe.name);
  }
  EXPECT_EQ(recipes, table);
}

// ---- Every mesh as the show loads it ----

TEST_F(ShowMeshes, EveryMeshLoadsWithItsKindIntoWholePrimitives) {
  for (size_t i = 0; i < kMeshKindTableSize; ++i) {
    const MeshKindEntry& entry = kMeshKindTable[i];
    SCOPED_TRACE(entry.name);
    const MeshData& m = Mesh(entry.name);
    ASSERT_GT(m.vertexCount, 0u) << "did not load as a " << MeshKindName(entry.kind);
    const unsigned group = MeshKindIndexGroup(entry.kind);
    EXPECT_EQ(m.indexCount % (group == 0 ? 2 : group), 0u);
    EXPECT_GE(m.indexCount, group == 0 ? 4u : group);
    EXPECT_EQ(m.normals.empty(), entry.kind == MeshKind::Room);
    for (double value : m.positions) ASSERT_TRUE(std::isfinite(value));
    for (double value : m.texCoords) ASSERT_TRUE(std::isfinite(value));
  }
}

// Where a file has normals they are unit length and agree with the winding, so back-face
// culling, two-sided checks and lighting all see the same front.
TEST_F(ShowMeshes, NormalsAreUnitAndFacesAreWoundToMatch) {
  for (size_t i = 0; i < kMeshKindTableSize; ++i) {
    const MeshKindEntry& entry = kMeshKindTable[i];
    if (entry.kind == MeshKind::Room) continue;
    SCOPED_TRACE(entry.name);
    const MeshData& m = Mesh(entry.name);
    for (uint32_t v = 0; v < m.vertexCount; ++v)
      ASSERT_NEAR(Norm({m.normals[3 * v], m.normals[3 * v + 1], m.normals[3 * v + 2]}), 1.0, 1e-6) << "vertex " << v;
    int against = 0;
    for (const auto& face : Faces(m, entry.kind)) {
      const P n = FaceNormal(m, face);
      if (Norm(n) < 1e-9) continue;  // the strips' joins and the poles' corners have no area
      P mean;
      for (uint32_t v : face) mean = mean + P{m.normals[3 * v], m.normals[3 * v + 1], m.normals[3 * v + 2]};
      if (Dot(n, mean) <= 0) ++against;
    }
    EXPECT_EQ(against, 0);
  }
}

// Rooms face inwards: each quad is flat and wound towards the side the scene's one normal gives.
struct RoomFacing {
  const char* mesh;
  P normal;  // what the scene passes to glNormal3d before drawing it
};

const RoomFacing kRoomFacings[] = {
    {"EntryFlor00", {0, 1, 0}},      {"EntryRoof00", {0, -1, 0}},     {"EntryFWalls00", {0, 0, -1}},
    {"EntryLWalls00", {1, 0, 0}},    {"EntryRWalls00", {-1, 0, 0}},   {"EntryDStairs00", {0, 1, 0}},
    {"EntryFStairs00", {0, 0, -1}},  {"HallFlor00", {0, 1, 0}},       {"HallRoof00", {0, -1, 0}},
    {"LargeFlor00", {0, 1, 0}},      {"LargeRoof00", {0, -1, 0}},     {"LargeFWalls00", {0, 0, -1}},
    {"LargeBWalls00", {0, 0, 1}},    {"LargeLWalls00", {1, 0, 0}},    {"LargeRWalls00", {-1, 0, 0}},
    {"LargeDStairs00", {0, 1, 0}},   {"LargeFStairs00", {0, 0, -1}},  {"LargeLStairs00", {1, 0, 0}},
    {"LargeRStairs00", {-1, 0, 0}},  {"UnderFlor00", {0, 1, 0}},      {"UnderRoof00", {0, -1, 0}},
    {"UnderFWalls00", {0, 0, -1}},   {"UnderBWalls00", {0, 0, 1}},    {"UnderLWalls00", {1, 0, 0}},
    {"UnderRWalls00", {-1, 0, 0}},
};

TEST_F(ShowMeshes, RoomQuadsFaceTheWayTheirSceneLightsThem) {
  for (const RoomFacing& room : kRoomFacings) {
    SCOPED_TRACE(room.mesh);
    const MeshData& m = Mesh(room.mesh);
    ASSERT_GT(m.vertexCount, 0u);
    for (const auto& face : Faces(m, MeshKind::Room)) {
      const P n = FaceNormal(m, face);
      ASSERT_GT(Dot(n, room.normal), 0.999 * Norm(n)) << "quad at index " << face[0];
    }
  }
}

// Rooms tile their pictures at one repeat per one or two units: stone blocks the size of stone
// blocks, not stretched over a whole wall nor shrunk to gravel.
TEST_F(ShowMeshes, RoomTexturesRepeatAboutOncePerUnitOrTwo) {
  for (size_t i = 0; i < kMeshKindTableSize; ++i) {
    const MeshKindEntry& entry = kMeshKindTable[i];
    if (entry.kind != MeshKind::Room) continue;
    SCOPED_TRACE(entry.name);
    const MeshData& m = Mesh(entry.name);
    for (const auto& face : Faces(m, MeshKind::Room)) {
      double most = 0;
      for (size_t k = 0; k < 4; ++k) {
        const uint32_t a = face[k], b = face[(k + 1) % 4];
        const double length = Norm(Vertex(m, a) - Vertex(m, b));
        if (length < 1e-9) continue;
        const double repeats = std::hypot(m.texCoords[2 * a] - m.texCoords[2 * b], m.texCoords[2 * a + 1] - m.texCoords[2 * b + 1]);
        ASSERT_LE(repeats / length, 1.1) << "quad at index " << face[0];
        most = std::max(most, repeats / length);
      }
      ASSERT_GE(most, 0.4) << "quad at index " << face[0];
    }
  }
}

// ---- Landmarks: extents the scenes' transforms fix ----

struct Landmark {
  const char* mesh;
  Box expected;
  P tolerance;  // per axis; loose where the scenes only bound an extent
  const char* why;
};

constexpr double kHall = StairHallScene::HallHalfSize, kHallTop = StairHallScene::HallHeight;
constexpr double kUnderFloor = UndergroundScene::DoorwayBottom;  // the doorway's sill is the floor
// Where the low passage beyond the gate is cut off: past the far plane (256 ahead) from wherever
// the eye is, so that it runs on into the dark (UndergroundPassageRunsPastTheFarPlane).
constexpr double kUnderFarEnd = 320;

const Landmark kLandmarks[] = {
    {"Column01", {{-0.15, -0.5, -0.15}, {0.15, 0.5, 0.15}}, {0.1, 0.002, 0.1},
     "fills the mirror hall from floor 0 to ceiling 1 when drawn at y = 0.5; columns 1 apart"},
    {"Column00", {{-0.34, -1.0645, -0.34}, {0.34, 1.0, 0.34}}, {0.03, 0.002, 0.03},
     "× 1.9375 at y = 4.0625 stands on the entrance landing (2) under the roof (6), clear of the wall at x = ±4"},
    {"Cylinder00", {{-0.1, -0.5, -0.1}, {0.1, 0.5, 0.1}}, {0.03, 0.002, 0.03},
     "posts of height 1 centred half a unit above their tread, within the flight's edge"},
    {"Cylinder01", {{-0.05, -2.6, -0.05}, {0.05, 2.3, 0.05}}, {0.03, 0.06, 0.03},
     "reaches the lowest and highest posts of both staircases"},
    {"Cylinder02", {{-0.035, -1, -0.035}, {0.035, 1, 0.035}}, {0.02, 0.002, 0.02}, "spans the 2-wide doorway"},
    {"Bath00", {{-1.1, -1, -1.1}, {1.1, 1, 1.1}}, {0.1, 0.002, 0.1},
     "× 0.06 at y = −0.44: from the floor disc (−0.5) to a rim above the water (−0.4)"},
    {"Step00", {{-1.45, -0.05, -1.45}, {1.45, 0.05, 1.45}}, {0.15, 0.002, 0.15},
     "at ±0.55: between the discs (±0.5) and the outer floor and ceiling (±0.6)"},
    {"Water00", {{-0.45, 0, -0.45}, {0.45, 0, 0.45}}, {0.03, 1e-9, 0.03}, "just past the basin's inner radius 0.425"},
    {"Grid02", {{-48, -0.5, -48}, {48, -0.5, 48}}, {30, 1e-9, 30}, "floor of the beam chamber"},
    {"Grid03", {{-48, 0.5, -48}, {48, 0.5, 48}}, {30, 1e-9, 30}, "ceiling of the beam chamber"},
    {"Grid01", {{-16, 0, -16}, {16, 0, 16}}, {4, 1e-9, 4}, "flat, centred; Reshape gives the heights"},
    {"Picture00", {{-1.2, -1.2, -0.08}, {1.2, 1.2, 0.07}}, {0.15, 0.15, 0.02},
     "round the quad ±1, its back against the wall 0.05 / 0.7 behind the picture, under the roof"},
    {"HallFlor00", {{-3, 0, -17}, {3, 0, 16}}, {0.5, 1e-9, 1}, "floor at 0 beyond the eye's sway of ±2"},
    {"HallRoof00", {{-3, 1, -17}, {3, 1, 16}}, {0.5, 1e-9, 1}, "ceiling at 1"},
    {"EntryFlor00", {{-4, 0, -23.2}, {4, 2, 40}}, {0.5, 1e-9, 4},
     "from the entrance doors; the upper floor at 2, its passage running far past the walk's end (9.8)"},
    {"EntryRoof00", {{-4, 2, -23.2}, {4, 6, 40}}, {0.5, 1e-9, 4}, "gallery 2 high, hall 6 high"},
    {"EntryDStairs00", {{-4, 0.125, 0}, {4, 2, 6.125}}, {0.5, 1e-9, 0.2}, "treads up to the landing at 2, to the upper wall"},
    {"LargeFlor00", {{-kHall, 0, -kHall}, {kHall, 0, kHall}}, {1e-9, 1e-9, 1e-9}, "walls at ±8"},
    {"LargeRoof00", {{-kHall, kHallTop, -kHall}, {kHall, kHallTop, kHall}}, {1e-9, 1e-9, 1e-9},
     "ceiling at 4, the centre columns' top"},
    {"LargeFWalls00", {{-kHall, 0, StairHallScene::FrontWallZ}, {kHall, kHallTop, StairHallScene::FrontWallZ}},
     {1e-9, 1e-9, 1e-9}, "front wall at z = 8 behind the doors at 7.95"},
    {"LargeBWalls00", {{-kHall, 0, -kHall}, {kHall, kHallTop, -kHall}}, {1e-9, 1e-9, 1e-9}, "back wall"},
    {"LargeLWalls00", {{-kHall, 0, -kHall}, {-kHall, kHallTop, kHall}}, {1e-9, 1e-9, 1e-9}, "left wall"},
    {"LargeRWalls00", {{kHall, 0, -kHall}, {kHall, kHallTop, kHall}}, {1e-9, 1e-9, 1e-9}, "right wall"},
    {"LargeDStairs00", {{-kHall, 0.125, 2}, {6, StairHallScene::DoorwayBottom, kHall}}, {0.2, 1e-9, 0.2},
     "from z = 2 up to the doorways' sill at 2, the gallery to the wall"},
    {"UnderFlor00", {{-3, kUnderFloor, -8}, {3, kUnderFloor, kUnderFarEnd}}, {0.5, 1e-9, 1e-9},
     "floor at −6, on past the far plane seen from the run's end (z ≈ 47.2)"},
    {"UnderRoof00", {{-3, UndergroundScene::DoorwayTop, -8}, {3, 6, kUnderFarEnd}}, {0.5, 1e-9, 1e-9},
     "above the first shot at y = 3; the low passage as high as the doorway"},
    {"UnderLWalls00", {{-3, kUnderFloor, -8}, {-1, 6, kUnderFarEnd}}, {1e-9, 1e-9, 1e-9},
     "the vault's side, the low passage's side on into the dark, the doorway's jamb at x = −1"},
    {"UnderRWalls00", {{1, kUnderFloor, -8}, {3, 6, kUnderFarEnd}}, {1e-9, 1e-9, 1e-9}, "the same on the right"},
    {"UnderFWalls00", {{-3, kUnderFloor, UndergroundScene::EndWallZ}, {3, 6, UndergroundScene::EndWallZ}},
     {1e-9, 1e-9, 1e-9},
     "only the end wall at 24 round the doorway: the stencil cuts the doorway's outline out of it"},
    {"BalconWalls00", {{-2, -2.2, -5.5}, {2, -0.25, 8.5}}, {0.5, 0.3, 1},
     "under the avenue, below the eye (−0.125), down past the lowest grass (−1.81)"},
    {"Intro00", {{-20, -0.6, -20}, {20, 0.6, 20}}, {4, 0.002, 4}, "reaches past the first shot at z = −16"},
};

// The scene cuts the doorway's outline out of the end-wall mesh with the stencil, so an end to the
// passage beyond the gate must not be there (it showed as a box of the clear colour); the passage
// runs on past the far plane from the eye's last place on the run, 256 ahead of z ≈ 47.2.
TEST_F(ShowMeshes, UndergroundPassageRunsPastTheFarPlane) {
  constexpr double kFarPlane = 256, kSceneUnits = 3, kTimeUnit = 9.125;
  const double savedTimeUnit = TimeUnit;
  TimeUnit = kTimeUnit;
  const double lastEyeZ = UndergroundScene::PathZ(kSceneUnits * kTimeUnit);
  TimeUnit = savedTimeUnit;
  EXPECT_GT(kUnderFarEnd, lastEyeZ + kFarPlane);
  for (const char* mesh : {"UnderFlor00", "UnderRoof00", "UnderLWalls00", "UnderRWalls00"})
    EXPECT_NEAR(BoxOf(mesh).max.z, kUnderFarEnd, 1e-9) << mesh;
  EXPECT_NEAR(BoxOf("UnderFWalls00").max.z, UndergroundScene::EndWallZ, 1e-9);
}

TEST_F(ShowMeshes, BoxesFitThePlacesTheScenesGiveThem) {
  for (const Landmark& landmark : kLandmarks) {
    SCOPED_TRACE(std::string(landmark.mesh) + ": " + landmark.why);
    ASSERT_GT(Mesh(landmark.mesh).vertexCount, 0u);
    const Box box = BoxOf(landmark.mesh);
    const P t = landmark.tolerance;
    EXPECT_NEAR(box.min.x, landmark.expected.min.x, t.x);
    EXPECT_NEAR(box.min.y, landmark.expected.min.y, t.y);
    EXPECT_NEAR(box.min.z, landmark.expected.min.z, t.z);
    EXPECT_NEAR(box.max.x, landmark.expected.max.x, t.x);
    EXPECT_NEAR(box.max.y, landmark.expected.max.y, t.y);
    EXPECT_NEAR(box.max.z, landmark.expected.max.z, t.z);
  }
}

// ---- Feet on floors, tops under ceilings ----

// The heights of the mesh's horizontal faces over (x, z): triangles and quads alike, convex, with
// a little slack at the edges.
std::vector<double> HorizontalFacesOver(const MeshData& m, MeshKind kind, double x, double z) {
  constexpr double kFlat = 1e-9, kEdge = 1e-9;
  std::vector<double> heights;
  for (const auto& face : Faces(m, kind)) {
    const double y = Vertex(m, face[0]).y;
    bool flat = true;
    for (uint32_t v : face) flat = flat && std::abs(Vertex(m, v).y - y) <= kFlat;
    if (!flat || Norm(FaceNormal(m, face)) < 1e-12) continue;
    int sign = 0;
    bool inside = true;
    for (size_t k = 0; k < face.size() && inside; ++k) {
      const P a = Vertex(m, face[k]), b = Vertex(m, face[(k + 1) % face.size()]);
      if (Norm(b - a) < 1e-12) continue;
      const double side = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
      if (std::abs(side) <= kEdge) continue;
      const int s = side > 0 ? 1 : -1;
      if (sign == 0) sign = s;
      inside = s == sign;
    }
    if (inside) heights.push_back(y);
  }
  return heights;
}

bool HorizontalFaceAt(const MeshData& m, MeshKind kind, P point) {
  for (double y : HorizontalFacesOver(m, kind, point.x, point.z))
    if (std::abs(y - point.y) <= 1e-6) return true;
  return false;
}

struct Footing {
  std::string what;
  std::string support;  // the mesh that must carry it
  MeshKind supportKind;
  P at;                 // centre of the foot (or top)
  double radius;        // the footprint's reach in x and z
  bool fourSides = false;  // the support is drawn four times, turned by quarters about y
};

// All five points of the footprint (centre and ±radius in x and z) rest on the support.
void ExpectSupported(const MeshData& support, const Footing& f) {
  SCOPED_TRACE(f.what + " on " + f.support);
  ASSERT_GT(support.vertexCount, 0u);
  const P offsets[5] = {{0, 0, 0}, {f.radius, 0, 0}, {-f.radius, 0, 0}, {0, 0, f.radius}, {0, 0, -f.radius}};
  for (const P& d : offsets) {
    P p = f.at + d;
    bool carried = HorizontalFaceAt(support, f.supportKind, p);
    for (int turn = 1; turn < 4 && f.fourSides && !carried; ++turn) {
      p = {-p.z, p.y, p.x};  // the point in the frame of the next quarter's copy
      carried = HorizontalFaceAt(support, f.supportKind, p);
    }
    EXPECT_TRUE(carried) << "nothing at (" << f.at.x + d.x << ", " << f.at.y << ", " << f.at.z + d.z << ")";
  }
}

TEST_F(ShowMeshes, PostsAndColumnsStandOnTheirFloorsAndMeetTheirCeilings) {
  const Box post = BoxOf("Cylinder00"), column = BoxOf("Column01"), tall = BoxOf("Column00");
  const double postRadius = post.max.x, columnFoot = column.max.x;
  std::vector<Footing> footings;
  // Entrance: balusters on the floor, treads and landing; gallery columns floor to roof; the
  // tall columns on the landing.
  {
    using namespace EntranceScene;
    for (int r = 0; r <= LastBalusterStep; r += BalusterStepGap)
      for (double x : {-BalusterX, BalusterX})
        footings.push_back({"baluster " + std::to_string(r), r == 0 ? "EntryFlor00" : "EntryDStairs00", MeshKind::Room,
                            {x, BalusterY(r) + post.min.y, BalusterZ(r)}, postRadius});
    for (int i = 0; i < GalleryColumnCount; ++i)
      for (double x : {-GalleryColumnX, GalleryColumnX}) {
        const double z = FirstGalleryColumnZ + GalleryColumnSpacing * i, s = GalleryColumnScale;
        footings.push_back({"gallery column", "EntryFlor00", MeshKind::Room, {x, GalleryColumnY + s * column.min.y, z}, s * columnFoot});
        footings.push_back({"gallery column top", "EntryRoof00", MeshKind::Room, {x, GalleryColumnY + s * column.max.y, z}, s * columnFoot});
      }
    for (double x : {TallColumnX, TallColumnX + TallColumnScaleXZ * TallColumnStep}) {
      const double s = TallColumnScaleY, foot = TallColumnScaleXZ * tall.max.x;
      footings.push_back({"tall column", "EntryDStairs00", MeshKind::Room, {x, TallColumnY + s * tall.min.y, TallColumnZ}, foot});
      footings.push_back({"tall column top", "EntryRoof00", MeshKind::Room, {x, TallColumnY + s * tall.max.y, TallColumnZ}, foot});
    }
    // The upper doors swing toward the eye, over the landing in front of their doorway.
    footings.push_back({"upper doors swinging open", "EntryDStairs00", MeshKind::Room,
                        {0, UpperDoorwayBottom, UpperWallZ - 0.525}, 0.5});
  }
  // Stair hall (the frame of one side): posts on the treads, wall columns on the gallery under
  // the ceiling, centre columns under the ceiling, the front door's leaves over the gallery as
  // they swing open toward the hall.
  {
    using namespace StairHallScene;
    for (int p = FirstPost; p <= LastPost; p += PostStep)
      for (double x : {-PostX, PostX})
        footings.push_back({"post " + std::to_string(p), "LargeDStairs00", MeshKind::Room, {x, PostY(p) + post.min.y, PostZ(p)},
                            postRadius});
    for (int q = FirstWallColumn; q <= LastWallColumn; q += 2) {
      if (q == DoorColumn) continue;
      const double x = WallColumnX(q), s = WallColumnScale;
      footings.push_back({"wall column", "LargeDStairs00", MeshKind::Room, {x, WallColumnY + s * column.min.y, WallColumnZ},
                          s * columnFoot, true});
      footings.push_back({"wall column top", "LargeRoof00", MeshKind::Room, {x, WallColumnY + s * column.max.y, WallColumnZ},
                          s * columnFoot});
    }
    footings.push_back({"centre column top", "LargeRoof00", MeshKind::Room,
                        {0, CentreColumnY + CentreColumnScale * tall.max.y, 0}, CentreColumnScale * tall.max.x});
    footings.push_back({"front doors swinging open", "LargeDStairs00", MeshKind::Room,
                        {0, DoorwayBottom, DoorPlaneZ - LeafWidth / 2}, LeafWidth / 2});
  }
  // Mirror hall: the columns ever drawn, those less than 16 units ahead of an eye that walks from
  // z = −16 to −11.44.
  {
    using namespace MirrorHallScene;
    const double firstEyeZ = CameraAt(0).eyeZ, lastEyeZ = CameraAt(2 * 9.125).eyeZ;
    for (int i = 0; i < ColumnCount; ++i) {
      const double c = LastColumnZ - i;
      if (!(firstEyeZ < c && c < lastEyeZ + ColumnReach)) continue;
      for (double x : {-ColumnRowX, ColumnRowX}) {
        footings.push_back({"hall column", "HallFlor00", MeshKind::Room, {x, ColumnY + column.min.y, c}, columnFoot});
        footings.push_back({"hall column top", "HallRoof00", MeshKind::Room, {x, ColumnY + column.max.y, c}, columnFoot});
      }
    }
  }
  // Underground: columns past the gate, the frames' posts, the gateway's floor.
  {
    using namespace UndergroundScene;
    const double s = PassageColumnScale;
    for (int k = 0; k < PassageColumnPairs; ++k)
      for (double x : {-PassageColumnX, PassageColumnX}) {
        const double z = FirstPassageColumnZ + PassageColumnSpacing * k;
        footings.push_back({"passage column", "UnderFlor00", MeshKind::Room, {x, PassageColumnY + s * column.min.y, z}, s * columnFoot});
        footings.push_back({"passage column top", "UnderRoof00", MeshKind::Room, {x, PassageColumnY + s * column.max.y, z},
                            s * columnFoot});
      }
    for (int r = 0; r < FrameCount; ++r)
      for (double x : {-FramePostX, FramePostX})
        footings.push_back({"frame post", "UnderFlor00", MeshKind::Room,
                            {x, FrameBeamY - FramePostDrop + FrameScaleY * post.min.y, FirstFrameZ + FrameSpacing * r},
                            FrameScaleXZ * postRadius});
    footings.push_back({"gateway", "UnderFlor00", MeshKind::Room, {0, DoorwayBottom, GateZ}, 0.9 * DoorwayHalfWidth});
  }
  // Colonnade: the columns and the avenue the eye walks, on the balcony.
  {
    using namespace ColonnadeScene;
    for (int k = FirstColumn; k <= LastColumn; ++k)
      for (double x : {-ColumnRowX, ColumnRowX})
        footings.push_back({"avenue column", "BalconWalls00", MeshKind::Room, {x, column.min.y, k + 0.5}, columnFoot});
    for (double x : {EndColumnX, EndColumnX + EndColumnGap})
      footings.push_back({"far column", "BalconWalls00", MeshKind::Room, {x, column.min.y, EndColumnZ}, columnFoot});
    // The walk covers z = −4 … 6 over 2 T at 5 units per T.
    for (int z = static_cast<int>(WalkStartZ); z <= WalkStartZ + 10; ++z)
      footings.push_back({"avenue walk", "BalconWalls00", MeshKind::Room, {0, column.min.y, double(z)}, 0.5});
  }
  // Beam chamber: columns from floor grid to ceiling grid.
  {
    using namespace BeamChamberScene;
    for (int k = 0; k < ColumnsPerRow; ++k)
      for (double x : {-ColumnRowX, ColumnRowX}) {
        const double z = FirstColumnZ - k;
        footings.push_back({"chamber column", "Grid02", MeshKind::FogGrid, {x, column.min.y, z}, columnFoot});
        footings.push_back({"chamber column top", "Grid03", MeshKind::FogGrid, {x, column.max.y, z}, columnFoot});
      }
  }
  for (const Footing& footing : footings) ExpectSupported(Mesh(footing.support), footing);
}

TEST_F(ShowMeshes, TempleBasinAndColumnsSpanTheDiscs) {
  using namespace WaterTempleScene;
  const Box bath = BoxOf("Bath00"), column = BoxOf("Column00"), step = BoxOf("Step00");
  const Box water = BoxOf("Water00");
  EXPECT_NEAR(BasinY + BasinScaleY * bath.min.y, FloorDiscY, 1e-9) << "the basin stands on the floor disc";
  EXPECT_GT(BasinY + BasinScaleY * bath.max.y, WaterY) << "its rim stands above the water";
  EXPECT_GT(water.max.x, BasinScaleXZ * bath.max.x * BasinInnerScale * 0.9) << "the water reaches the basin's wall";
  EXPECT_LT(BasinScaleXZ * bath.max.x + ColumnScale * column.max.x, ColumnScale * ColumnCircle)
      << "it fits inside the ring of columns";
  EXPECT_LE(ColumnScale * column.min.y, FloorDiscY) << "columns reach the floor disc";
  EXPECT_NEAR(ColumnScale * column.max.y, CeilingDiscY, 1e-9) << "and the ceiling disc";
  EXPECT_LT(ColumnScale * (ColumnCircle + column.max.x), DiscRadius) << "and stand on it";
  EXPECT_NEAR(LowerStepY + step.max.y, FloorDiscY, 1e-9) << "the ring is flush with the floor disc";
  EXPECT_NEAR(LowerStepY + step.min.y, OuterFloorY, 1e-9) << "and reaches the outer floor";
  EXPECT_NEAR(LowerStepY + StepGap + step.min.y, CeilingDiscY, 1e-9) << "the upper ring is flush with the ceiling disc";
  EXPECT_NEAR(LowerStepY + StepGap + step.max.y, OuterCeilingY, 1e-9) << "and reaches the outer ceiling";
  // The step's inner edge is the discs' rim: radius 1.2 at the discs' 64 angles.
  const MeshData& m = Mesh("Step00");
  double inner = 1e9;
  for (uint32_t v = 0; v < m.vertexCount; ++v) inner = std::min(inner, std::hypot(Vertex(m, v).x, Vertex(m, v).z));
  EXPECT_NEAR(inner, DiscRadius, 1e-9);
}

// ---- The walking eyes clear the floors, stairs and ceilings ----

struct Clearance {
  double below = 1e9, above = 1e9;  // distance to the nearest floor under and ceiling over the eye
};

// Nearest horizontal faces under and over the eye among the meshes (each drawn once, or four
// times turned by quarters about y).
Clearance ClearanceAt(const std::vector<const MeshData*>& meshes, P eye, bool fourSides) {
  Clearance c;
  for (const MeshData* m : meshes) {
    P p = eye;
    for (int turn = 0; turn < (fourSides ? 4 : 1); ++turn) {
      for (double y : HorizontalFacesOver(*m, MeshKind::Room, p.x, p.z)) {
        if (y <= eye.y) c.below = std::min(c.below, eye.y - y);
        if (y >= eye.y) c.above = std::min(c.above, y - eye.y);
      }
      p = {-p.z, p.y, p.x};
    }
  }
  return c;
}

// The eye must stand clear of the near plane (0.1 away, its corners a little higher and lower)
// over every floor and tread it passes, and under every roof.
constexpr double kEyeClearance = 0.3;

TEST_F(ShowMeshes, EntranceWalkClearsFloorStairsAndRoofs) {
  const std::vector<const MeshData*> floors = {&Mesh("EntryFlor00"), &Mesh("EntryDStairs00")};
  const std::vector<const MeshData*> roofs = {&Mesh("EntryRoof00")};
  for (double t = 0; t <= 73; t += 0.05) {
    const double height = EntranceScene::EntranceHeight(t), z = EntranceScene::EyeZ(t);
    if (z < EntranceScene::EntranceDoorZ) continue;  // still outside, in front of the doors
    const P eye = {0, height, z};
    const Clearance under = ClearanceAt(floors, eye, false), over = ClearanceAt(roofs, eye, false);
    ASSERT_GE(under.below, kEyeClearance) << "t = " << t << ", z = " << z;
    ASSERT_LT(under.below, 1e9) << "no floor under the eye at t = " << t << ", z = " << z;
    ASSERT_GE(over.above, kEyeClearance) << "t = " << t << ", z = " << z;
    ASSERT_LT(over.above, 1e9) << "no roof over the eye at t = " << t << ", z = " << z;
  }
}

TEST_F(ShowMeshes, StairHallCameraClearsFloorFlightsGalleriesAndCeiling) {
  constexpr double T = 9.125;
  TimeUnit = T;
  const std::vector<const MeshData*> floor = {&Mesh("LargeFlor00")}, flights = {&Mesh("LargeDStairs00")};
  const std::vector<const MeshData*> ceiling = {&Mesh("LargeRoof00")};
  for (double t = 0; t <= 4 * T; t += 0.05) {
    const CullCameraRecord camera = StairHallScene::CameraAt(t);
    const P eye = {camera.eyeX, camera.eyeY, camera.eyeZ};
    if (eye.z > StairHallScene::FrontWallZ - 0.1) break;  // through the doorway, out of the hall
    const Clearance onFloor = ClearanceAt(floor, eye, false), onFlights = ClearanceAt(flights, eye, true);
    const Clearance under = {std::min(onFloor.below, onFlights.below), 0};
    const Clearance over = ClearanceAt(ceiling, eye, false);
    ASSERT_GE(under.below, kEyeClearance) << "t = " << t;
    ASSERT_GE(over.above, kEyeClearance) << "t = " << t;
    ASSERT_LT(over.above, 1e9) << "no ceiling over the eye at t = " << t;
  }
}

// ---- Handrails on their posts ----

struct RailFit {
  const char* where;
  double railX, postX;    // rail and post lines, one side
  P railOffset;           // translation after the slope rotation
  double railScale;       // along the rail
  std::vector<P> postCentres;
  double slopeDegrees = 63.435;  // the turn about +x that lays the rail along the flight
};

P RotateAboutX(P p, double degrees) {
  const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
  return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

TEST_F(ShowMeshes, HandrailsRestOnEveryPostAndEndNearTheLast) {
  const Box rail = BoxOf("Cylinder01"), post = BoxOf("Cylinder00");
  const double railRadius = rail.max.x;
  std::vector<RailFit> fits;
  {
    namespace E = EntranceScene;
    RailFit entrance{"entrance", E::RailX, E::BalusterX, {E::RailX, E::RailY, E::RailZ}, 1, {}, E::StairSlopeDegrees};
    for (int r = 0; r <= E::LastBalusterStep; r += E::BalusterStepGap)
      entrance.postCentres.push_back({E::BalusterX, E::BalusterY(r), E::BalusterZ(r)});
    fits.push_back(entrance);
  }
  using namespace StairHallScene;
  RailFit hall{"stair hall", RailX, PostX, {RailX, RailAlongSlope, 0}, RailStretch, {}, FlightSlopeDegrees};
  for (int p = FirstPost; p <= LastPost; p += PostStep) hall.postCentres.push_back({PostX, PostY(p), PostZ(p)});
  fits.push_back(hall);
  for (const RailFit& fit : fits) {
    SCOPED_TRACE(fit.where);
    // The rail's axis in the world: its local ends, scaled, moved, then turned to the slope.
    const P a = RotateAboutX(P{0, rail.min.y * fit.railScale, 0} + fit.railOffset, fit.slopeDegrees);
    const P b = RotateAboutX(P{0, rail.max.y * fit.railScale, 0} + fit.railOffset, fit.slopeDegrees);
    const P axis = b - a;
    const double length = Norm(axis);
    double first = 1e9, last = -1e9;
    for (const P& centre : fit.postCentres) {
      const P top = centre + P{0, post.max.y, 0};
      const double along = Dot(top - a, axis) / length;
      const double off = Norm(top - (a + axis * (along / length)));
      EXPECT_LE(off, railRadius) << "post at z = " << centre.z << " misses the rail by " << off;
      EXPECT_GT(along, 0) << "the rail stops short of the post at z = " << centre.z;
      EXPECT_LT(along, length) << "the rail stops short of the post at z = " << centre.z;
      first = std::min(first, along);
      last = std::max(last, along);
    }
    EXPECT_LT(first, 0.5) << "the rail overhangs the lowest post too far";
    EXPECT_GT(last, length - 0.5) << "the rail overhangs the highest post too far";
  }
}

}  // namespace

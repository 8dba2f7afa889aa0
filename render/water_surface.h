// WaterSurface: the rippling pool of the water temple, a triangle mesh (Water00.gm) whose heights,
// normals and texture coordinates are recomputed every frame from an analytic height field.
//
// The field is a sum of expanding circular ripples, one per drop, plus a faint standing
// cross-wave. Each drop slot holds the ripple spreading now and the place and time of the next
// one; a small sphere falls onto the spot where the next ripple will start. A ripple older than
// 3 s is replaced by its successor inside the first Height call that notices, and a new successor
// is placed 3 s after that moment, so each cycle lasts 3 s plus the wait for the next frame.
// The drops are never reset: the montage's replay of the scene carries on from where they were.
#pragma once
#include <cstdint>
#include <vector>

#include "assets/mesh_file.h"
#include "base/gl.h"

class WaterSurface : public MeshData {
 public:
  static constexpr int MaxDrops = 16;  // room in the table; the constructor uses 6
  struct Drop {
    double currentX, currentZ;  // centre of the ripple spreading now
    double currentBirth;        // when it started (scene seconds)
    double nextX, nextZ;        // where the next ripple will start
    double nextBirth;           // and when
  };

  // Places 6 drops with 30 draws from RandomInRange (5 per drop, in table order) and makes the
  // quadric the drops are drawn with. The mesh stays empty until Load.
  WaterSurface();
  WaterSurface(const WaterSurface&) = delete;
  WaterSurface& operator=(const WaterSurface&) = delete;
  ~WaterSurface();

  // Reads MeshDirectory() + fileName (layout with normals); a bad file leaves an empty mesh.
  bool Load(const char* fileName);

  // The surface height at (x, z) for the stored time:
  //   Σ over started drops  cos(128 r + A) / ((64 (8 r − A)⁴ + 1) (2048 r + 128))
  //   + (cos(8 T + 32 x) + cos(8 T + 32 z)) / 1024
  // with r the distance to the ripple's centre and A = 1.5 × its age: a ring whose crest
  // (8 r = A) runs outward at 0.1875 units a second. Not pure: renews every drop whose ripple is
  // older than 3 s, after adding that ripple, drawing 2 random numbers per renewal.
  double Height(double x, double z);

  // Stores t and recomputes every vertex, in vertex order, as if by
  //   y := Height(x, z)
  //   dx := (Height(x + 0.0001, z) − y) × 10000,  dz := (Height(x, z + 0.0001) − y) × 10000
  //   normal := (dx, 1, dz) (not normalised),  texture coordinate := (x + dx/4, z + dz/4)
  // so the slope shifts the texture lookup like refraction. x and z never change.
  void Update(double t);
  // One glDrawElements of triangles with positions, normals and texture coordinates.
  void Draw() const;
  // The falling drops for scene time t: unlit 4 × 4 spheres of radius 0.005, visible during the
  // last 45 % of their fall, reaching y = −0.4 (the water's level in its scene) when their ripple
  // is born. Leaves lighting enabled.
  void DrawDrops(double t) const;

  Drop drops[MaxDrops] = {};
  int32_t dropCount = 0;
  double time = 0;                // t of the last Update
  GLUquadric* quadric = nullptr;  // for the drops, with texture coordinates

 private:
  // What the vertices keep between frames, one array per quantity (padded to whole blocks):
  // where their three height samples lie (x, x + 0.0001, z, z + 0.0001) and the vertex parts of
  // the cross-wave, so that cos(8T + 32x) = cos 8T · cos 32x − sin 8T · sin 32x needs no library
  // call per frame.
  struct SamplePoints {
    uint32_t vertexCount = 0;  // V they were made for; other than V: not made yet
    std::vector<double> x, xs, z, zs;
    std::vector<double> cosX, sinX, cosXs, sinXs, cosZ, sinZ, cosZs, sinZs;  // of 32 × those
  };
  // One drop centre's distances r to the three samples of every vertex ([p][v], sample p of
  // vertex v), and cos 128r, sin 128r at the vertex itself, kept while the centre stays: each
  // frame's cos(128r + A) then follows by angle addition, with no library call. Padded to whole
  // blocks.
  struct RippleTable {
    bool aimed = false;           // centreX, centreZ say which centre it is (being) filled for
    double centreX = 0, centreZ = 0;
    uint32_t filled = 0;          // vertices done so far
    std::vector<double> r[3], cos128r, sin128r;
  };
  // Each slot keeps a table for its current centre and one for its next: the next centre is known
  // 3 s ahead, so its table is filled a slice per frame and is ready when the ripple starts.
  struct SlotTables {
    RippleTable current, upcoming;
  };

  // dropCount, kept within the table.
  int DropsInUse() const { return dropCount < 0 ? 0 : dropCount > MaxDrops ? MaxDrops : dropCount; }
  // Update for every vertex from `firstVertex` on, once the drops hold still for the frame.
  void UpdateSettled(double t, uint32_t firstVertex);
  void PrepareSamples();
  void Reserve(SlotTables& slot) const;  // sizes the slot's tables to the mesh
  void Aim(RippleTable& table, double x, double z) const;
  void Fill(RippleTable& table, uint32_t upTo) const;

  SamplePoints samples;  // built by Load
  SlotTables tables[MaxDrops];
};

// The forge's mesh previews: `preview DIR` renders every mesh offscreen into DIR/meshes/NAME.png,
// lit, from a three-quarter view on the side its faces face, over a texture of 8 × 8 checks per
// repeat (so the tiling's scale shows), with its bounding box drawn and printed; faces are culled
// from behind there, so a wrongly wound face shows as missing. Room meshes, which have no normals
// in their files, are lit with the normals of their own quads.
//
// How the pieces fit where the scenes put them is looked at with the capture tool, as the show
// draws them (every scene exists).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "assets/mesh_kinds_table.h"
#include "base/gl.h"
#include "platform/offscreen.h"
#include "tools/common/png_file.h"
#include "tools/forge/meshes/table.h"
#include "tools/forge/steps.h"

namespace {

constexpr int kSize = 512;
constexpr double kFieldOfView = 35;
const Vec3 kDefaultView = Normalised({0.8, 0.7, -1.0});  // from the −z side, the scenes' usual

struct PreviewMesh {
  MeshData data;           // as the show loads it
  MeshKind kind = MeshKind::Prop;
  std::vector<double> normals;  // for lighting: the file's, or the quads' own for rooms
  Box3 box;
  Vec3 facing;           // area-weighted mean face normal
};

GLenum Primitive(MeshKind kind) {
  switch (MeshKindIndexGroup(kind)) {
    case 0: return GL_QUAD_STRIP;
    case 4: return GL_QUADS;
    default: return GL_TRIANGLES;
  }
}

Vec3 Position(const MeshData& data, uint32_t i) {
  return {data.positions[3 * i], data.positions[3 * i + 1], data.positions[3 * i + 2]};
}

// Face normals (area-weighted) summed into the vertices and the mesh's mean facing.
void ComputeFaceNormals(PreviewMesh& mesh) {
  const MeshData& d = mesh.data;
  std::vector<Vec3> sums(d.vertexCount);
  Vec3 total;
  const auto addFace = [&](const uint32_t* ids, int count) {
    Vec3 n;
    for (int k = 1; k + 1 < count; ++k)
      n = n + Cross(Position(d, ids[k]) - Position(d, ids[0]), Position(d, ids[k + 1]) - Position(d, ids[0]));
    total = total + n;
    for (int k = 0; k < count; ++k) sums[ids[k]] = sums[ids[k]] + n;
  };
  const unsigned group = MeshKindIndexGroup(mesh.kind);
  if (group == 0) {
    for (size_t q = 0; q + 3 < d.indices.size(); q += 2) {
      const uint32_t ids[4] = {d.indices[q], d.indices[q + 1], d.indices[q + 3], d.indices[q + 2]};
      addFace(ids, 4);
    }
  } else {
    for (size_t q = 0; q + group <= d.indices.size(); q += group) addFace(&d.indices[q], int(group));
  }
  // Mean facing: total area vector over total area (each face counted at its four corners).
  double area = 0;
  for (const Vec3& s : sums) area += Length(s);
  mesh.facing = area > 0 ? total * (double(std::max(group, 3u)) / area) : Vec3{};
  if (!d.normals.empty()) {
    mesh.normals = d.normals;
    return;
  }
  mesh.normals.clear();
  for (const Vec3& s : sums) {
    const Vec3 n = Normalised(s);
    mesh.normals.insert(mesh.normals.end(), {n.x, n.y, n.z});
  }
}

bool LoadPreviewMesh(const MeshRecipe& recipe, PreviewMesh* mesh) {
  const MeshKindEntry* entry = FindMeshKind(recipe.name);
  if (!entry) return false;
  const MeshBuilder built = recipe.make();
  mesh->kind = entry->kind;
  mesh->data = MakeMeshData(built, MeshKindLayout(entry->kind));
  mesh->box = built.Bounds();
  ComputeFaceNormals(*mesh);
  return true;
}

void DrawPreviewMesh(const PreviewMesh& mesh) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_DOUBLE, 0, mesh.data.positions.data());
  glNormalPointer(GL_DOUBLE, 0, mesh.normals.data());
  glTexCoordPointer(2, GL_DOUBLE, 0, mesh.data.texCoords.data());
  glDrawElements(Primitive(mesh.kind), GLsizei(mesh.data.indexCount), GL_UNSIGNED_INT, mesh.data.indices.data());
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// A new mipmapped texture of RGB rows that repeats in both directions.
GLuint UploadRepeating(int width, int height, const std::vector<uint8_t>& rgb) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  return texture;
}

// 8 × 8 light and dark checks per repeat, with a dark line along the repeat's edges.
GLuint MakeCheckerTexture() {
  constexpr int n = 128;
  std::vector<uint8_t> pixels(n * n * 3);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const bool light = ((x / 16) + (y / 16)) % 2 == 0;
      const bool edge = x < 2 || y < 2;
      const uint8_t v = edge ? 60 : light ? 235 : 190;
      for (int c = 0; c < 3; ++c) pixels[(y * n + x) * 3 + c] = v;
    }
  }
  return UploadRepeating(n, n, pixels);
}

// A tint per kind, so the pieces of an assembly tell apart.
void SetKindColour(MeshKind kind) {
  switch (kind) {
    case MeshKind::Room: glColor3d(0.85, 0.78, 0.66); break;
    case MeshKind::Prop: glColor3d(0.75, 0.8, 0.9); break;
    case MeshKind::Strip: glColor3d(0.85, 0.6, 0.4); break;
    case MeshKind::Terrain: glColor3d(0.55, 0.8, 0.45); break;
    case MeshKind::FogGrid: glColor3d(0.7, 0.7, 0.75); break;
    case MeshKind::Water: glColor3d(0.5, 0.7, 0.95); break;
  }
}

void BeginFrame(Vec3 eye, Vec3 target, double nearPlane, double farPlane) {
  glViewport(0, 0, kSize, kSize);
  glClearColor(0.16f, 0.17f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kFieldOfView, 1, nearPlane, farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0, 1, 0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_NORMALIZE);  // the assemblies scale their pieces
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  const GLfloat ambient[4] = {0.3f, 0.3f, 0.32f, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  // A light over the viewer's left shoulder, in eye space.
  glPushMatrix();
  glLoadIdentity();
  const GLfloat position[4] = {-0.5f, 0.8f, 0.6f, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glPopMatrix();
  glEnable(GL_TEXTURE_2D);
}

void DrawBoxOutline(const Box3& b) {
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glColor3d(1, 0.85, 0.2);
  glBegin(GL_LINES);
  const double xs[2] = {b.min.x, b.max.x}, ys[2] = {b.min.y, b.max.y}, zs[2] = {b.min.z, b.max.z};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      glVertex3d(xs[0], ys[i], zs[j]); glVertex3d(xs[1], ys[i], zs[j]);
      glVertex3d(xs[i], ys[0], zs[j]); glVertex3d(xs[i], ys[1], zs[j]);
      glVertex3d(xs[i], ys[j], zs[0]); glVertex3d(xs[i], ys[j], zs[1]);
    }
  // The mesh's origin: x red, y green, z blue.
  const double a = 0.25 * std::max({b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z});
  glColor3d(1, 0.2, 0.2); glVertex3d(0, 0, 0); glVertex3d(a, 0, 0);
  glColor3d(0.2, 1, 0.2); glVertex3d(0, 0, 0); glVertex3d(0, a, 0);
  glColor3d(0.3, 0.5, 1); glVertex3d(0, 0, 0); glVertex3d(0, 0, a);
  glEnd();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
}

bool SaveFrame(const std::filesystem::path& path) {
  constexpr int kChannels = 4;           // RGBA
  constexpr bool kBottomRowFirst = true;  // as OpenGL reads them
  std::vector<uint8_t> pixels(kSize * kSize * kChannels);
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (!WritePngFile(path.string(), pixels.data(), kSize, kSize, kChannels, kBottomRowFirst)) {
    std::fprintf(stderr, "meshes: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool PreviewOne(const std::string& name, const PreviewMesh& mesh, const std::filesystem::path& dir) {
  const Box3& b = mesh.box;
  const Vec3 centre = (b.min + b.max) * 0.5;
  const double radius = std::max(0.5 * Length(b.max - b.min), 1e-3);
  // Look from the side the faces face when they mostly face one way.
  Vec3 view = kDefaultView;
  if (Length(mesh.facing) > 0.3) view = Normalised(mesh.facing * 1.5 + kDefaultView * 0.6);
  const double distance = radius / std::sin(kFieldOfView / 2 * std::numbers::pi / 180) * 1.05;
  BeginFrame(centre + view * distance, centre, distance * 0.02, distance * 3);
  SetKindColour(mesh.kind);
  DrawPreviewMesh(mesh);
  DrawBoxOutline(b);
  std::printf("%-15s %-12s V %6u I %7u  box (%.4g, %.4g, %.4g) .. (%.4g, %.4g, %.4g)\n", name.c_str(),
              MeshKindName(mesh.kind), mesh.data.vertexCount, mesh.data.indexCount, b.min.x, b.min.y,
              b.min.z, b.max.x, b.max.y, b.max.z);
  return SaveFrame(dir / (name + ".png"));
}

}  // namespace

bool PreviewMeshes(const std::filesystem::path& dir) {
  const std::filesystem::path folder = dir / "meshes";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "meshes: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
  }
  const char* problem = nullptr;
  if (!platform::CreateOffscreenContext(kSize, kSize, &problem)) {
    std::fprintf(stderr, "meshes: no offscreen context: %s\n", problem ? problem : "?");
    return false;
  }
  const GLuint checker = MakeCheckerTexture();
  bool ok = true;
  for (const MeshRecipe& recipe : MeshRecipes()) {
    PreviewMesh mesh;
    if (!LoadPreviewMesh(recipe, &mesh)) {
      std::fprintf(stderr, "meshes: %s has no kind\n", recipe.name);
      ok = false;
      continue;
    }
    ok = PreviewOne(recipe.name, mesh, folder) && ok;
  }
  glDeleteTextures(1, &checker);
  platform::DestroyOffscreenContext();
  std::printf("meshes: previews in %s\n", folder.c_str());
  return ok;
}

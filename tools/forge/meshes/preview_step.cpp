// The forge's mesh previews: `preview DIR` renders every mesh offscreen into DIR/meshes/NAME.png,
// lit, from a three-quarter view on the side its faces face, over a texture of 8 × 8 checks per
// repeat (so the tiling's scale shows), with its bounding box drawn and printed; faces are culled
// from behind there, so a wrongly wound face shows as missing. Room meshes, which have no normals
// in their files, are lit with the normals of their own quads.
//
// Then DIR/meshes/in-place-*.png: the pieces where the scenes put them (stairs with their posts
// and rails, the galleries' doors and pictures), seen from the scenes' cameras with the scenes'
// pictures, to show that they fit and how the tiling reads. A scene that exists is looked at with
// the capture tool instead.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "assets/mesh_kinds_table.h"
#include "platform/offscreen.h"
#include "render/gl.h"
#include "tools/common/png_file.h"
#include "tools/forge/meshes/table.h"
#include "tools/forge/pictures/catalogue.h"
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

// ---- Assemblies: the pieces placed with the scenes' transforms ----
//
// Drawn with the pictures the scenes bind (made by the picture generators), lit by a lamp at the
// eye as the indoor scenes are, or unlit in white haze as the open-air ones, so that the scale of
// stone blocks, boards and tiles can be judged as the viewer will see it.

using MeshSet = std::map<std::string, PreviewMesh>;

class PictureTextures {
 public:
  ~PictureTextures() {
    for (const auto& [name, texture] : textures) glDeleteTextures(1, &texture);
  }
  // Binds the named picture, making it on first use; the checker when it cannot be made.
  void Bind(const std::string& name, GLuint fallback) {
    auto it = textures.find(name);
    if (it == textures.end()) it = textures.emplace(name, Make(name)).first;
    glBindTexture(GL_TEXTURE_2D, it->second ? it->second : fallback);
  }

 private:
  static GLuint Make(const std::string& name) {
    const PictureSpec* picture = FindPicture(name);
    if (!picture) return 0;
    const Image image = picture->generate(picture->width, picture->height);
    if (image.empty()) return 0;
    // Bottom row first, as the show's textures hold their pictures.
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * 3);
    for (int y = image.height - 1; y >= 0; --y)
      for (int x = 0; x < image.width; ++x) {
        const Rgb c = image.at(x, y);
        for (float v : {c.r, c.g, c.b}) bytes.push_back(uint8_t(std::lround(Clamp01(v) * 255)));
      }
    return UploadRepeating(image.width, image.height, bytes);
  }
  std::map<std::string, GLuint> textures;
};

struct Scene {
  const MeshSet& meshes;
  PictureTextures& pictures;
  GLuint checker;

  // Draws a mesh with the picture its scene binds for it.
  void Put(const char* mesh, const char* picture) const {
    pictures.Bind(picture, checker);
    glColor3d(1, 1, 1);
    DrawPreviewMesh(meshes.at(mesh));
  }
  void Bind(const char* picture) const { pictures.Bind(picture, checker); }
};

// A wall quad at z facing −z with texture coordinates (x, y), as the scenes draw their doorway walls.
void WallFacingMinusZ(double x0, double x1, double y0, double y1, double z) {
  glNormal3d(0, 0, -1);
  glBegin(GL_QUADS);
  glTexCoord2d(x1, y0); glVertex3d(x1, y0, z);
  glTexCoord2d(x0, y0); glVertex3d(x0, y0, z);
  glTexCoord2d(x0, y1); glVertex3d(x0, y1, z);
  glTexCoord2d(x1, y1); glVertex3d(x1, y1, z);
  glEnd();
}

// The texture matrix: turned a quarter (as the scenes turn some pictures), or back to none.
void TurnTextureQuarter() {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glRotated(90, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
}

void ResetTextureMatrix() {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

// The rails lie along +y; turned this far about x they follow the stairs' slope of 1 in 2
// (atan 2 = 63.4349…°, rounded as the scenes turn them).
constexpr double kRailTurnDegrees = 63.435;

void EntranceStairs(const Scene& s) {
  s.Put("EntryDStairs00", "Ground00");
  s.Put("EntryFStairs00", "Ground00");
  for (int r = 0; r <= 16; r += 4) {
    glPushMatrix();
    glTranslated(-1.9, 0.5 + r / 8.0, r / 4.0);
    s.Put("Cylinder00", "Ground00");
    glTranslated(3.8, 0, 0);
    s.Put("Cylinder00", "Ground00");
    glPopMatrix();
  }
  glPushMatrix();
  glRotated(kRailTurnDegrees, 1, 0, 0);
  glTranslated(1.9, 3, -0.9);
  s.Put("Cylinder01", "Ground00");
  glTranslated(-3.8, 0, 0);
  s.Put("Cylinder01", "Ground00");
  glPopMatrix();
  TurnTextureQuarter();
  glPushMatrix();
  glTranslated(-3.25, 4.0625, 5.25);
  glScaled(2, 1.9375, 2);
  s.Put("Column00", "Ground00");
  glTranslated(3.25, 0, 0);
  s.Put("Column00", "Ground00");
  glPopMatrix();
  ResetTextureMatrix();
}

// The whole entrance: shell, the scene's two doorway walls, pictures, columns and stairs.
void Entrance(const Scene& s) {
  s.Put("EntryFlor00", "Stone00");
  TurnTextureQuarter();
  s.Put("EntryRoof00", "Stone00");
  ResetTextureMatrix();
  s.Put("EntryFWalls00", "Stone00");
  s.Put("EntryLWalls00", "Stone01");
  s.Put("EntryRWalls00", "Stone01");
  s.Bind("Stone01");
  glColor3d(1, 1, 1);
  WallFacingMinusZ(-4, -1, 2.125, 4, 6.125);
  WallFacingMinusZ(1, 4, 2.125, 4, 6.125);
  WallFacingMinusZ(-4, 4, 4, 6, 6.125);
  WallFacingMinusZ(-1.9, -1, 0, 2, -2);
  WallFacingMinusZ(1, 1.9, 0, 2, -2);
  for (int i = 0; i < 3; ++i)
    for (int side : {1, -1}) {
      glPushMatrix();
      glTranslated(1.85 * side, 1.3, 6 * i - 20);
      glRotated(90 * side, 0, 1, 0);
      glScaled(0.7, 0.5, 0.7);
      s.Put("Picture00", "Frame00");
      s.Bind(i == 0 ? "Picture00" : i == 1 ? "Picture01" : "Picture02");
      glNormal3d(0, 0, -1);
      glBegin(GL_QUADS);
      glTexCoord2d(0, 0); glVertex3d(1, -1, 0);
      glTexCoord2d(1, 0); glVertex3d(-1, -1, 0);
      glTexCoord2d(1, 1); glVertex3d(-1, 1, 0);
      glTexCoord2d(0, 1); glVertex3d(1, 1, 0);
      glEnd();
      glPopMatrix();
    }
  glMatrixMode(GL_TEXTURE);
  glTranslated(0, 0.5, 0);
  glRotated(90, 0, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  for (int i = 0; i < 4; ++i)
    for (double x : {-1.5, 1.5}) {
      glPushMatrix();
      glTranslated(x, 1, 6 * i - 23);
      glScaled(2, 2, 2);
      s.Put("Column01", "Ground00");
      glPopMatrix();
    }
  ResetTextureMatrix();
  EntranceStairs(s);
}

void MirrorHall(const Scene& s) {
  s.Put("HallFlor00", "HallFlor00");
  s.Put("HallRoof00", "HallRoof00");
  s.Put("HallLWalls00", "HallWalls00");
  s.Put("HallRWalls00", "HallWalls00");
  for (int i = 0; i < 32; ++i)
    for (double x : {-1.0, 1.0}) {
      glPushMatrix();
      glTranslated(x, 0.5, 16 - i);
      s.Put("Column01", "Marble01");
      glPopMatrix();
    }
}

struct Assembly {
  const char* name;
  Vec3 eye, target;
  double nearPlane, farPlane;
  double lampAttenuation;  // quadratic; the lamp sits at the eye (ignored for the hazed scenes)
  void (*draw)(const Scene&);
};

const Assembly kAssemblies[] = {
    // name                    eye                      target              near far  lamp   draw
    {"entrance-gallery",       {0.4, 1, -16},           {0, 1, 0},          0.1, 256, 0.01,  Entrance},
    {"entrance-hall",          {0.5, 1.2, -3},          {0, 2.6, 6.125},    0.1, 256, 0.01,  Entrance},
    {"entrance-stairs",        {-3.6, 3.2, -1.8},       {0.3, 1.4, 3.0},    0.1, 256, 0.01,  Entrance},
    {"mirror-hall",            {1.6, 0.5, -15.5},       {0, 0.5, -6},       0.1, 256, 0.01,  MirrorHall},
};

// The scenes' lamp at the eye: a white point light with their quadratic attenuation.
void LampAtEye(Vec3 eye, double attenuation) {
  const GLfloat position[4] = {float(eye.x), float(eye.y), float(eye.z), 1};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, float(attenuation));
  const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void ResetLamp() {
  const GLfloat direction[4] = {0, 0, 1, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, direction);
  glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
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
  MeshSet meshes;
  bool ok = true;
  for (const MeshRecipe& recipe : MeshRecipes()) {
    PreviewMesh mesh;
    if (!LoadPreviewMesh(recipe, &mesh)) {
      std::fprintf(stderr, "meshes: %s has no kind\n", recipe.name);
      ok = false;
      continue;
    }
    ok = PreviewOne(recipe.name, mesh, folder) && ok;
    meshes.emplace(recipe.name, std::move(mesh));
  }
  {
    PictureTextures pictures;  // released before the context
    const Scene scene{meshes, pictures, checker};
    for (const Assembly& assembly : kAssemblies) {
      BeginFrame(assembly.eye, assembly.target, assembly.nearPlane, assembly.farPlane);
      LampAtEye(assembly.eye, assembly.lampAttenuation);
      // The show culls nothing; seen from behind, a face is lit from its other side.
      glDisable(GL_CULL_FACE);
      glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
      glClear(GL_STENCIL_BUFFER_BIT);
      assembly.draw(scene);
      glEnable(GL_LIGHTING);
      glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
      ResetLamp();
      ok = SaveFrame(folder / (std::string("in-place-") + assembly.name + ".png")) && ok;
    }
  }
  glDeleteTextures(1, &checker);
  platform::DestroyOffscreenContext();
  std::printf("meshes: previews in %s\n", folder.c_str());
  return ok;
}

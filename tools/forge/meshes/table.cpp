/*
 * Turns the table of mesh recipes into finished .gm files held in memory. For each row in turn,
 * the generator builds a mesh, the row's name selects a mesh kind, and that kind decides both how
 * the indices must group and which layout the file gets. The writer works on paths, so each file
 * passes through a temporary folder and is read back as bytes. A failure travels up as a file with
 * empty bytes plus a text in *error, and it ends the run at that row.
 */
#include "tools/forge/meshes/table.h"

#include <stdlib.h>

#include <filesystem>
#include <iterator>

#include "assets/mesh_kinds_table.h"
#include "tools/common/whole_file.h"
#include "tools/forge/meshes/generators.h"

namespace {

// The name does three jobs: it is the key for FindMeshKind, the stem of the .gm file name and the
// prefix of error texts. Rows are in byte order, so capitals sort before small letters:
// EntryFWalls00 comes before EntryFlor00. The output follows row order, so a new row has to be put
// in its sorted place by hand.
constexpr MeshRecipe kRecipes[] = {
    {"Altar00", "small altar block (loaded, never drawn)", MakeAltar00},
    {"BalconWalls00", "colonnade balcony: marble platform at y = -0.5 with a low parapet", MakeBalconWalls00},
    {"Bath00", "round marble basin, drawn flattened as the temple's pool", MakeBath00},
    {"Column00", "fluted column of height 2 about the origin", MakeColumn00},
    {"Column01", "column of height 1 about the origin, shaft radius 0.1", MakeColumn01},
    {"Cone00", "lamp shade over the underground lamp's bulb", MakeCone00},
    {"Cylinder00", "post of height 1 and radius 0.1 about the origin", MakeCylinder00},
    {"Cylinder01", "handrail along +y, radius 0.05", MakeCylinder01},
    {"Cylinder02", "portcullis bar 2 long along +y", MakeCylinder02},
    {"EntryDStairs00", "entrance stair treads and landing at y = 2", MakeEntryDStairs00},
    {"EntryFStairs00", "entrance stair risers and the landing's front", MakeEntryFStairs00},
    {"EntryFWalls00", "entrance facade, strip under the upper wall, passage end", MakeEntryFWalls00},
    {"EntryFlor00", "entrance gallery, hall and upper passage floors", MakeEntryFlor00},
    {"EntryLWalls00", "entrance walls facing +x, and the flight's side", MakeEntryLWalls00},
    {"EntryRWalls00", "entrance walls facing -x, and the flight's side", MakeEntryRWalls00},
    {"EntryRoof00", "entrance gallery, hall and upper passage roofs", MakeEntryRoof00},
    {"Grid00", "small flat grid (loaded, never drawn)", MakeGrid00},
    {"Grid01", "flat 32 x 32 grid that Reshape waves: meadow ground, colonnade terrace", MakeGrid01},
    {"Grid02", "beam chamber floor at y = -0.5, fine near the lamp's path", MakeGrid02},
    {"Grid03", "beam chamber ceiling at y = 0.5, fine near the lamp's path", MakeGrid03},
    {"Grid04", "small flat grid of the sprite stack (loaded, never drawn)", MakeGrid04},
    {"HallFlor00", "mirror hall floor at y = 0", MakeHallFlor00},
    {"HallLWalls00", "mirror hall wall at x = -3 and half the end wall", MakeHallLWalls00},
    {"HallRWalls00", "mirror hall wall at x = 3 and half the end wall", MakeHallRWalls00},
    {"HallRoof00", "mirror hall ceiling at y = 1", MakeHallRoof00},
    {"Hex00", "hexagonal slab (loaded, never drawn)", MakeHex00},
    {"Intro00", "water temple's outer floor (ceiling when drawn above) with its edge wall", MakeIntro00},
    {"LargeBWalls00", "stair hall back wall at z = -8", MakeLargeBWalls00},
    {"LargeDStairs00", "stair hall flight treads and gallery floor at y = 2", MakeLargeDStairs00},
    {"LargeDStairs01", "stair hall flight treads alone (not loaded)", MakeLargeDStairs01},
    {"LargeFStairs00", "stair hall flight risers and gallery front", MakeLargeFStairs00},
    {"LargeFStairs01", "stair hall flight risers alone (not loaded)", MakeLargeFStairs01},
    {"LargeFWalls00", "stair hall front wall at z = 8 with the open doorway", MakeLargeFWalls00},
    {"LargeFlor00", "stair hall floor at y = 0", MakeLargeFlor00},
    {"LargeLStairs00", "stair hall flight side facing +x", MakeLargeLStairs00},
    {"LargeLWalls00", "stair hall wall at x = -8", MakeLargeLWalls00},
    {"LargeRStairs00", "stair hall flight side facing -x", MakeLargeRStairs00},
    {"LargeRWalls00", "stair hall wall at x = 8", MakeLargeRWalls00},
    {"LargeRoof00", "stair hall ceiling at y = 4", MakeLargeRoof00},
    {"LightEXT00", "short tube (loaded, never drawn)", MakeLightEXT00},
    {"Mountain00", "grassy hill, 8 across and 6 high", MakeMountain00},
    {"Picture00", "gilded frame round the picture quad x, y in [-1, 1]", MakePicture00},
    {"Sphere00", "stud, radius 0.04", MakeSphere00},
    {"Sphere01", "knob, radius 0.065", MakeSphere01},
    {"Step00", "ring slab from radius 1.2 to 1.45, 0.1 thick", MakeStep00},
    {"Tree00", "small tree (loaded, never drawn)", MakeTree00},
    {"UnderBWalls00", "underground back wall and the end wall's back", MakeUnderBWalls00},
    {"UnderFWalls00", "underground end wall round the gate doorway, and the far end", MakeUnderFWalls00},
    {"UnderFlor00", "underground floor at y = -6", MakeUnderFlor00},
    {"UnderLWalls00", "underground wall at x = -3 and the doorway's jamb", MakeUnderLWalls00},
    {"UnderRWalls00", "underground wall at x = 3 and the doorway's jamb", MakeUnderRWalls00},
    {"UnderRoof00", "underground vault roof at y = 6 and low roof at y = -4", MakeUnderRoof00},
    {"Walls00", "low round wall (loaded, never drawn)", MakeWalls00},
    {"Water00", "pool surface grid, 0.9 across in cells of 0.01", MakeWater00},
};
// Adding or dropping a row stops the build until this count is changed as well. Order and spelling
// are not checked here; a name without a mesh kind only shows up when ForgeInto looks it up.
static_assert(std::size(kRecipes) == 54, "the 52 meshes the catalogue loads and the 2 only its clean-up list names");

// A private folder for the writer's files, removed again when the forging ends.
class ScratchFolder {
 public:
  // mkdtemp replaces the six X's in place with a unique suffix, so it needs the string's own
  // writable buffer. If it fails, path stays empty, which is how ForgeMeshFiles detects the
  // failure.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tharnovelle-meshes-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  // Runs on early returns too, so a file left behind by a failed write goes with the folder. The
  // error_code overload keeps a failed removal from throwing out of a destructor.
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// The show draws the index list as one quad strip (pairs), quads or triangles.
bool IndicesFitKind(size_t indexCount, MeshKind kind) {
  // A group of 0 stands for a strip, which any even count fits, and testing it first avoids a
  // modulo by zero. Ten indices pass as a strip, but with a group of 4 they leave 2 over and are
  // refused. An empty list passes either way.
  const unsigned group = MeshKindIndexGroup(kind);
  return group == 0 ? indexCount % 2 == 0 : indexCount % group == 0;
}

// Makes one recipe's file. Failures before the read-back return with the name set, bytes still
// empty and the reason in *error; the caller tests the bytes, not the text.
MeshFile ForgeInto(const MeshRecipe& recipe, const std::filesystem::path& folder, std::string* error) {
  MeshFile file{.fileName = std::string(recipe.name) + ".gm"};
  const MeshKindEntry* entry = FindMeshKind(recipe.name);
  if (!entry) {
    *error = std::string(recipe.name) + ": the show has no mesh of that name";
    return file;
  }
  // Built only once the name is known to have a kind, so a misspelt row costs no generator run.
  const MeshBuilder mesh = recipe.make();
  if (!IndicesFitKind(mesh.indices().size(), entry->kind)) {
    *error = std::string(recipe.name) + ": " + std::to_string(mesh.indices().size()) +
             " indices do not make whole primitives of a " + MeshKindName(entry->kind);
    return file;
  }
  const std::filesystem::path path = folder / file.fileName;
  // The data is packed in the same layout the writer is told to use; both must come from the same
  // kind.
  const MeshFileStatus status =
      WriteMeshFile(path.c_str(), MeshKindLayout(entry->kind), MakeMeshData(mesh, MeshKindLayout(entry->kind)));
  if (!status.ok()) {
    *error = std::string(recipe.name) + ": " + DescribeMeshFileStatus(status);
    return file;
  }
  if (!ReadWholeFile(path, &file.bytes)) *error = std::string(recipe.name) + ": cannot read back " + path.string();
  std::error_code ignored;
  // Each file goes as soon as it is read, so the folder does not fill up with the whole set. An
  // error here can be ignored because ScratchFolder clears the rest.
  std::filesystem::remove(path, ignored);
  return file;
}

}  // namespace

// The span views the static table, so it stays valid for the whole run and nothing is copied.
std::span<const MeshRecipe> MeshRecipes() { return kRecipes; }

bool ForgeMeshFiles(std::vector<MeshFile>* files, std::string* error) {
  ScratchFolder scratch;
  if (scratch.path.empty()) {
    *error = "cannot make a scratch folder";
    return false;
  }
  // Cleared only once the folder exists: if that step fails, the caller's old list is left as it
  // was. A later failure leaves the files finished before it in the list.
  files->clear();
  for (const MeshRecipe& recipe : kRecipes) {
    MeshFile file = ForgeInto(recipe, scratch.path, error);
    if (file.bytes.empty()) return false;
    files->push_back(std::move(file));
  }
  return true;
}

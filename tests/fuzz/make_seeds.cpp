// Writes the seed inputs of one fuzz target into OUT, from made-up files and from the show's own
// data (SHOW: a folder holding data.gm and images/, as build/show) and the RAR archives other
// tools made (FIXTURES, tests/fixtures). The long runs start from these and keep, in
// tests/fuzz/corpus/, only what adds coverage.
//
//   fuzz_seeds jpeg|mesh_file|terrain_fog_mesh|water_surface|archive|forge_check|manifest OUT SHOW FIXTURES
//
// Meshes are cut down to their first vertices and the primitives among them, so they stay within
// the few kilobytes a fuzzer works on well but keep their real coordinates and layout.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/mesh_file.h"
#include "assets/mesh_kinds_table.h"
#include "platform/archive.h"
#include "tests/support/jpeg_pictures.h"
#include "tools/forge/archive/rar_writer.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr uint32_t kMeshSeedVertices = 20;
constexpr size_t kMaxSeedBytes = 16384;

std::string outFolder;
int written = 0;

void WriteSeed(const std::string& name, const Bytes& bytes) {
  const std::string path = outFolder + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
    std::exit(1);
  }
  ++written;
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Prefixed(uint8_t first, const Bytes& rest) {
  Bytes out{first};
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

// Small libjpeg-turbo files of every MCU shape, odd sizes, restart intervals, standard and
// optimised Huffman tables; two of them again with fill bytes before markers.
std::vector<Bytes> MadeUpPictures() {
  const int shapes[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  const int sizes[3][2] = {{8, 8}, {17, 9}, {40, 24}};
  std::vector<Bytes> pictures;
  for (const auto& shape : shapes) {
    for (const auto& size : sizes) {
      const int n = static_cast<int>(pictures.size());
      jpeg_pictures::EncodeOptions options;
      options.lumaH = shape[0];
      options.lumaV = shape[1];
      options.restartInterval = n % 3 == 0 ? 1 : (n % 3 == 1 ? 0 : 3);
      options.quality = n % 2 ? 50 : 90;
      options.optimizeCoding = n % 4 == 3;
      pictures.push_back(jpeg_pictures::Encode(jpeg_pictures::MakePhotoLike(size[0], size[1], n + 1), options));
    }
  }
  // Fill bytes: one before each segment after APP0, and one before each restart marker.
  for (int i : {0, 3}) {
    const Bytes& plain = pictures[i];
    Bytes filled(plain.begin(), plain.begin() + 20);
    for (size_t at = 20; at < plain.size(); ++at) {
      if (plain[at] == 0xFF && at + 1 < plain.size() && plain[at + 1] != 0x00 && plain[at + 1] != 0xFF)
        filled.push_back(0xFF);
      filled.push_back(plain[at]);
    }
    pictures.push_back(filled);
  }
  return pictures;
}

std::vector<Bytes> ShowPictures(const fs::path& show) {
  std::vector<Bytes> pictures;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(show / "images")) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) pictures.push_back(ReadFile(file));
  return pictures;
}

// The first kMeshSeedVertices vertices of a mesh and the primitives that use only them (for the
// strip, the longest such start, kept whole quads).
MeshData CutDown(const MeshData& mesh, MeshKind kind, MeshLayout layout) {
  MeshData cut;
  const uint32_t v = std::min(mesh.vertexCount, kMeshSeedVertices);
  cut.vertexCount = v;
  cut.positions.assign(mesh.positions.begin(), mesh.positions.begin() + 3 * v);
  if (layout == MeshLayout::WithNormals) cut.normals.assign(mesh.normals.begin(), mesh.normals.begin() + 3 * v);
  cut.texCoords.assign(mesh.texCoords.begin(), mesh.texCoords.begin() + 2 * v);
  const unsigned group = MeshKindIndexGroup(kind);
  if (group == 0) {
    size_t n = 0;
    while (n < mesh.indices.size() && mesh.indices[n] < v) ++n;
    cut.indices.assign(mesh.indices.begin(), mesh.indices.begin() + static_cast<ptrdiff_t>(n / 2 * 2));
  } else {
    for (size_t at = 0; at + group <= mesh.indices.size() && cut.indices.size() < 64; at += group) {
      bool inside = true;
      for (unsigned k = 0; k < group; ++k) inside = inside && mesh.indices[at + k] < v;
      if (inside) cut.indices.insert(cut.indices.end(), mesh.indices.begin() + at, mesh.indices.begin() + at + group);
    }
  }
  cut.indexCount = static_cast<uint32_t>(cut.indices.size());
  return cut;
}

struct ShowMesh {
  std::string name;  // base name, e.g. "Grid01"
  MeshKind kind;
  Bytes file;        // the cut-down .gm file
};

// Every mesh of the show's data.gm, cut down, in the kind table's order.
std::vector<ShowMesh> ShowMeshes(const fs::path& show) {
  char pattern[] = "/tmp/tharnovelle_fuzz_seeds.XXXXXX";
  if (!mkdtemp(pattern)) std::exit(1);
  const fs::path folder = pattern;
  std::vector<ShowMesh> meshes;
  {
    const int fd = open(pattern, O_RDONLY | O_DIRECTORY);
    std::vector<platform::CreatedEntry> created;
    const platform::ExtractionReport report =
        platform::ExtractArchive((show / "data.gm").c_str(), fd, platform::ExtractionLimits{}, &created);
    close(fd);
    if (!report.closedCleanly) {
      std::fprintf(stderr, "fuzz_seeds: %s/data.gm: %s\n", show.c_str(), report.problem.c_str());
      std::exit(1);
    }
  }
  for (size_t i = 0; i < kMeshKindTableSize; ++i) {
    const MeshKindEntry& entry = kMeshKindTable[i];
    const MeshLayout layout = MeshKindLayout(entry.kind);
    MeshData mesh;
    const fs::path file = folder / "data" / (std::string(entry.name) + ".gm");
    if (!ReadMeshFile(file.c_str(), layout, mesh).ok()) continue;
    const fs::path cutFile = folder / "cut.gm";
    if (!WriteMeshFile(cutFile.c_str(), layout, CutDown(mesh, entry.kind, layout)).ok()) std::exit(1);
    meshes.push_back({entry.name, entry.kind, ReadFile(cutFile)});
  }
  fs::remove_all(folder);
  return meshes;
}

// Small stored RAR 4 archives as the forge writes them: the show's layout (a data folder of
// meshes), nested folders, an empty file, a folder without its own entry.
std::vector<Bytes> MadeUpArchives(const std::vector<ShowMesh>& meshes) {
  std::vector<std::vector<RarEntry>> sets(3);
  sets[0].push_back({"data", {}, true});
  for (size_t i = 0; i < meshes.size() && i < 3; ++i) sets[0].push_back({"data/" + meshes[i].name + ".gm", meshes[i].file, false});
  sets[1] = {{"a", {}, true}, {"a/b", {}, true}, {"a/b/c.txt", {'h', 'i', '\n'}, false}, {"a/empty", {}, false}};
  sets[2] = {{"data/Water00.gm", meshes.empty() ? Bytes{} : meshes.back().file, false}, {"readme", {'x'}, false}};
  std::vector<Bytes> archives;
  for (const auto& entries : sets) {
    Bytes archive;
    std::string error;
    if (!BuildRarArchive(entries, &archive, &error)) {
      std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
      std::exit(1);
    }
    archives.push_back(archive);
  }
  return archives;
}

std::vector<Bytes> FixtureArchives(const fs::path& fixtures) {
  std::vector<Bytes> archives;
  std::vector<fs::path> files;
  if (fs::is_directory(fixtures / "rar"))
    for (const auto& entry : fs::directory_iterator(fixtures / "rar"))
      if (entry.path().extension() == ".rar" && entry.file_size() <= kMaxSeedBytes) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) archives.push_back(ReadFile(file));
  return archives;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: fuzz_seeds jpeg|mesh_file|terrain_fog_mesh|water_surface|archive|forge_check|manifest OUT SHOW "
                 "FIXTURES\n");
    return 2;
  }
  const std::string target = argv[1];
  outFolder = argv[2];
  const fs::path show = argv[3], fixtures = argv[4];
  fs::create_directories(outFolder);

  if (target == "jpeg") {
    for (const Bytes& picture : MadeUpPictures()) WriteSeed("made" + std::to_string(written) + ".jpg", picture);
    for (const Bytes& picture : ShowPictures(show)) WriteSeed("show" + std::to_string(written) + ".jpg", picture);
  } else if (target == "mesh_file" || target == "terrain_fog_mesh" || target == "water_surface") {
    for (const ShowMesh& mesh : ShowMeshes(show)) {
      const bool wanted = target == "mesh_file" ||
                          (target == "terrain_fog_mesh" && (mesh.kind == MeshKind::Terrain || mesh.kind == MeshKind::FogGrid)) ||
                          (target == "water_surface" && mesh.kind == MeshKind::Water);
      if (wanted) WriteSeed(mesh.name + ".gm", mesh.file);
    }
    WriteSeed("empty.gm", Bytes(8, 0));  // V = I = 0: a mesh that draws nothing
  } else if (target == "archive") {
    for (const Bytes& archive : MadeUpArchives(ShowMeshes(show))) WriteSeed("made" + std::to_string(written) + ".rar", archive);
    for (const Bytes& archive : FixtureArchives(fixtures)) WriteSeed("fixture" + std::to_string(written) + ".rar", archive);
  } else if (target == "forge_check") {
    // The first byte chooses the name: 0 a picture, 1 data.gm, 2 + i the kind table's i-th mesh.
    const std::vector<Bytes> pictures = MadeUpPictures();
    for (size_t i = 0; i < pictures.size(); i += 3) WriteSeed("picture" + std::to_string(written), Prefixed(0, pictures[i]));
    const std::vector<ShowMesh> meshes = ShowMeshes(show);
    for (const Bytes& archive : MadeUpArchives(meshes)) WriteSeed("archive" + std::to_string(written), Prefixed(1, archive));
    for (size_t i = 0; i < kMeshKindTableSize; ++i)
      for (const ShowMesh& mesh : meshes)
        if (mesh.name == kMeshKindTable[i].name) WriteSeed("mesh" + std::to_string(written), Prefixed(static_cast<uint8_t>(2 + i), mesh.file));
  } else if (target == "manifest") {
    const std::string header = "tharnovelle-capture manifest 1\nsize 320x240\nfps 4\n";
    const auto seed = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
    WriteSeed("started.txt", seed(header));
    WriteSeed("complete.txt", seed(header + "frames 2\naudio-samples 44100\naudio-hash 0123456789abcdef\n"
                                            "# frame INDEX SEGMENT FRAME-OF-SEGMENT HASH\n"
                                            "frame 0 scene1 0 00000000000000ff\nframe 1 scene1 1 fedcba9876543210\n"));
    WriteSeed("rate.txt", seed("tharnovelle-capture manifest 1\r\nsize 800x600\r\nfps 30000/1001\r\nframes 0\r\n"));
  } else {
    std::fprintf(stderr, "fuzz_seeds: no target '%s'\n", target.c_str());
    return 2;
  }
  std::printf("fuzz_seeds: %d seeds for %s\n", written, target.c_str());
  return 0;
}

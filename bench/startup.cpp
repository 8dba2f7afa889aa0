// Start-up time of the show's preparation on the forge's data at 800 × 600, split into its parts,
// side by side with its floor measured in the same run: libjpeg-turbo decoding the same pictures
// plus gluBuild2DMipmaps of them (the work no implementation can skip).
//
//   build/bench/bench_startup [SHOW_DIR]     (default build/show)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "app/settings.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "app/window.h"
#include "assets/asset_preparation.h"
#include "assets/catalogue.h"
#include "assets/mesh_file.h"
#include "assets/mesh_kinds_table.h"
#include "assets/texture.h"
#include "platform/memory.h"
#include "platform/offscreen.h"
#include "render/gl.h"
#include "render/outline_font.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double Seconds(F work) {
  const auto start = Clock::now();
  work();
  glFinish();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of three runs: the machine is shared, and the first run also pays for cold caches.
template <typename F>
double BestSeconds(F work) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) best = std::min(best, Seconds(work));
  return best;
}

std::vector<std::string> PicturePaths() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator("images"))
    if (entry.path().extension() == ".jpg") paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// libjpeg-turbo at its defaults, then the same mipmap build the show does.
void DecodeAndMipmapWithLibjpeg(const std::string& path, bool keepTexture) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return;
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  std::vector<uint8_t> rgb(static_cast<size_t>(info.output_width) * info.output_height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &rgb[static_cast<size_t>(info.output_scanline) * info.output_width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  GLuint name;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, info.output_width, info.output_height, GL_RGB, GL_UNSIGNED_BYTE,
                    rgb.data());
  if (!keepTexture) glDeleteTextures(1, &name);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
}

bool NewContext() {
  platform::DestroyOffscreenContext();
  return platform::CreateOffscreenContext(800, 600);
}

}  // namespace

int main(int argc, char** argv) {
  platform::ConfigureHeap();
  const std::string showDir = argc > 1 ? argv[1] : "build/show";
  if (chdir(showDir.c_str()) != 0) {
    std::fprintf(stderr, "bench_startup: cannot enter %s\n", showDir.c_str());
    return 1;
  }
  const std::vector<std::string> pictures = PicturePaths();

  double unpack = 0, context = 0, picturesTime = 0, meshes = 0, fonts = 0, whole = 0, floor = 0;
  context = BestSeconds([] { NewContext(); });
  unpack = BestSeconds([] {
    RemoveTempFiles();
    UnpackArchive("data.gm");
  });
  picturesTime = BestSeconds([&] {
    for (const std::string& path : pictures) {
      Texture t;
      t.LoadJpeg(path.c_str(), GL_RGB);
      t.Upload(true);
      t.Release();
    }
  });
  meshes = BestSeconds([] {
    for (size_t i = 0; i < kMeshKindTableSize; ++i) {
      MeshData mesh;
      LoadMeshFile((std::string(kMeshKindTable[i].name) + ".gm").c_str(), MeshKindLayout(kMeshKindTable[i].kind),
                   mesh);
    }
  });
  fonts = BestSeconds([] {
    OutlineFont flat("Times new Roman", FontWeightHeavy, 0, 0.001);
    OutlineFont deep("Times new Roman", FontWeightBold, 0, 0.2);
  });
  floor = BestSeconds([&] {
    for (const std::string& path : pictures) DecodeAndMipmapWithLibjpeg(path, false);
  });
  // The same floor as the show meets it: a fresh context whose textures all stay, so each one
  // faults in new memory (about 11 µs a page here).
  double freshFloor = 1e9;
  for (int run = 0; run < 3; ++run) {
    NewContext();
    freshFloor = std::min(freshFloor, Seconds([&] {
                            for (const std::string& path : pictures) DecodeAndMipmapWithLibjpeg(path, true);
                          }));
  }
  RemoveTempFiles();

  // The whole preparation as the show runs it (UnpackAndLoad with an offscreen context in place
  // of the window's): the second thread starts first, then unpack, context, catalogue. Best of
  // three like the parts.
  whole = 1e9;
  for (int run = 0; run < 3; ++run) {
    platform::DestroyOffscreenContext();
    whole = std::min(whole, Seconds([] {
                       AssetPreparation preparation;
                       UnpackArchive("data.gm");
                       platform::CreateOffscreenContext(800, 600);
                       CheckExtensions();
                       LoadAssets(preparation);
                     }));
    RemoveTempFiles();
  }

  std::printf("%-36s %9s\n", "part", "seconds");
  std::printf("%-36s %9.3f\n", "unpack data.gm", unpack);
  std::printf("%-36s %9.3f\n", "rendering context", context);
  std::printf("%-36s %9.3f\n", "pictures (decode, mipmaps)", picturesTime);
  std::printf("%-36s %9.3f\n", "meshes", meshes);
  std::printf("%-36s %9.3f\n", "fonts (two outline fonts)", fonts);
  std::printf("%-36s %9.3f\n", "whole preparation", whole);
  std::printf("%-36s %9.3f\n", "floor, textures released at once", floor);
  std::printf("%-36s %9.3f\n", "floor, fresh context, textures kept", freshFloor);
  std::printf("%-36s %9.2f\n", "ratio whole / floor", whole / floor);
  std::printf("%-36s %9.2f\n", "ratio whole / kept-textures floor", whole / freshFloor);
  return 0;
}

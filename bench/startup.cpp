// Start-up time of the show's preparation on the forge's data at 800 × 600, split into its parts,
// side by side with its floor measured in the same run: libjpeg-turbo decoding the same pictures
// plus gluBuild2DMipmaps of them (the work no implementation can skip).
//
// The show prepares itself once, in a new process, so the whole preparation and the floor are
// each timed in a process of their own, taking turns: on this machine the first write to fresh
// memory is most of what start-up costs, and a second run in the same process would reuse what
// the first one freed. Both processes load the GL driver before their clock starts, as the show
// does when it opens its window (measured under Xvfb: opening the window 110–160 ms, making the
// context inside UnpackAndLoad 2–5 ms). The whole preparation is the show's own UnpackAndLoad
// with an offscreen context for the window's. The parts are timed in this process, best of three.
//
//   build/bench/bench_startup [SHOW_DIR] [--rounds N]     (default build/show, 9 rounds)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "app/asset_preparation.h"
#include "app/catalogue_order.h"
#include "app/temp_files.h"
#include "app/unpack.h"
#include "app/window.h"
#include "assets/catalogue.h"
#include "assets/mesh_file.h"
#include "assets/mesh_kinds_table.h"
#include "assets/texture.h"
#include "base/gl.h"
#include "base/settings.h"
#include "base/speed_switches.h"
#include "bench/median.h"
#include "bench/offscreen_host.h"
#include "platform/memory.h"
#include "platform/offscreen.h"
#include "render/outline_font.h"
#include "render/outline_font_glyphs.h"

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

// The whole preparation: the show's own UnpackAndLoad (second thread, unpack, context with its
// first state and clear, extension check, catalogue).
void WholePreparation() {
  // Its context is an offscreen one (the display, and with it the driver, already open, as the
  // show's window has them).
  static OffscreenHost host(800, 600, true);
  if (!UnpackAndLoad()) {
    std::fprintf(stderr, "bench_startup: UnpackAndLoad failed\n");
    std::exit(1);
  }
}

// The floor as the show would meet it: every texture stays, as the catalogue's do.
void Floor(const std::vector<std::string>& pictures) {
  for (const std::string& path : pictures) DecodeAndMipmapWithLibjpeg(path, true);
}

// Runs in a process of its own: loads the driver with a context it then drops, and prints the
// seconds one preparation ("whole") or one floor ("floor") takes.
int TimeInThisProcess(const std::string& what) {
  if (!NewContext()) return 1;
  platform::DestroyOffscreenContext();
  double seconds = 0;
  if (what == "whole" || what == "without-warm-up") {
    if (what == "without-warm-up") SpeedSwitch.rendererWarmUp = false;
    seconds = Seconds(WholePreparation);
    RemoveTempFiles();
  } else {
    NewContext();
    const std::vector<std::string> pictures = PicturePaths();
    seconds = Seconds([&] { Floor(pictures); });
  }
  std::printf("%.6f\n", seconds);
  return 0;
}

// Starts this program again to time `what` in a fresh process; negative when that failed.
double TimeInFreshProcess(const char* self, const char* what) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(self, self, "--fresh-process", what, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  char text[64] = {};
  size_t used = 0;
  for (ssize_t got; used + 1 < sizeof text && (got = read(out[0], text + used, sizeof text - 1 - used)) > 0;)
    used += static_cast<size_t>(got);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || used == 0) return -1;
  return std::atof(text);
}

}  // namespace

int main(int argc, char** argv) {
  platform::ConfigureHeap();
  // A child started by TimeInFreshProcess runs in the show directory its parent entered.
  if (argc == 3 && std::strcmp(argv[1], "--fresh-process") == 0) return TimeInThisProcess(argv[2]);

  std::string showDir = "build/show";
  int rounds = 9;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else
      showDir = argv[i];
  }
  if (chdir(showDir.c_str()) != 0) {
    std::fprintf(stderr, "bench_startup: cannot enter %s\n", showDir.c_str());
    return 1;
  }

  // The goal's two figures first, while this process has not touched GL yet.
  std::vector<double> wholeRuns, floorRuns, coldRuns;
  // A first round that is not counted: the first processes meet cold caches.
  TimeInFreshProcess("/proc/self/exe", "floor");
  TimeInFreshProcess("/proc/self/exe", "whole");
  for (int round = 0; round < rounds; ++round) {
    const double floorSeconds = TimeInFreshProcess("/proc/self/exe", "floor");
    const double wholeSeconds = TimeInFreshProcess("/proc/self/exe", "whole");
    const double coldSeconds = TimeInFreshProcess("/proc/self/exe", "without-warm-up");
    if (floorSeconds < 0 || wholeSeconds < 0 || coldSeconds < 0) {
      std::fprintf(stderr, "bench_startup: a timing process failed\n");
      return 1;
    }
    floorRuns.push_back(floorSeconds);
    wholeRuns.push_back(wholeSeconds);
    coldRuns.push_back(coldSeconds);
  }

  const std::vector<std::string> pictures = PicturePaths();
  double unpack = 0, context = 0, picturesTime = 0, meshes = 0, fonts = 0;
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
    // As the preparation makes them: one set of shapes (both resolve to one file here), two
    // extrusions, two sets of lists.
    const FontRequest& f = kFlatFontRequest;
    const OutlineFontShapes shapes = LoadOutlineFontShapes(f.face, f.weight, f.italic);
    OutlineFont flat(ExtrudeOutlineFont(shapes, f.extrusion));
    OutlineFont deep(ExtrudeOutlineFont(shapes, kDeepFontRequest.extrusion));
  });
  const double warmFloor = BestSeconds([&] {
    for (const std::string& path : pictures) DecodeAndMipmapWithLibjpeg(path, false);
  });
  RemoveTempFiles();

  std::printf("parts, in one process, best of three      seconds\n");
  std::printf("  %-40s %7.3f\n", "unpack data.gm", unpack);
  std::printf("  %-40s %7.3f\n", "rendering context", context);
  std::printf("  %-40s %7.3f\n", "pictures alone (decode, mipmaps, upload)", picturesTime);
  std::printf("  %-40s %7.3f\n", "meshes", meshes);
  std::printf("  %-40s %7.3f\n", "fonts (shapes once, two extrusions)", fonts);
  std::printf("  %-40s %7.3f\n", "floor, memory reused, textures dropped", warmFloor);
  std::printf("\nfresh process each, %d rounds taking turns  median    best\n", rounds);
  std::printf("  %-40s %7.3f %7.3f\n", "whole preparation", Median(wholeRuns),
              *std::min_element(wholeRuns.begin(), wholeRuns.end()));
  std::printf("  %-40s %7.3f %7.3f\n", "  the same without the renderer's warm-up", Median(coldRuns),
              *std::min_element(coldRuns.begin(), coldRuns.end()));
  std::printf("  %-40s %7.3f %7.3f\n", "floor (libjpeg-turbo + gluBuild2DMipmaps)", Median(floorRuns),
              *std::min_element(floorRuns.begin(), floorRuns.end()));
  std::printf("  %-40s %7.2f\n", "ratio whole / floor, medians", Median(wholeRuns) / Median(floorRuns));
  std::printf("  %-40s %7.2f\n", "  without the warm-up", Median(coldRuns) / Median(floorRuns));
  std::printf("  rounds (whole / floor):");
  for (size_t i = 0; i < wholeRuns.size(); ++i) std::printf(" %.3f/%.3f", wholeRuns[i], floorRuns[i]);
  std::printf("\n");
  return 0;
}

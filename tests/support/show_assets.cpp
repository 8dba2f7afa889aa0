#include "tests/support/show_assets.h"

#include "app/temp_files.h"
#include "app/unpack.h"
#include "base/random.h"
#include "render/light.h"
#include "tests/support/in_directory.h"

bool LoadShowAssets(const std::string& showDir) {
  InDirectory show(showDir);
  // The catalogue's random draws and light numbers start as in a fresh process.
  ResetRandom();
  NextLightIndex = 0;
  const bool loaded = UnpackAndLoad();
  RemoveTempFiles();
  return loaded;
}

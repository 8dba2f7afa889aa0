// AssetPreparation: the context-free half of loading the catalogue, done on a second thread.
//
// While the show's thread unpacks the data, creates the rendering context and uploads, a worker
// builds, in the order LoadAssets asks for them: the flat font's glyphs, every catalogue picture
// decoded with its mipmap levels, the deep font's glyphs. Taking an item waits until it is ready.
// What is handed over is exactly what the show's thread would have made itself, so names, lists
// and pixels come out the same. Destroying the preparation stops the worker and drops whatever
// was not taken.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/mipmap_chain.h"
#include "assets/texture.h"
#include "render/outline_font_glyphs.h"

struct PreparedPicture {
  std::string name;                  // catalogue name (images/NAME.jpg)
  std::unique_ptr<Texture> texture;  // decoded, not uploaded; a grey stand-in when it failed
  std::vector<MipmapLevel> mipmaps;  // levels 1… when the picture's sides are powers of two
};

class AssetPreparation {
 public:
  // Starts the worker at once; pictures are read relative to the current directory.
  AssetPreparation();
  ~AssetPreparation();
  AssetPreparation(const AssetPreparation&) = delete;
  AssetPreparation& operator=(const AssetPreparation&) = delete;

  OutlineFontGlyphs TakeFlatFontGlyphs();
  OutlineFontGlyphs TakeDeepFontGlyphs();
  // The next catalogue picture. Asked for out of order, nothing is handed over (null texture)
  // and the caller loads the picture itself; MissedPictures counts such requests.
  PreparedPicture TakePicture(const char* name);
  size_t MissedPictures() const { return missedPictures; }

 private:
  void Work();
  // Waits until the worker has finished `count` items (or stopped).
  void WaitFor(size_t count);
  void Finish(size_t count);

  std::mutex lock;
  std::condition_variable finished;
  size_t itemsDone = 0;  // items in work order: flat font, pictures…, deep font
  bool stopping = false;
  OutlineFontGlyphs flatFont, deepFont;
  std::vector<PreparedPicture> pictures;
  size_t picturesTaken = 0;
  size_t missedPictures = 0;
  std::thread worker;  // last: started once everything above exists
};

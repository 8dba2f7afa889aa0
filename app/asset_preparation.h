// AssetPreparation: the context-free half of loading the catalogue, shared with a second thread.
//
// The items are the flat font's glyphs, the deep font's glyphs and every catalogue picture decoded
// with its mipmap levels. A worker thread builds them in that order while the show's thread
// unpacks, creates the rendering context, compiles the fonts' lists and uploads. Whichever
// thread comes to an item first builds it: taking an item the worker has not started builds it on
// the taking thread, and a thread that would wait for the worker builds a later item meanwhile,
// so neither core waits while work is left. What is handed over is exactly what the show's thread
// would have made itself, so names, lists and pixels come out the same. Destroying the
// preparation stops the worker and drops whatever was not taken.
//
// Both fonts ask for "Times new Roman", heavy and bold; where they resolve to one font file (as
// they do with the Liberation fonts, which have no heavier weight than bold), the deep font is
// extruded from the flat font's flattened and filled glyphs instead of making them again.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "assets/mipmap_chain.h"
#include "assets/picture_allowance.h"
#include "assets/texture.h"
#include "render/outline_font_glyphs.h"

struct PreparedPicture {
  std::string name;                  // catalogue name (images/NAME.jpg)
  std::unique_ptr<Texture> texture;  // decoded, not uploaded; a grey stand-in when it failed
  MipmapChain mipmaps;               // the levels gluBuild2DMipmaps would upload
};

class AssetPreparation {
 public:
  // Starts the worker at once (unless told not to, or the system has no thread to give: then the
  // taking thread builds every item itself). Pictures are read relative to the current directory.
  explicit AssetPreparation(bool withWorker = true);
  ~AssetPreparation();
  AssetPreparation(const AssetPreparation&) = delete;
  AssetPreparation& operator=(const AssetPreparation&) = delete;

  OutlineFontGlyphs TakeFlatFontGlyphs();
  OutlineFontGlyphs TakeDeepFontGlyphs();
  // The next catalogue picture. Asked for out of order, nothing is handed over (null texture)
  // and the caller loads the picture itself; MissedPictures counts such requests.
  PreparedPicture TakePicture(const char* name);
  // Whether the next catalogue picture is built, so that taking it would not wait or build.
  bool NextPictureReady();
  size_t MissedPictures() const { return missedPictures; }
  // Whether the deep font was extruded from the flat font's glyph shapes.
  bool DeepFontSharedShapes();
  // The pixels the catalogue's pictures may still take together (picture_allowance.h).
  PictureAllowance& Allowance() { return allowance; }

 private:
  enum class State { Waiting, Building, Built, Taken };

  void Work();
  // The flat font's shapes when the deep font resolves to the same file and they are ready;
  // otherwise the deep font's own, made here. Called without the lock.
  std::shared_ptr<const OutlineFontShapes> DeepFontShapes();
  // Builds item `index` and stores it, or a stand-in when building it threw; without the lock.
  void Build(size_t index);
  void BuildItem(size_t index);
  // Claims item `index` and builds it on the calling thread, the lock released meanwhile.
  void BuildHere(size_t index, std::unique_lock<std::mutex>& guard);
  // Whether the flat font's item is finished (its shapes are then kept for the deep font). With
  // the lock.
  bool FlatFontMade() const;
  // Whether a thread waiting for another item should build item `index` meanwhile. With the lock.
  bool WorthBuildingAhead(size_t index) const;
  // Makes item `index` ready for taking: builds it here if nobody has started it, and while the
  // worker is still building it, builds later items nobody has started. The lock is held after.
  void Claim(size_t index, std::unique_lock<std::mutex>& guard);

  std::mutex lock;
  std::condition_variable built;
  std::vector<State> states;  // one per item, in work order
  bool stopping = false;
  OutlineFontGlyphs flatFont, deepFont;
  std::shared_ptr<const OutlineFontShapes> flatFontShapes;  // kept until the deep font is made
  bool deepFontSharedShapes = false;
  std::vector<PreparedPicture> pictures;
  PictureAllowance allowance;  // shared by every picture of this load
  size_t picturesTaken = 0;
  size_t missedPictures = 0;
  std::thread worker;  // last: started once everything above exists; may be absent
};

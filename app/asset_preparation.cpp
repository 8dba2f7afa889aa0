#include "app/asset_preparation.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <system_error>

#include "app/catalogue_order.h"
#include "app/data_folder.h"
#include "platform/signals_held.h"

namespace {
constexpr size_t kFlatFontItem = 0;
constexpr size_t kDeepFontItem = 1;
constexpr size_t kFirstPictureItem = 2;
constexpr size_t kItemCount = kFirstPictureItem + kCataloguePictureCount;

OutlineFontShapes LoadShapes(const FontRequest& font) {
  return LoadOutlineFontShapes(font.face, font.weight, font.italic);
}

PreparedPicture BuildPicture(const char* name, PictureAllowance& allowance) {
  PreparedPicture picture;
  picture.name = name;
  picture.texture = std::make_unique<Texture>();
  picture.texture->LoadJpeg(ShowDataPath("images/" + picture.name + ".jpg").c_str(), GL_RGB, &allowance);
  picture.mipmaps = MakeMipmapChain(picture.texture->pixels, picture.texture->width, picture.texture->height);
  return picture;
}

// What stands in for a picture whose building ran out of memory after all: the grey of a picture
// that did not decode, with no levels of its own (GLU makes them from the one pixel).
PreparedPicture GreyPicture(const char* name) {
  PreparedPicture picture;
  picture.name = name;
  picture.texture = std::make_unique<Texture>();
  picture.texture->CreateBlank(1, 1, GL_RGB);
  if (picture.texture->pixels) std::memset(picture.texture->pixels, 128, 3);
  return picture;
}
}  // namespace

AssetPreparation::AssetPreparation(bool withWorker)
    : states(kItemCount, State::Waiting), pictures(kCataloguePictureCount) {
  if (!withWorker) return;
  try {
    // The worker never takes a signal: the temporary files' handler must run on the show's thread.
    const platform::SignalsHeld workerTakesNoSignals;
    worker = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // No second thread: every item is built when it is taken.
  }
}

AssetPreparation::~AssetPreparation() {
  {
    std::lock_guard<std::mutex> guard(lock);
    stopping = true;
  }
  built.notify_all();  // the worker may be waiting for the flat font
  if (worker.joinable()) worker.join();
}

void AssetPreparation::Build(size_t index) {
  // No exception leaves either thread: an item that runs out of memory is stored as a stand-in
  // (a grey picture, a font without glyphs) and the show goes on.
  try {
    BuildItem(index);
  } catch (const std::exception& error) {
    const bool picture = index >= kFirstPictureItem;
    std::fprintf(stderr, "tharnovelle: %s%s%s: %s\n", picture ? "images/" : "",
                 picture ? kCataloguePictures[index - kFirstPictureItem] : index == kFlatFontItem ? "flat font" : "deep font",
                 picture ? ".jpg" : "", error.what());
    std::lock_guard<std::mutex> guard(lock);
    if (index == kFlatFontItem) flatFont = OutlineFontGlyphs{};
    else if (index == kDeepFontItem) deepFont = OutlineFontGlyphs{};
    else pictures[index - kFirstPictureItem] = GreyPicture(kCataloguePictures[index - kFirstPictureItem]);
  }
}

void AssetPreparation::BuildItem(size_t index) {
  if (index == kFlatFontItem) {
    auto shapes = std::make_shared<const OutlineFontShapes>(LoadShapes(kFlatFontRequest));
    OutlineFontGlyphs glyphs = ExtrudeOutlineFont(*shapes, kFlatFontRequest.extrusion);
    std::lock_guard<std::mutex> guard(lock);
    flatFont = std::move(glyphs);
    flatFontShapes = std::move(shapes);
  } else if (index == kDeepFontItem) {
    OutlineFontGlyphs glyphs = ExtrudeOutlineFont(*DeepFontShapes(), kDeepFontRequest.extrusion);
    std::lock_guard<std::mutex> guard(lock);
    deepFont = std::move(glyphs);
    flatFontShapes.reset();  // nothing else needs them
  } else {
    const size_t i = index - kFirstPictureItem;
    PreparedPicture picture = BuildPicture(kCataloguePictures[i], allowance);
    std::lock_guard<std::mutex> guard(lock);
    pictures[i] = std::move(picture);
  }
}

bool AssetPreparation::DeepFontSharedShapes() {
  std::lock_guard<std::mutex> guard(lock);
  return deepFontSharedShapes;
}

std::shared_ptr<const OutlineFontShapes> AssetPreparation::DeepFontShapes() {
  const FontRequest& deep = kDeepFontRequest;
  platform::FontFile file;
  if (!platform::FindFont(deep.face, deep.weight, deep.italic != 0, &file))
    return std::make_shared<const OutlineFontShapes>(LoadShapes(deep));  // says what went wrong
  {
    std::lock_guard<std::mutex> guard(lock);
    if (flatFontShapes && flatFontShapes->problem.empty() && flatFontShapes->file == file) {
      deepFontSharedShapes = true;
      return flatFontShapes;
    }
  }
  return std::make_shared<const OutlineFontShapes>(LoadOutlineFontShapes(deep.face, file));
}

void AssetPreparation::Work() {
  // Build catches what building an item throws; anything else ends the worker's loop, not the
  // process: the items it has not started are still Waiting, and the show's thread builds them.
  try {
    std::unique_lock<std::mutex> guard(lock);
    for (size_t index = 0; index < kItemCount && !stopping; ++index) {
      // The show's thread may still be making the flat font, whose shapes the deep font shares.
      if (index == kDeepFontItem) built.wait(guard, [&] { return stopping || FlatFontMade(); });
      if (!stopping && states[index] == State::Waiting) BuildHere(index, guard);  // else the show's thread has it
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tharnovelle: preparing the assets: %s\n", error.what());
  }
}

void AssetPreparation::BuildHere(size_t index, std::unique_lock<std::mutex>& guard) {
  states[index] = State::Building;
  guard.unlock();
  Build(index);
  guard.lock();
  states[index] = State::Built;
  built.notify_all();
}

bool AssetPreparation::FlatFontMade() const {
  return states[kFlatFontItem] == State::Built || states[kFlatFontItem] == State::Taken;
}

bool AssetPreparation::WorthBuildingAhead(size_t index) const {
  if (states[index] != State::Waiting) return false;
  // Until the flat font is made, the deep font could not share its shapes: leave it for later.
  return index != kDeepFontItem || FlatFontMade();
}

void AssetPreparation::Claim(size_t index, std::unique_lock<std::mutex>& guard) {
  if (states[index] == State::Waiting) BuildHere(index, guard);
  // While the worker is still on this item, take on the next one nobody has started.
  for (size_t ahead = index + 1; states[index] != State::Built; ++ahead) {
    while (ahead < kItemCount && !WorthBuildingAhead(ahead)) ++ahead;
    if (ahead == kItemCount) {
      built.wait(guard, [&] { return states[index] == State::Built; });
      break;
    }
    BuildHere(ahead, guard);
  }
  states[index] = State::Taken;
}

OutlineFontGlyphs AssetPreparation::TakeFlatFontGlyphs() {
  std::unique_lock<std::mutex> guard(lock);
  Claim(kFlatFontItem, guard);
  return std::move(flatFont);
}

OutlineFontGlyphs AssetPreparation::TakeDeepFontGlyphs() {
  std::unique_lock<std::mutex> guard(lock);
  Claim(kDeepFontItem, guard);
  return std::move(deepFont);
}

bool AssetPreparation::NextPictureReady() {
  if (picturesTaken >= kCataloguePictureCount) return false;
  std::lock_guard<std::mutex> guard(lock);
  return states[kFirstPictureItem + picturesTaken] == State::Built;
}

PreparedPicture AssetPreparation::TakePicture(const char* name) {
  if (picturesTaken >= kCataloguePictureCount || kCataloguePictures[picturesTaken] != std::string(name)) {
    ++missedPictures;
    return {};
  }
  const size_t i = picturesTaken++;
  std::unique_lock<std::mutex> guard(lock);
  Claim(kFirstPictureItem + i, guard);
  return std::move(pictures[i]);
}

#include "assets/asset_preparation.h"

#include <string>

#include "assets/catalogue_order.h"

namespace {
constexpr size_t kFlatFontItem = 0;
constexpr size_t kFirstPictureItem = 1;
constexpr size_t kDeepFontItem = kFirstPictureItem + kCataloguePictureCount;
}  // namespace

AssetPreparation::AssetPreparation() : pictures(kCataloguePictureCount), worker([this] { Work(); }) {}

AssetPreparation::~AssetPreparation() {
  {
    std::lock_guard<std::mutex> guard(lock);
    stopping = true;
  }
  worker.join();
}

void AssetPreparation::Work() {
  auto stopped = [this] {
    std::lock_guard<std::mutex> guard(lock);
    return stopping;
  };
  const FontRequest& f = kFlatFontRequest;
  OutlineFontGlyphs flat = BuildOutlineFontGlyphs(f.face, f.weight, f.italic, f.extrusion);
  {
    std::lock_guard<std::mutex> guard(lock);
    flatFont = std::move(flat);
  }
  Finish(kFlatFontItem + 1);
  for (size_t i = 0; i < kCataloguePictureCount; ++i) {
    if (stopped()) return;
    PreparedPicture picture;
    picture.name = kCataloguePictures[i];
    picture.texture = std::make_unique<Texture>();
    picture.texture->LoadJpeg(("images/" + picture.name + ".jpg").c_str(), GL_RGB);
    picture.mipmaps = MakeMipmapChain(picture.texture->pixels, picture.texture->width, picture.texture->height);
    {
      std::lock_guard<std::mutex> guard(lock);
      pictures[i] = std::move(picture);
    }
    Finish(kFirstPictureItem + i + 1);
  }
  if (stopped()) return;
  const FontRequest& d = kDeepFontRequest;
  OutlineFontGlyphs deep = BuildOutlineFontGlyphs(d.face, d.weight, d.italic, d.extrusion);
  {
    std::lock_guard<std::mutex> guard(lock);
    deepFont = std::move(deep);
  }
  Finish(kDeepFontItem + 1);
}

void AssetPreparation::Finish(size_t count) {
  {
    std::lock_guard<std::mutex> guard(lock);
    itemsDone = count;
  }
  finished.notify_all();
}

void AssetPreparation::WaitFor(size_t count) {
  std::unique_lock<std::mutex> guard(lock);
  finished.wait(guard, [&] { return itemsDone >= count || stopping; });
}

OutlineFontGlyphs AssetPreparation::TakeFlatFontGlyphs() {
  WaitFor(kFlatFontItem + 1);
  std::lock_guard<std::mutex> guard(lock);
  return std::move(flatFont);
}

OutlineFontGlyphs AssetPreparation::TakeDeepFontGlyphs() {
  WaitFor(kDeepFontItem + 1);
  std::lock_guard<std::mutex> guard(lock);
  return std::move(deepFont);
}

PreparedPicture AssetPreparation::TakePicture(const char* name) {
  if (picturesTaken >= kCataloguePictureCount || kCataloguePictures[picturesTaken] != std::string(name)) {
    ++missedPictures;
    return {};
  }
  const size_t index = picturesTaken++;
  WaitFor(kFirstPictureItem + index + 1);
  std::lock_guard<std::mutex> guard(lock);
  return std::move(pictures[index]);
}

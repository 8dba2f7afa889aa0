/*
 * Shares the building of fonts and pictures between a worker thread and the thread that takes
 * them. Every item has a state that goes from Waiting through Building and Built to Taken, and it
 * changes only under the lock, while the slow building runs unlocked. Whichever thread finds an
 * item Waiting builds it, so nothing is built twice, and without a worker the taking thread builds
 * everything.
 */
#include "assets/asset_preparation.h"

#include <string>
#include <system_error>

#include "assets/catalogue_order.h"
#include "platform/signals_held.h"

namespace {
constexpr size_t kFlatFontItem = 0;
constexpr size_t kFirstPictureItem = 1;
// With 3 pictures, say, item 0 is the flat font, 1 to 3 the pictures, 4 the deep font, and the
// count is 5.
constexpr size_t kDeepFontItem = kFirstPictureItem + kCataloguePictureCount;
constexpr size_t kItemCount = kDeepFontItem + 1;

OutlineFontGlyphs BuildGlyphs(const FontRequest& font) {
  return BuildOutlineFontGlyphs(font.face, font.weight, font.italic, font.extrusion);
}

PreparedPicture BuildPicture(const char* name) {
  PreparedPicture picture;
  picture.name = name;
  picture.texture = std::make_unique<Texture>();
  picture.texture->LoadJpeg(("images/" + picture.name + ".jpg").c_str(), GL_RGB);
  picture.mipmaps = MakeMipmapChain(picture.texture->pixels, picture.texture->width, picture.texture->height);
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
    // The lock is released before the join, because the worker needs it to finish its current item
    // and see the flag.
    std::lock_guard<std::mutex> guard(lock);
    stopping = true;
  }
  if (worker.joinable()) worker.join();
}

// Call without the lock held: it is taken here just for the move into the member, and std::mutex
// is not recursive.
void AssetPreparation::Build(size_t index) {
  if (index == kFlatFontItem) {
    OutlineFontGlyphs glyphs = BuildGlyphs(kFlatFontRequest);
    std::lock_guard<std::mutex> guard(lock);
    flatFont = std::move(glyphs);
  } else if (index == kDeepFontItem) {
    OutlineFontGlyphs glyphs = BuildGlyphs(kDeepFontRequest);
    std::lock_guard<std::mutex> guard(lock);
    deepFont = std::move(glyphs);
  } else {
    const size_t i = index - kFirstPictureItem;
    PreparedPicture picture = BuildPicture(kCataloguePictures[i]);
    std::lock_guard<std::mutex> guard(lock);
    pictures[i] = std::move(picture);
  }
}

void AssetPreparation::Work() {
  std::unique_lock<std::mutex> guard(lock);
  for (size_t index = 0; index < kItemCount && !stopping; ++index)
    if (states[index] == State::Waiting) BuildHere(index, guard);  // else the show's thread has it
}

void AssetPreparation::BuildHere(size_t index, std::unique_lock<std::mutex>& guard) {
  states[index] = State::Building;
  guard.unlock();
  Build(index);
  guard.lock();
  states[index] = State::Built;
  built.notify_all();
}

// Each item may be claimed once: a Taken item never becomes Built again, so a second claim would
// wait for ever. If item 3 is being built and 4 is Built, the caller builds 5, then looks at 3
// again.
void AssetPreparation::Claim(size_t index, std::unique_lock<std::mutex>& guard) {
  if (states[index] == State::Waiting) BuildHere(index, guard);
  // While the worker is still on this item, take on the next one nobody has started.
  for (size_t ahead = index + 1; states[index] != State::Built; ++ahead) {
    while (ahead < kItemCount && states[ahead] != State::Waiting) ++ahead;
    if (ahead == kItemCount) {
      // Waiting releases the lock, which the worker needs to store its result; the predicate
      // ignores wake-ups for other items.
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

// A miss leaves the position unchanged, so the expected name still succeeds afterwards. The bound
// is tested first to keep the index inside the table.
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

// The forge's picture steps: `build DIR` writes DIR/images/NAME.jpg for all 46 pictures;
// `preview DIR` writes DIR/pictures.png, a contact sheet of them with their names and sizes.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/forge/pictures/catalogue.h"
#include "tools/forge/pictures/png.h"
#include "tools/forge/pictures/text.h"
#include "tools/forge/steps.h"

namespace {
// Replaces any existing file. A failed open leaves the stream in its fail state, so the write does
// nothing and the final test still returns false.
bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(file);
}

}  // namespace

// Stops at the first picture that fails and leaves those already written in place. An images
// directory that already exists is not an error.
bool BuildPictures(const std::filesystem::path& dir) {
  const std::filesystem::path images = dir / "images";
  std::error_code error;
  std::filesystem::create_directories(images, error);
  if (error) {
    std::fprintf(stderr, "pictures: cannot create %s: %s\n", images.c_str(), error.message().c_str());
    return false;
  }
  for (const PictureSpec& entry : PictureCatalogue()) {
    const std::vector<uint8_t> jpeg = MakePictureJpeg(entry);
    if (jpeg.empty()) {
      std::fprintf(stderr, "pictures: could not make %s\n", entry.name);
      return false;
    }
    const std::filesystem::path path = images / (std::string(entry.name) + ".jpg");
    if (!WriteFile(path, jpeg)) {
      std::fprintf(stderr, "pictures: cannot write %s\n", path.c_str());
      return false;
    }
  }
  std::printf("pictures: %zu pictures in %s\n", PictureCatalogue().size(), images.c_str());
  return true;
}

namespace {

// Contact sheet layout, in pixels.
constexpr int kColumns = 8;
constexpr int kCellWidth = 208, kCellHeight = 232;
constexpr int kThumbBox = 176;  // thumbnails fit a square of this side, keeping their aspect
constexpr int kThumbTop = 8;    // from the cell's top
// Baselines at 205 and 220 of the cell's 232 rows, which leaves 12 rows for descenders.
constexpr int kNameBaseline = kThumbTop + kThumbBox + 21, kSizeBaseline = kThumbTop + kThumbBox + 36;
constexpr int kTitleHeight = 48;
constexpr Rgb kSheetBackground = {0.11f, 0.11f, 0.12f};
constexpr Rgb kThumbBorder = {0.32f, 0.32f, 0.34f};

// Scales the longer side to kThumbBox and centres the result in the box: 512 x 256 becomes 176 x
// 88, placed 16 right of and 52 below the cell's corner. The picture must not be empty, since its
// longer side is a divisor. The floor of 1 matters for thin pictures: 1024 x 4 would otherwise get
// a height of 0.
void PasteThumbnail(Image& sheet, const Image& picture, int cellX, int cellY) {
  const float scale = float(kThumbBox) / std::max(picture.width, picture.height);
  const int w = std::max(1, int(picture.width * scale)), h = std::max(1, int(picture.height * scale));
  const Image thumb = Resize(picture, w, h);
  const int left = cellX + (kCellWidth - w) / 2, top = cellY + kThumbTop + (kThumbBox - h) / 2;
  // The loops run one pixel past the thumbnail on each side to draw the border there. The border
  // test comes first, so thumb is read only inside its bounds.
  for (int y = -1; y <= h; ++y)
    for (int x = -1; x <= w; ++x)
      sheet.at(left + x, top + y) = (x < 0 || y < 0 || x == w || y == h) ? kThumbBorder : thumb.at(x, y);
}

// One index walks both arrays, so the mask must have the sheet's exact size.
void PasteLabel(Image& sheet, const Field& mask, Rgb colour) {
  for (size_t i = 0; i < sheet.pixels.size(); ++i)
    sheet.pixels[i] = Mix(sheet.pixels[i], colour, mask.values[i]);
}

}  // namespace

bool PreviewPictures(const std::filesystem::path& dir) {
  const std::span<const PictureSpec> pictures = PictureCatalogue();
  // Rounds up so a partly filled last row gets its space: 46 pictures give 53 / 8 = 6 rows.
  const int rows = int((pictures.size() + kColumns - 1) / kColumns);
  Image sheet(kColumns * kCellWidth, kTitleHeight + rows * kCellHeight, kSheetBackground);
  GlyphRasteriser font("LiberationSans-Regular.ttf");
  GlyphRasteriser titleFont("LiberationSans-Bold.ttf");
  if (!font.ok() || !titleFont.ok()) return false;
  // Two masks because each is pasted in a single colour: the title and names share one, the sizes
  // use the other.
  Field names(sheet.width, sheet.height), sizes(sheet.width, sheet.height);
  titleFont.Draw(names, "Tharnovelle: the 46 pictures (images/NAME.jpg)", 22, 16, 32);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const PictureSpec& entry = pictures[i];
    // Fills row by row: i = 10 is column 2, row 1, so its corner is at (416, 280).
    const int cellX = int(i % kColumns) * kCellWidth, cellY = kTitleHeight + int(i / kColumns) * kCellHeight;
    // Show what the show will load: the encoded file, decoded again.
    const Image picture = DecodeJpeg(MakePictureJpeg(entry));
    if (picture.empty()) {
      std::fprintf(stderr, "pictures: could not make %s\n", entry.name);
      return false;
    }
    PasteThumbnail(sheet, picture, cellX, cellY);
    const float centre = cellX + kCellWidth / 2.0f;
    const std::string size = std::to_string(entry.width) + " x " + std::to_string(entry.height) +
                             (entry.tiles ? ", tiles" : "");
    // Measure and Draw must get the same pixel size, or the text drifts off the cell's centre.
    font.Draw(names, entry.name, 14, centre - font.Measure(entry.name, 14) / 2, cellY + kNameBaseline);
    font.Draw(sizes, size, 11, centre - font.Measure(size, 11) / 2, cellY + kSizeBaseline);
  }
  // Pasted once, after the loop, because each call goes over the whole sheet.
  PasteLabel(sheet, names, {0.92f, 0.92f, 0.9f});
  PasteLabel(sheet, sizes, {0.55f, 0.58f, 0.62f});
  return WritePng(dir / "pictures.png", sheet);
}

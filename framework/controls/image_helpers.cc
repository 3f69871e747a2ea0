/*
 * Turns pictures into gray copies, one-colour silhouettes and icons of a fixed size. The gray copy
 * goes through two packed buffers: the picture is written out as 32-bit rows, reduced to one byte
 * per pixel, and read back into an image with its old alpha. The embossed and the coloured drawing
 * share one silhouette routine and differ in colour and offset. Empty input gives no result or a
 * transparent picture.
 */
#include "framework/controls/image_helpers.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace framework {
namespace {

// Moves the masked bits down to bit 0 and then scales them to 8 bits by shifting alone. With the
// mask 0xF800 the field has 5 bits, so its largest value 31 becomes 31 << 3 = 248. The bits of a
// mask must be adjacent, since only their count and the lowest position are used.
std::uint32_t field(std::uint32_t pixel, std::uint32_t mask) {
  // An empty mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
  if (mask == 0) return 0;
  const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
  const int width = BITCOUNT(mask);
  return width <= 8 ? value << (8 - width) : value >> (width - 8);
}

// `icon` drawn at `size` over white, with every pixel that does not stay white in `color` and
// the rest transparent.
gui::Image silhouette(const gui::Icon& icon, gui::Size size, gui::Color color) {
  gui::Image out(size.width, size.height, 0);
  // The loops below divide by both sides of the size, and an empty icon has no pixels to sample.
  if (icon.empty() || size.width <= 0 || size.height <= 0) return out;
  const gui::Image& src = icon.image();
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      std::uint8_t white[4] = {255, 255, 255, 255};
      // Takes the nearest source pixel; multiplying before dividing keeps the fraction, so from 32
      // to 16 pixels x = 5 reads column 10. Blending over white lets transparent and white pixels
      // drop out by the same test.
      gui::blendPixel(white, src.at(x * src.width / size.width, y * src.height / size.height));
      if (white[0] == 255 && white[1] == 255 && white[2] == 255) continue;
      std::uint8_t* p = out.at(x, y);
      p[0] = std::uint8_t(color.red());
      p[1] = std::uint8_t(color.green());
      p[2] = std::uint8_t(color.blue());
      p[3] = 255;
    }
  }
  return out;
}

void drawSilhouette(gui::Canvas& canvas, const gui::Icon& icon, gui::Rect place, gui::Point at,
                    gui::Color color) {
  gui::ImageDraw draw;
  // The silhouette is already made at the size of the place, so source and destination match and
  // the canvas need not stretch it.
  draw.image = std::make_shared<gui::Image>(silhouette(icon, {place.width, place.height}, color));
  draw.name = icon.source();
  draw.dest = {at.x, at.y, place.width, place.height};
  draw.source = {0, 0, place.width, place.height};
  draw.transparent = true;
  canvas.drawImage(draw);
}

// Nearest-pixel scaling that copies all four bytes, alpha included. `src` must not be empty, which
// the caller checks.
gui::Image scaled(const gui::Image& src, gui::Size size) {
  gui::Image out(size.width, size.height, 0);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      std::copy_n(src.at(x * src.width / size.width, y * src.height / size.height), 4,
                  out.at(x, y));
  return out;
}

}  // namespace

gui::Color RGB2COLOR(std::uint32_t packed) {
  return gui::RGB(int(packed & 255), int((packed >> 8) & 255), int((packed >> 16) & 255));
}

std::uint16_t BITCOUNT(std::uint32_t value) {
  std::uint16_t count = 0;
  for (int i = 0; i < 32 && value != 0; ++i, value >>= 1) count += std::uint16_t(value & 1);
  return count;
}

int dibRowSize(int width, int bitsPerPixel) {
  // Rounds the bits up to whole 32-bit words and turns those into bytes: 5 pixels of 8 bits give
  // (40 + 31) >> 5 = 2 words, so 8 bytes.
  return ((width * bitsPerPixel + 31) >> 5) << 2;
}

void COLORTOGRAYSCALE(const DibInfo& source, std::span<const std::uint8_t> pixels,
                      const DibInfo& grayInfo, std::span<std::uint8_t> gray) {
  const int sourceRow = dibRowSize(source.width, source.bitsPerPixel);
  const int bytes = source.bitsPerPixel >> 3;
  const int grayRow = dibRowSize(grayInfo.width, 8);
  for (int r = 0; r < source.height; ++r) {
    for (int c = 0; c < source.width; ++c) {
      const std::size_t at = std::size_t(r) * sourceRow + std::size_t(c) * bytes;
      std::uint32_t p = 0;
      for (int i = 0; i < bytes; ++i) p |= std::uint32_t(pixels[at + i]) << (8 * i);
      const std::uint32_t red = field(p, source.redMask);
      const std::uint32_t green = field(p, source.greenMask);
      const std::uint32_t blue = field(p, source.blueMask);
      // The weights add up to 1000, so white stays 255 and pure red becomes 255 * 299 / 1000 = 76.
      const std::uint32_t level = (red * 299 + green * 587 + blue * 114) / 1000;
      gray[std::size_t(r) * grayRow + std::size_t(c)] = std::uint8_t(std::min(level, 255u));
    }
    // A row of 5 pixels takes 8 bytes, so columns 5 to 7 are padding and get a defined value.
    for (int c = source.width; c < grayRow; ++c) gray[std::size_t(r) * grayRow + c] = 0;
  }
}

bool isMonochrome(const gui::Bitmap& bitmap) {
  if (bitmap.empty()) return false;
  const gui::Image& image = bitmap.image();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Drops the lowest byte, so alpha has no say in whether a pixel counts as black or white.
      const std::uint32_t rgb = image.rgba(x, y) >> 8;
      if (rgb != 0 && rgb != 0xFFFFFF) return false;
    }
  }
  return true;
}

std::optional<gui::Bitmap> COPYGRAYBITMAP(const gui::Bitmap& bitmap) {
  if (bitmap.empty()) return std::nullopt;
  if (isMonochrome(bitmap)) return bitmap;
  const gui::Image& image = bitmap.image();
  // The picture as 32-bit pixels with 8-8-8 masks: bytes blue, green, red, unused.
  const DibInfo source{image.width, image.height, 32, 0xFF0000, 0x00FF00, 0x0000FF};
  std::vector<std::uint8_t> pixels(std::size_t(dibRowSize(image.width, 32)) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      std::uint8_t* d = &pixels[std::size_t(y) * dibRowSize(image.width, 32) + std::size_t(x) * 4];
      // The image holds red first and the masks expect blue in the lowest byte, so red and blue
      // change places. The fourth byte stays 0, as no mask reads it.
      d[0] = p[2];
      d[1] = p[1];
      d[2] = p[0];
    }
  }
  const DibInfo grayInfo{image.width, image.height, 8};
  const int grayRow = dibRowSize(image.width, 8);
  std::vector<std::uint8_t> gray(std::size_t(grayRow) * image.height);
  COLORTOGRAYSCALE(source, pixels, grayInfo, gray);
  gui::Image out(image.width, image.height, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t level = gray[std::size_t(y) * grayRow + x];
      std::uint8_t* d = out.at(x, y);
      d[0] = d[1] = d[2] = level;
      // The gray buffer has no alpha, so it comes from the original and transparent parts stay
      // transparent.
      d[3] = image.at(x, y)[3];
    }
  }
  return gui::Bitmap(std::move(out), bitmap.source());
}

void DRAWEMBOSSEDIMAGEEX(gui::Canvas& canvas, const gui::Icon& icon, gui::Rect place,
                         bool /*colorWork*/) {
  // The highlight has to go first: the shadow then covers all but its edge one pixel to the right
  // and below.
  drawSilhouette(canvas, icon, place, {place.left + 1, place.top + 1},
                 gui::sysColor(gui::COLOR_BTNHIGHLIGHT));
  drawSilhouette(canvas, icon, place, {place.left, place.top}, gui::sysColor(gui::COLOR_BTNSHADOW));
}

void DRAWCOLOREDIMAGEEX(gui::Canvas& canvas, const gui::Icon& icon, gui::Rect place,
                        std::uint32_t color) {
  drawSilhouette(canvas, icon, place, {place.left, place.top}, RGB2COLOR(color));
}

std::optional<gui::Icon> GETFILEHICON(const std::string& file, int /*index*/, bool small) {
  const gui::Icon icon = gui::Icon::fromFile(file);
  if (icon.empty()) return std::nullopt;
  const int side = small ? 16 : 32;
  return gui::Icon(gui::Bitmap(scaled(icon.image(), {side, side}), icon.source()));
}

std::optional<gui::Icon> BITMAP2ICON(const std::optional<gui::Bitmap>& bitmap,
                                     std::uint32_t transparent) {
  if (!bitmap || bitmap->empty()) return std::nullopt;
  return gui::Icon::withMaskColor(bitmap->image(), RGB2COLOR(transparent), bitmap->source());
}

}  // namespace framework

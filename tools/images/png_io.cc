/*
 * Holds pictures as straight-alpha RGBA bytes and moves them to and from PNG files through
 * libpng's simplified interface. Reading asks libpng for RGBA whatever the file stores, so
 * cropping, blending and comparing work on one layout. Writing goes back to three channels when no
 * pixel needs alpha.
 */
#include "tools/images/png_io.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace tools {

RgbaImage::RgbaImage(int w, int h, std::uint32_t rgba)
    : width(w), height(h), pixels(std::size_t(w) * h * 4) {
  // The colour is packed with red in the highest byte and alpha in the lowest: 0xFF000080 becomes
  // 255, 0, 0, 128.
  const std::uint8_t colour[4] = {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16),
                                  std::uint8_t(rgba >> 8), std::uint8_t(rgba)};
  for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], colour, 4);
}

RgbaImage RgbaImage::crop(int x, int y, int w, int h) const {
  RgbaImage out(w, h);
  for (int row = 0; row < h; ++row) std::memcpy(out.at(0, row), at(x, y + row), std::size_t(w) * 4);
  return out;
}

void RgbaImage::draw(const RgbaImage& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    for (int sx = 0; sx < src.width; ++sx) {
      const int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= width || dy >= height) continue;
      const std::uint8_t* s = src.at(sx, sy);
      std::uint8_t* d = at(dx, dy);
      const unsigned sa = s[3], da = d[3];
      // Porter-Duff "over" on straight (not premultiplied) alpha, rounded.
      const unsigned outA = sa + da * (255 - sa) / 255;
      // Both pixels are fully transparent here; the divisions below would divide by zero.
      if (outA == 0) {
        std::fill(d, d + 4, 0);
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        // Half the divisor is added before dividing. White at alpha 128 over opaque black: outA is
        // 255, num is 8323200, and (8323200 + 32512) / 65025 gives 128.
        const unsigned num = s[c] * sa * 255 + d[c] * da * (255 - sa);
        d[c] = std::uint8_t((num + outA * 255 / 2) / (outA * 255));
      }
      d[3] = std::uint8_t(outA);
    }
  }
}

std::optional<RgbaImage> readPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out(int(image.width), int(image.height));
  // Row stride 0 means tightly packed rows, which is how pixels is laid out.
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

bool writePng(const std::string& path, const RgbaImage& in) {
  // One pixel with alpha below 255 keeps the alpha channel for the whole file.
  bool allOpaque = true;
  for (std::size_t i = 3; i < in.pixels.size(); i += 4)
    allOpaque = allOpaque && in.pixels[i] == 255;
  std::vector<std::uint8_t> rgb;
  const void* buffer = in.pixels.data();
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(in.width);
  image.height = png_uint_32(in.height);
  image.format = PNG_FORMAT_RGBA;
  if (allOpaque) {
    rgb.reserve(in.pixels.size() / 4 * 3);
    for (std::size_t i = 0; i < in.pixels.size(); i += 4)
      rgb.insert(rgb.end(), in.pixels.begin() + i, in.pixels.begin() + i + 3);
    buffer = rgb.data();
    image.format = PNG_FORMAT_RGB;
  }
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, buffer, 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace tools

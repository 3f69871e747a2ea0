/*
 * Fills, reads, copies and blends pixel buffers; draw clips each source pixel and hands the rest
 * to blendPixel.
 */
#include "platform/gui/image.h"

#include <algorithm>
#include <cstring>

namespace gui {

// A negative side counts as zero for the buffer but is stored as given, so such a picture holds no
// pixels and reports itself empty.
Image::Image(int w, int h, std::uint32_t rgba)
    : width(w), height(h), pixels(std::size_t(std::max(w, 0)) * std::max(h, 0) * 4) {
  const std::uint8_t colour[4] = {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16),
                                  std::uint8_t(rgba >> 8), std::uint8_t(rgba)};
  for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], colour, 4);
}

std::uint32_t Image::rgba(int x, int y) const {
  const std::uint8_t* p = at(x, y);
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

Image Image::crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int row = 0; row < h; ++row) std::memcpy(out.at(0, row), at(x, y + row), std::size_t(w) * 4);
  return out;
}

void blendPixel(std::uint8_t* d, const std::uint8_t* s) {
  const unsigned sa = s[3], da = d[3];
  if (sa == 255) {
    std::memcpy(d, s, 4);
    return;
  }
  // Straight (not premultiplied) alpha, rounded.
  const unsigned outA = sa + da * (255 - sa) / 255;
  // Both pixels are fully transparent; leaving here keeps the division below from dividing by
  // zero.
  if (outA == 0) {
    std::fill(d, d + 4, 0);
    return;
  }
  for (int c = 0; c < 3; ++c) {
    // White at alpha 128 over opaque black gives outA 255 and num 255 * 128 * 255 = 8323200;
    // adding 32512 and dividing by 65025 gives 128.
    const unsigned num = s[c] * sa * 255 + d[c] * da * (255 - sa);
    d[c] = std::uint8_t((num + outA * 255 / 2) / (outA * 255));
  }
  d[3] = std::uint8_t(outA);
}

void Image::draw(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    for (int sx = 0; sx < src.width; ++sx) {
      const int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= width || dy >= height) continue;
      blendPixel(at(dx, dy), src.at(sx, sy));
    }
  }
}

}  // namespace gui

// Pictures in memory: 8-bit RGBA pixels, row by row from the top. Bitmaps, icons, the raster
// canvas and the image files all hold their pixels in this form.
#pragma once

#include <cstdint>
#include <vector>

namespace gui {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // four bytes (red, green, blue, alpha) per pixel

  Image() = default;
  // A picture filled with one colour given as 0xRRGGBBAA.
  Image(int w, int h, std::uint32_t rgba = 0);

  bool empty() const { return width <= 0 || height <= 0; }
  // REQUIRES: (x, y) lies inside the picture.
  std::uint8_t* at(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
  // The pixel as 0xRRGGBBAA; REQUIRES: (x, y) lies inside the picture.
  std::uint32_t rgba(int x, int y) const;
  // The w x h rectangle at (x, y); REQUIRES: it lies inside the picture.
  Image crop(int x, int y, int w, int h) const;
  // Draws `src` with its top left corner at (x, y), blending by the source's alpha; the parts
  // outside this picture are cut off.
  void draw(const Image& src, int x, int y);
  bool operator==(const Image&) const = default;
};

// Porter-Duff "over" of one straight-alpha RGBA pixel `s` onto `d`.
void blendPixel(std::uint8_t* d, const std::uint8_t* s);

}  // namespace gui

// Reading and writing PNG files as 8-bit RGBA pixels (libpng). Used by the image generator and
// by the tests that check the shipped pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// Pixels row by row, four bytes (red, green, blue, alpha) each.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  RgbaImage() = default;
  // A picture filled with one colour.
  RgbaImage(int w, int h, std::uint32_t rgba = 0);

  std::uint8_t* at(int x, int y) { return &pixels[(std::size_t(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 4]; }
  // The w x h rectangle at (x, y); REQUIRES: it lies inside the picture.
  RgbaImage crop(int x, int y, int w, int h) const;
  // Draws `src` with its top left corner at (x, y), blending by the source's alpha; the parts
  // outside this picture are cut off.
  void draw(const RgbaImage& src, int x, int y);
  bool operator==(const RgbaImage&) const = default;
};

// Any PNG (palette, grey, 16-bit, interlaced) converted to RGBA; nothing when the file is
// missing or is no valid PNG.
std::optional<RgbaImage> readPng(const std::string& path);
// Writes an 8-bit RGBA PNG, or RGB when every pixel is opaque; false when the file cannot be
// written. The output depends only on the pixels.
bool writePng(const std::string& path, const RgbaImage& image);

}  // namespace tools

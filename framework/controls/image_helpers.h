// The image helpers of the hover buttons: colours from packed values, a clamp, a bit count, the
// gray copy of a bitmap for the disabled look, the embossed and the one-colour drawing of an
// icon, icons from files and from bitmaps with a transparent colour. Plain functions without
// state, GUI thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"
#include "platform/gui/gdi_objects.h"

namespace framework {

// The colour of a packed value: red in the lowest byte, green in the second, blue in the third.
gui::Color RGB2COLOR(std::uint32_t packed);

// `value` held between `low` and `high`; the lower limit is tested first.
template <typename T>
T SETINLIMITS(T value, T low, T high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// The number of 1 bits of `value`.
std::uint16_t BITCOUNT(std::uint32_t value);

// A device-independent picture: rows padded to four bytes, pixels as little-endian integers of
// bitsPerPixel / 8 bytes, colour fields given by masks.
struct DibInfo {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::uint32_t redMask = 0;
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
};

// Bytes of one row of `width` pixels of `bitsPerPixel`, padded to four bytes.
int dibRowSize(int width, int bitsPerPixel);

// Fills `gray` (8 bits per pixel, rows of dibRowSize(width, 8) bytes, padding 0) with the gray
// level (red 299 + green 587 + blue 114) / 1000 of each pixel of `source`, each colour field
// widened to 8 bits by its mask's width. REQUIRES: the buffers hold the rows their info gives.
void COLORTOGRAYSCALE(const DibInfo& source, std::span<const std::uint8_t> pixels,
                      const DibInfo& grayInfo, std::span<std::uint8_t> gray);

// The gray copy of `bitmap` (a linear gray ramp); a monochrome bitmap (only black and white
// pixels) is its own copy and comes back unchanged; none for an empty bitmap.
std::optional<gui::Bitmap> COPYGRAYBITMAP(const gui::Bitmap& bitmap);
// Whether `bitmap` has only black and white pixels.
bool isMonochrome(const gui::Bitmap& bitmap);

// `icon` at `place` (left, top, width, height) in the disabled look: its shape in the shadow
// colour with a highlight line one pixel below and to the right. `colorWork` chooses a colour or
// a monochrome work picture; both give the same shape here.
void DRAWEMBOSSEDIMAGEEX(gui::Canvas& canvas, const gui::Icon& icon, gui::Rect place,
                         bool colorWork);
// `icon` at `place` as a silhouette: every pixel that is not white takes `color`.
void DRAWCOLOREDIMAGEEX(gui::Canvas& canvas, const gui::Icon& icon, gui::Rect place,
                        std::uint32_t color);

// The picture number `index` of the file `file` as an icon of 16 by 16 (small) or 32 by 32
// pixels; a file holds one picture, so another index falls back to it. None when the file has no
// picture.
std::optional<gui::Icon> GETFILEHICON(const std::string& file, int index, bool small);

// The icon of `bitmap` with the pixels of the packed colour `transparent` made transparent; none
// for no bitmap.
std::optional<gui::Icon> BITMAP2ICON(const std::optional<gui::Bitmap>& bitmap,
                                     std::uint32_t transparent);

}  // namespace framework

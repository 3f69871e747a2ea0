// Reader of Windows BMP files: BITMAPINFOHEADER (or a later, longer header) with BI_RGB pixels of
// 1, 4, 8, 24 or 32 bits, bottom-up or top-down. Everything is bounds-checked against the data:
// a damaged or unsupported file gives an error text, never a read outside the data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gui/image.h"

namespace gui {

// Largest width or height accepted; bigger headers are taken as damage.
constexpr int kMaxImageSide = 16384;

// The picture in `data` (a whole .bmp file). Palette pictures come out opaque; a 32-bit picture
// keeps its fourth byte as alpha when any pixel has a non-zero one, else it is opaque (most
// writers leave that byte 0). On failure returns nullopt and, when `error` is given, sets it.
std::optional<Image> decodeBmp(std::span<const std::uint8_t> data, std::string* error = nullptr);

}  // namespace gui

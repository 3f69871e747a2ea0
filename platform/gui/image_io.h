// Image files: PNG (libpng), JPEG (libjpeg) and BMP (bmp_reader.h), recognised by their first
// bytes rather than their names. Every reader is bounds-checked; a missing, damaged or oversized
// file gives nothing and an error text, never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gui/image.h"

namespace gui {

enum class ImageFormat { kUnknown, kPng, kJpeg, kBmp };

// The format the data's signature names.
ImageFormat imageFormatOf(std::span<const std::uint8_t> data);

// The picture in `data` (a whole file of any supported format). On failure returns nullopt and,
// when `error` is given, sets it.
std::optional<Image> decodeImage(std::span<const std::uint8_t> data, std::string* error = nullptr);
// The picture in the file at `path` (a native path).
std::optional<Image> readImageFile(const std::string& path, std::string* error = nullptr);

// Any PNG (palette, grey, 16-bit, interlaced) as RGBA; nothing when the file is missing or is no
// valid PNG.
std::optional<Image> readPng(const std::string& path);
// Writes an 8-bit RGBA PNG, or RGB when every pixel is opaque; false when the file cannot be
// written. The output depends only on the pixels.
bool writePng(const std::string& path, const Image& image);

}  // namespace gui

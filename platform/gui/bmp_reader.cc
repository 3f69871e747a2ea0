/*
 * Decodes an uncompressed BMP held in memory into an image of red, green, blue and alpha bytes.
 * The header fields are read and checked first, then the palette, then the extent of the pixel
 * rows, and only after that is the image allocated and filled. Each check relies on the ones
 * before it, so their order matters.
 */
#include "platform/gui/bmp_reader.h"

#include <cstring>

namespace gui {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;

// BMP numbers are little-endian; building them from bytes works on any host and at any alignment.
// The caller must have checked that the bytes exist.
std::uint32_t u32(std::span<const std::uint8_t> d, std::size_t at) {
  return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
         std::uint32_t(d[at + 3]) << 24;
}
std::uint16_t u16(std::span<const std::uint8_t> d, std::size_t at) {
  return std::uint16_t(d[at] | d[at + 1] << 8);
}

std::optional<Image> fail(std::string* error, const char* text) {
  if (error) *error = text;
  return std::nullopt;
}

}  // namespace

std::optional<Image> decodeBmp(std::span<const std::uint8_t> data, std::string* error) {
  // This minimum of 54 bytes covers the fixed offsets read below and keeps the subtraction in the
  // header size check from wrapping.
  if (data.size() < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
    return fail(error, "not a BMP file");
  const std::uint32_t pixelOffset = u32(data, 10);
  const std::uint32_t headerSize = u32(data, 14);
  if (headerSize < kInfoHeaderSize || headerSize > data.size() - kFileHeaderSize)
    return fail(error, "unsupported BMP header");
  const std::int32_t width = std::int32_t(u32(data, 18));
  const std::int32_t rawHeight = std::int32_t(u32(data, 22));
  const int bits = u16(data, 28);
  const std::uint32_t compression = u32(data, 30);
  std::uint32_t colours = u32(data, 46);
  if (compression != kBiRgb) return fail(error, "compressed BMP not supported");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    return fail(error, "unsupported BMP bit depth");
  // A negative height marks rows stored from the top down; it is widened before the sign is
  // turned.
  const bool topDown = rawHeight < 0;
  // INT32_MIN has no positive counterpart; it is damage like any other absurd size.
  const std::int64_t height = topDown ? -std::int64_t(rawHeight) : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide)
    return fail(error, "BMP size out of range");

  // The palette follows the header; pictures of 24 and 32 bits have none to read.
  std::uint32_t palette[256] = {};
  if (bits <= 8) {
    const std::uint32_t maxColours = 1u << bits;
    // A colour count of 0 stands for the full palette, such as 16 entries at 4 bits.
    if (colours == 0) colours = maxColours;
    if (colours > maxColours) return fail(error, "BMP palette too large");
    const std::uint64_t paletteAt = kFileHeaderSize + std::uint64_t(headerSize);
    if (paletteAt + std::uint64_t(colours) * 4 > data.size())
      return fail(error, "BMP palette truncated");
    for (std::uint32_t i = 0; i < colours; ++i) palette[i] = u32(data, paletteAt + i * 4);
  } else {
    colours = 0;
  }

  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
  // 3 words, so 12 bytes.
  const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
  if (std::uint64_t(pixelOffset) + stride * std::uint64_t(height) > data.size())
    return fail(error, "BMP pixel data truncated");

  Image out(width, int(height));
  bool anyAlpha = false;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* src = data.data() + pixelOffset + stride * std::uint64_t(row);
    // Bottom-up files store the last picture row first.
    const int y = topDown ? row : int(height) - 1 - row;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* d = out.at(x, y);
      if (bits <= 8) {
        const int perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        const int shift = 8 - bits * (x % perByte + 1);
        const std::uint32_t index = (src[x / perByte] >> shift) & ((1u << bits) - 1);
        // A short palette can be smaller than the index range, so each index is tested.
        if (index >= colours) return fail(error, "BMP colour index outside the palette");
        const std::uint32_t c = palette[index];  // blue, green, red, unused
        d[0] = std::uint8_t(c >> 16);
        d[1] = std::uint8_t(c >> 8);
        d[2] = std::uint8_t(c);
        d[3] = 255;
      } else {
        const std::uint8_t* p = src + std::size_t(x) * (bits / 8);
        d[0] = p[2];
        d[1] = p[1];
        d[2] = p[0];
        d[3] = bits == 32 ? p[3] : 255;
        anyAlpha = anyAlpha || (bits == 32 && p[3] != 0);
      }
    }
  }
  // With every alpha byte 0 the whole picture would be invisible, so it is made opaque.
  if (bits == 32 && !anyAlpha)
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return out;
}

}  // namespace gui

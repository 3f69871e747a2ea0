/*
 * Turns file bytes into RGBA pictures and pictures into PNG files. A read loads the whole file,
 * picks a decoder by signature, and the PNG and JPEG decoders compare both sides with
 * kMaxImageSide before they allocate pixels. Failure comes back as nullopt, with a text if the
 * caller passed a place for it. Fatal libjpeg errors return by longjmp, which is why JPEG decoding
 * is split into an inner function without owning locals and an outer one that holds the buffers.
 */
#include "platform/gui/image_io.h"

// clang-format off
#include <cstdio>
#include <csetjmp>
#include <jpeglib.h>
#include <png.h>
// clang-format on

#include <cstring>
#include <fstream>
#include <vector>

#include "platform/gui/bmp_reader.h"

namespace gui {
namespace {

// Files larger than this are not pictures the program shows.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// Lets a decoder set the text and return in one statement; a null `error` drops the text.
std::optional<Image> fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

std::optional<Image> decodePng(std::span<const std::uint8_t> data, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
    return fail(error, std::string("damaged PNG: ") + image.message);
  // The header alone gives the size, so an absurd one is refused before memory is taken for it.
  // libpng still holds its read state here, hence the explicit free.
  if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide) {
    png_image_free(&image);
    return fail(error, "PNG size out of range");
  }
  // Set between the two read calls: libpng then converts palette, grey and 16-bit data to four
  // 8-bit channels, which is the layout Image holds.
  image.format = PNG_FORMAT_RGBA;
  Image out(int(image.width), int(image.height));
  // The row stride of 0 tells libpng that rows are packed without padding, as they are in
  // `pixels`.
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    std::string text = std::string("damaged PNG: ") + image.message;
    png_image_free(&image);
    return fail(error, text);
  }
  return out;
}

// libjpeg reports fatal errors through error_exit, which must not return; it jumps back to the
// decoder. Only trivially destructible objects live between the two frames.
struct JpegError {
  // Must stay the first member: jpegErrorExit gets only a pointer to the manager and casts it to
  // the enclosing JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr cinfo) {
  auto* e = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  std::longjmp(e->jump, 1);
}

// Replaces libjpeg's default output, which would print messages to stderr.
void jpegSilent(j_common_ptr) {}

// Decodes into `out`, which the caller sized to `maxPixels` at most; false with `message` set on
// failure.
bool decodeJpegInto(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& rgb, int& width,
                    int& height, char* message) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  // The handlers and the jump target are in place before the first library call that can raise an
  // error.
  cinfo.err = jpeg_std_error(&err.manager);
  err.manager.error_exit = jpegErrorExit;
  err.manager.output_message = jpegSilent;
  // setjmp returns 0 when first called and 1 when jpegErrorExit jumps back. The pixel vector
  // belongs to the caller, so the jump skips no destructor and the vector is freed normally.
  if (setjmp(err.jump)) {
    std::strcpy(message, err.message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxImageSide ||
      cinfo.image_height > kMaxImageSide) {
    std::strcpy(message, "JPEG size out of range");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // Has to come after the header is read, which sets a default, and before decompression starts.
  // Grey and YCbCr files come out as three channels; a colour space libjpeg cannot convert to RGB
  // ends in the error path.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  width = int(cinfo.output_width);
  height = int(cinfo.output_height);
  rgb.resize(std::size_t(width) * height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // The library advances output_scanline by the rows it delivered, so the target is worked out
    // anew each time: at width 10, scanline 2 starts at byte 60.
    JSAMPROW row = rgb.data() + std::size_t(cinfo.output_scanline) * width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

std::optional<Image> decodeJpeg(std::span<const std::uint8_t> data, std::string* error) {
  std::vector<std::uint8_t> rgb;
  int width = 0, height = 0;
  char message[JMSG_LENGTH_MAX] = {};
  if (!decodeJpegInto(data, rgb, width, height, message))
    return fail(error, std::string("damaged JPEG: ") + message);
  Image out(width, height);
  // Widens three bytes to four: pixel 1 is read from byte 3 and written at byte 4. JPEG has no
  // alpha, so every pixel becomes opaque.
  for (std::size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
    std::memcpy(&out.pixels[i], &rgb[j], 3);
    out.pixels[i + 3] = 255;
  }
  return out;
}

}  // namespace

// Each length is tested before its bytes are read, so short or empty data is simply unknown.
ImageFormat imageFormatOf(std::span<const std::uint8_t> data) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (data.size() >= 8 && std::memcmp(data.data(), kPng, 8) == 0) return ImageFormat::kPng;
  if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return ImageFormat::kJpeg;
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return ImageFormat::kBmp;
  return ImageFormat::kUnknown;
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> data, std::string* error) {
  switch (imageFormatOf(data)) {
    case ImageFormat::kPng:
      return decodePng(data, error);
    case ImageFormat::kJpeg:
      return decodeJpeg(data, error);
    case ImageFormat::kBmp:
      return decodeBmp(data, error);
    case ImageFormat::kUnknown:
      break;
  }
  return fail(error, "unknown image format");
}

namespace {
// The whole file at `path`; nothing (and `error` set) when it cannot be read or is too large.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                       std::string* error) {
  // Opened at the end so that tellg gives the size; the position is set back to the start before
  // reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  const std::streamoff size = in.tellg();
  // A negative size means tellg failed. The limit is 256 << 20 = 268435456 bytes, tested before
  // the buffer is allocated.
  if (size < 0 || std::uintmax_t(size) > kMaxFileBytes) {
    if (error) *error = "file too large: " + path;
    return std::nullopt;
  }
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.data()), size)) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  return data;
}
}  // namespace

std::optional<Image> readImageFile(const std::string& path, std::string* error) {
  std::optional<std::vector<std::uint8_t>> data = readFileBytes(path, error);
  if (!data) return std::nullopt;
  return decodeImage(*data, error);
}

// Checks the signature itself instead of calling decodeImage, so a JPEG or BMP is turned down even
// under a PNG name.
std::optional<Image> readPng(const std::string& path) {
  std::optional<std::vector<std::uint8_t>> data = readFileBytes(path, nullptr);
  if (!data || imageFormatOf(*data) != ImageFormat::kPng) return std::nullopt;
  return decodePng(*data, nullptr);
}

bool writePng(const std::string& path, const Image& in) {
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
  // Drops the alpha bytes into a separate packed buffer, which must live until the write below;
  // otherwise the picture's own pixels are written directly.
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

}  // namespace gui

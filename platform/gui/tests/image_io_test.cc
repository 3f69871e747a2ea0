/*
 * Checks the image readers against pictures whose pixels are known beforehand. BMP files are built
 * byte by byte in memory, which lets a test spoil a single header field, and JPEG data is made
 * with libjpeg itself. Good input must come back pixel for pixel, or nearly so for JPEG, while
 * damaged input must fail or, for a cut JPEG, may decode in part. The general reader goes by a
 * file's content, so some files here carry a misleading extension.
 */
#include "platform/gui/image_io.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gui/bmp_reader.h"
#include "platform/os/testing/scratch_folder.h"

namespace gui {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as BMP fields are stored. The checked at() throws if a test gives an
// offset beyond the buffer.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = std::uint8_t(v >> (8 * i));
}
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b.at(at) = std::uint8_t(v);
  b.at(at + 1) = std::uint8_t(v >> 8);
}

// A BI_RGB BMP of `width` x `height`, bottom-up: palette pictures take pixel indexes, others
// packed 0xRRGGBB values; `palette` holds 0xRRGGBB entries.
Bytes makeBmp(int bits, int width, int height, const std::vector<std::uint32_t>& pixels,
              const std::vector<std::uint32_t>& palette = {}) {
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes instead of 9.
  const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
  // The file header takes 14 bytes and the info header 40, so the palette starts at 54 with 4
  // bytes an entry.
  const std::size_t offset = 14 + 40 + palette.size() * 4;
  // The zero fill matters: it leaves the compression field at 0 for BI_RGB and gives the packed
  // pixels below clear bytes to be ORed into.
  Bytes b(offset + stride * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, std::uint32_t(b.size()));
  put32(b, 10, std::uint32_t(offset));
  put32(b, 14, 40);
  put32(b, 18, std::uint32_t(width));
  put32(b, 22, std::uint32_t(height));
  put16(b, 26, 1);
  put16(b, 28, std::uint16_t(bits));
  put32(b, 46, std::uint32_t(palette.size()));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint32_t c = palette[i];
    b[54 + i * 4] = std::uint8_t(c);  // blue
    b[55 + i * 4] = std::uint8_t(c >> 8);
    b[56 + i * 4] = std::uint8_t(c >> 16);
  }
  for (int y = 0; y < height; ++y) {
    // Bottom-up order puts the picture's first row last in the file.
    std::uint8_t* row = &b[offset + stride * std::size_t(height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = pixels[std::size_t(y) * width + x];
      if (bits <= 8) {
        const int perByte = 8 / bits;
        // The leftmost pixel takes the highest bits. With 4 bits, x = 0 is shifted by 8 - 4 = 4
        // and x = 1 by 8 - 8 = 0.
        row[x / perByte] |= std::uint8_t(v << (8 - bits * (x % perByte + 1)));
      } else {
        // Colours are stored blue first. With 32 bits the fourth byte stays 0.
        std::uint8_t* p = row + std::size_t(x) * (bits / 8);
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v >> 16);
      }
    }
  }
  return b;
}

std::uint32_t rgbAt(const Image& image, int x, int y) {
  // The packed value ends in alpha, so the shift leaves 0xRRGGBB.
  return image.rgba(x, y) >> 8;
}

TEST(BmpReaderTest, ReadsEveryBitDepth) {
  // 3 x 2 pictures (odd width, so rows are padded) with distinct corners.
  const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  struct Case {
    int bits;
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint32_t> palette;
  };
  const std::vector<std::uint32_t> colours = {0xFF0000, 0x00FF00, 0x0000FF,
                                              0x123456, 0xFFFFFF, 0x000000};
  const Case cases[] = {
      {1, {1, 0, 1, 0, 1, 1}, {0x000000, 0xFF0000}},
      {4, {1, 2, 3, 0, 3, 2}, palette},
      {8, {3, 2, 1, 0, 1, 2}, palette},
      {24, colours, {}},
      {32, colours, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    std::string error;
    std::optional<Image> image = decodeBmp(makeBmp(c.bits, 3, 2, c.pixels, c.palette), &error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    for (int i = 0; i < 6; ++i) {
      // A palette picture is expected to come back as the colours its indexes stand for, not as
      // the indexes.
      const std::uint32_t want = c.bits <= 8 ? c.palette[c.pixels[i]] : c.pixels[i];
      EXPECT_EQ(rgbAt(*image, i % 3, i / 3), want) << "pixel " << i;
      // Opaque at every depth, even at 32 bits, where the file's fourth byte is 0.
      EXPECT_EQ(image->at(i % 3, i / 3)[3], 255);
    }
  }
}

TEST(BmpReaderTest, TopDownPicturesKeepTheirOrder) {
  // The builder stores the bottom row first, so the blue pixel comes first in the file and becomes
  // the top one when the height is negative.
  Bytes b = makeBmp(24, 1, 2, {0xFF0000, 0x0000FF});
  put32(b, 22, std::uint32_t(-2));  // the same rows now read top-down
  std::optional<Image> image = decodeBmp(b);
  ASSERT_TRUE(image);
  EXPECT_EQ(rgbAt(*image, 0, 0), 0x0000FFu);
  EXPECT_EQ(rgbAt(*image, 0, 1), 0xFF0000u);
}

TEST(BmpReaderTest, DamagedFilesGiveAnErrorNeverAnOverRead) {
  // Each row is 5 bytes padded to 8, and the pixels start at 54 + 2 * 4 = 62, so the file has 62 +
  // 4 * 8 = 94 bytes and every shorter length is tried.
  const Bytes good = makeBmp(8, 5, 4, std::vector<std::uint32_t>(20, 1), {0, 0xFFFFFF});
  // Every truncation fails cleanly (run under the sanitizers, an over-read would show).
  for (std::size_t n = 0; n < good.size(); ++n) {
    Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(n));
    EXPECT_FALSE(decodeBmp(cut)) << n << " bytes";
  }
  // Works on a fresh copy, so each damaged file has just one wrong field. Pass false for 16-bit
  // fields, since a 32-bit write would also overwrite the field after it.
  auto patched = [&](std::size_t at, std::uint32_t v, bool wide = true) {
    Bytes b = good;
    if (wide)
      put32(b, at, v);
    else
      put16(b, at, std::uint16_t(v));
    return b;
  };
  const Bytes damaged[] = {
      patched(18, 100000),                  // absurd width
      patched(22, 0x80000000u),             // height INT32_MIN
      patched(18, 0),                       // no width
      patched(10, 0xFFFFFFF0u),             // pixels far beyond the end
      patched(14, 0xFFFFFFFFu),             // header larger than the file
      patched(46, 300),                     // palette larger than 8 bits allow
      patched(28, 16, false),               // unsupported depth
      patched(30, 1),                       // RLE compression
      makeBmp(8, 2, 1, {0, 5}, {0, 0xFF}),  // index beyond the two palette entries
  };
  for (const Bytes& b : damaged) {
    std::string error;
    EXPECT_FALSE(decodeBmp(b, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(ImageIoTest, PngRoundTripAndFormatBySignature) {
  os::testing::ScratchFolder folder;
  Image picture(3, 2, 0x10203040);
  // One pixel differs from the rest, so a reader that mixed up rows or columns would be noticed.
  // The alpha of 0x40 must survive as well.
  picture.at(2, 1)[0] = 0xFF;
  ASSERT_TRUE(writePng(folder / "a.png", picture));
  EXPECT_EQ(readPng(folder / "a.png"), picture);
  // The same picture through the general reader, whatever the file is called.
  std::filesystem::copy_file(folder / "a.png", folder / "a.bmp");
  EXPECT_EQ(readImageFile(folder / "a.bmp"), picture);

  // The 58 bytes are 54 of headers and one 3-byte pixel padded to 4. The length is given because
  // the data contains zero bytes, and the temporary buffer lives until the whole expression is
  // done.
  folder.write(
      "b.bmp",
      std::string(reinterpret_cast<const char*>(makeBmp(24, 1, 1, {0xABCDEF}).data()), 58));
  std::optional<Image> bmp = readImageFile(folder / "b.bmp");
  ASSERT_TRUE(bmp);
  EXPECT_EQ(rgbAt(*bmp, 0, 0), 0xABCDEFu);
  EXPECT_FALSE(readPng(folder / "b.bmp"));  // a BMP is no PNG

  std::string error;
  EXPECT_FALSE(readImageFile(folder / "missing.png", &error));
  EXPECT_FALSE(error.empty());
  // The signature is a true PNG one, so the file is taken for a PNG and must then fail on its
  // content.
  folder.write("bad.png", "\x89PNG\r\n\x1a\n garbage");
  EXPECT_FALSE(readImageFile(folder / "bad.png", &error));
  folder.write("text.jpg", "hello");
  EXPECT_FALSE(readImageFile(folder / "text.jpg", &error));
}

// A solid 16 x 8 JPEG of one colour, made with libjpeg.
Bytes makeJpeg(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // libjpeg needs its error handler in place before the compressor is created, as creation can
  // already report errors.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = 16;
  cinfo.image_height = 8;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so they come after it is set and before the
  // quality, which they would otherwise reset.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row;
  for (int i = 0; i < 16; ++i) row.insert(row.end(), {r, g, b});
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The buffer pointer and size are final only after jpeg_finish_compress. Destroying the
  // compressor does not release the buffer, so it is copied here and freed separately.
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

TEST(ImageIoTest, DecodesJpegAndRejectsDamagedOnes) {
  const Bytes jpeg = makeJpeg(200, 40, 10);
  std::string error;
  std::optional<Image> image = decodeImage(jpeg, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  const std::uint8_t* p = image->at(5, 5);
  // JPEG is lossy, so even a solid colour may come back a few steps off.
  EXPECT_NEAR(p[0], 200, 4);
  EXPECT_NEAR(p[1], 40, 4);
  EXPECT_NEAR(p[2], 10, 4);

  // The cuts fall right after the start, within the headers and halfway through the data. If a
  // picture does come back, it must still have the full width.
  for (std::size_t n : {std::size_t(3), std::size_t(20), jpeg.size() / 2}) {
    Bytes cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(n));
    // A cut JPEG either fails or decodes with the missing part filled in; it never crashes.
    std::optional<Image> partial = decodeImage(cut, &error);
    if (partial) {
      EXPECT_EQ(partial->width, 16);
    }
  }
}

}  // namespace
}  // namespace gui

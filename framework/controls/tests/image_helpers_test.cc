#include "framework/controls/image_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/raster_canvas.h"
#include "platform/gui/recording_canvas.h"

namespace framework {
namespace {

TEST(ImageHelpersTest, ColoursLimitsAndBitCounts) {
  EXPECT_EQ(RGB2COLOR(0x0000FF), gui::RGB(255, 0, 0));
  EXPECT_EQ(RGB2COLOR(0xFF0000), gui::RGB(0, 0, 255));
  EXPECT_EQ(SETINLIMITS(1, 2, 10), 2);
  EXPECT_EQ(SETINLIMITS(12, 2, 10), 10);
  EXPECT_EQ(SETINLIMITS(5, 2, 10), 5);
  EXPECT_EQ(SETINLIMITS(5, 8, 3), 8);  // the lower limit is tested first
  EXPECT_EQ(BITCOUNT(0), 0);
  EXPECT_EQ(BITCOUNT(0xF800), 5);
  EXPECT_EQ(BITCOUNT(0xFFFFFFFF), 32);
}

TEST(ImageHelpersTest, SixteenBitPixelsTurnGrayByTheirWeights) {
  // White, pure red and a padded row: 5 pixels of 16 bits (10 bytes + 2 padding) per row.
  const DibInfo source{5, 1, 16, 0xF800, 0x07E0, 0x001F};
  std::vector<std::uint8_t> pixels(12, 0);
  pixels[0] = 0xFF;
  pixels[1] = 0xFF;  // 0xFFFF
  pixels[2] = 0x00;
  pixels[3] = 0xF8;  // 0xF800
  const DibInfo grayInfo{5, 1, 8};
  std::vector<std::uint8_t> gray(8, 0xAA);
  COLORTOGRAYSCALE(source, pixels, grayInfo, gray);
  EXPECT_EQ(dibRowSize(5, 8), 8);
  EXPECT_EQ(gray[0], 250);  // red 248, green 252, blue 248
  EXPECT_EQ(gray[1], 74);
  EXPECT_EQ(gray[2], 0);
  for (int i = 5; i < 8; ++i) EXPECT_EQ(gray[std::size_t(i)], 0) << i;
}

TEST(ImageHelpersTest, TheGrayCopyOfAMonochromeBitmapIsItself) {
  gui::Image mono(2, 1, 0xFFFFFFFF);
  mono.at(1, 0)[0] = mono.at(1, 0)[1] = mono.at(1, 0)[2] = 0;
  const gui::Bitmap bitmap(mono);
  ASSERT_TRUE(COPYGRAYBITMAP(bitmap));
  EXPECT_EQ(COPYGRAYBITMAP(bitmap)->shared(), bitmap.shared());

  const gui::Bitmap red(gui::Image(1, 1, 0xFF0000FF));
  const auto gray = COPYGRAYBITMAP(red);
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->image().rgba(0, 0), 0x4C4C4CFFu);  // 255 * 299 / 1000 = 76
  EXPECT_FALSE(COPYGRAYBITMAP(gui::Bitmap()));
}

TEST(ImageHelpersTest, SilhouettesPaintTheIconsShapeOnly) {
  gui::Image picture(2, 1, 0xFFFFFFFF);
  picture.at(0, 0)[0] = 10;  // one dark pixel, one white
  const gui::Icon icon{gui::Bitmap(picture)};
  gui::RecordingCanvas canvas({20, 20});
  DRAWCOLOREDIMAGEEX(canvas, icon, {4, 5, 2, 1}, 0x0A9600);
  DRAWEMBOSSEDIMAGEEX(canvas, icon, {4, 5, 2, 1}, false);
  const auto images = canvas.opsOf(gui::OpKind::kImage);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0]->rect, (gui::Rect{4, 5, 2, 1}));
  EXPECT_EQ(images[1]->rect, (gui::Rect{5, 6, 2, 1}));  // the highlight below and right
  EXPECT_EQ(images[2]->rect, (gui::Rect{4, 5, 2, 1}));  // the shadow on top
  EXPECT_FALSE(BITMAP2ICON(std::nullopt, 0));

  gui::RasterCanvas raster({8, 8});
  raster.fillRect({0, 0, 8, 8}, gui::Brush(gui::RGB(1, 2, 3)));
  DRAWCOLOREDIMAGEEX(raster, icon, {0, 0, 2, 1}, 0x0A9600);
  EXPECT_EQ(raster.image().rgba(0, 0), 0x00960AFFu);
  EXPECT_EQ(raster.image().rgba(1, 0), 0x010203FFu);  // white stays transparent
}

}  // namespace
}  // namespace framework

/*
 * Records the drawing operations of the gradient and of the shell background and compares their
 * rectangles and colours with expected ones. The gradient is called directly on three canvas
 * sizes. The background is driven through a shell that passes its erase, expose and resize events
 * on, and one such shell goes from no background to a gradient and then to a bitmap.
 */
#include "framework/windows/shell_background.h"

#include <gtest/gtest.h>

#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/image.h"
#include "platform/gui/recording_canvas.h"

namespace framework::testing {
namespace {

// A shell that paints its background as the program's shell does.
class PaintedShell : public gui::ShellWindow {
 public:
  using gui::ShellWindow::ShellWindow;
  // True tells the caller that the erase is dealt with, so once a background is chosen the base
  // class no longer fills the area first.
  bool eraseBackground(gui::Canvas& c) override {
    return background.chosen() || gui::ShellWindow::eraseBackground(c);
  }
  void expose(gui::Canvas& c, gui::Rect) override { background.paint(c, size()); }
  // The background gets the window itself, because a new size must invalidate the whole area and
  // not only the strip that was uncovered.
  void resized() override { background.resized(*this); }
  ShellBackground background;
};

TEST(GradientTest, OneBandPerRowFromCyanToBlack) {
  gui::RecordingCanvas canvas({300, 100});
  GRADIENTFILL(canvas, {300, 100});
  const auto bands = canvas.opsOf(gui::OpKind::kFillRect);
  ASSERT_EQ(bands.size(), 100u);
  EXPECT_EQ(bands.front()->rect, (gui::Rect{0, 0, 300, 1}));
  EXPECT_EQ(bands.front()->brush.color, gui::RGB(0, 253, 253));  // c = 2
  EXPECT_EQ(bands.back()->rect, (gui::Rect{0, 99, 300, 1}));
  EXPECT_EQ(bands.back()->brush.color, gui::RGB(0, 0, 0));

  // The first colour depends on the height: 600 rows start at 254, nearer to full cyan than the
  // 253 of 100 rows.
  gui::RecordingCanvas tall({10, 600});
  GRADIENTFILL(tall, {10, 600});
  EXPECT_EQ(tall.opsOf(gui::OpKind::kFillRect).front()->brush.color, gui::RGB(0, 254, 254));

  // Without rows there is no band to fill, so nothing may be drawn.
  gui::RecordingCanvas flat({10, 0});
  GRADIENTFILL(flat, {10, 0});
  EXPECT_TRUE(flat.ops().empty());
}

TEST_F(FormTest, ShellBackgroundCoversTheWholeAreaAndIsRepaintedWholeOnResize) {
  auto shell = gui::create<PaintedShell>();
  shell->setRect({0, 0, 400, 300});
  shell->show(gui::SW_SHOWNORMAL);

  // Nothing chosen: the shell erases as usual.
  gui::RecordingCanvas plain(shell->size());
  EXPECT_FALSE(shell->background.paint(plain, shell->size()));
  EXPECT_TRUE(plain.ops().empty());

  shell->background.setGradient();
  // Only the height grows, by 20 rows. The gradient spans the full height, so the old rows change
  // colour too.
  shell->setRect({0, 0, 400, 320});
  EXPECT_EQ(shell->invalidRect(), shell->canvasArea());  // not only the new strip
  gui::RecordingCanvas gradient(shell->size());
  shell->paintTo(gradient);
  // One fill for each of the 320 rows; a plain erase before them would make it 321.
  EXPECT_EQ(gradient.opsOf(gui::OpKind::kFillRect).size(), 320u);

  gui::Image image(2, 2);
  // The bitmap replaces the gradient, and its 2 by 2 pixels are stretched over the whole canvas
  // area in a single operation.
  shell->background.setBitmap(gui::Bitmap(image, "BkGndBitMap"));
  EXPECT_EQ(shell->background.mode(), ShellBackground::Mode::kBitmap);
  gui::RecordingCanvas picture(shell->size());
  shell->paintTo(picture);
  ASSERT_EQ(picture.opsOf(gui::OpKind::kImage).size(), 1u);
  EXPECT_EQ(picture.opsOf(gui::OpKind::kImage)[0]->rect, shell->canvasArea());
  EXPECT_TRUE(picture.opsOf(gui::OpKind::kFillRect).empty());  // no plain erase before it
}

}  // namespace
}  // namespace framework::testing

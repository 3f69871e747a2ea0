#include "framework/controls/hoverbutton.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/controls/hoverdialogwindow.h"
#include "framework/controls/hpbadd.h"
#include "framework/controls/hpbok.h"
#include "framework/controls/tests/field_fixture.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/recording_canvas.h"

namespace framework::testing {
namespace {

class HoverButtonTest : public FieldTest {
 protected:
  template <typename T = HOVERBUTTON>
  std::shared_ptr<T> button(std::string caption = "Go") {
    auto b = gui::create<T>(dialog_.get(), 40, caption);
    b->setRect({20, 100, 100, 50});
    b->show(gui::SW_SHOWNORMAL);
    return b;
  }
  // The mouse at client point `p` of `b`, as a mouse-move message there.
  void mouseAt(HOVERBUTTON& b, gui::Point p, std::uint64_t keys = 0) {
    const gui::Rect s = b.screenRect();
    gui::setCursorPos({s.left + p.x, s.top + p.y});
    b.dispatch({gui::WM_MOUSEMOVE, keys, 0});
  }
  std::vector<const gui::Op*> paint(HOVERBUTTON& b, gui::RecordingCanvas& canvas) {
    gui::DrawItem item;
    item.canvas = &canvas;
    item.rect = {0, 0, 100, 50};
    item.item = b.handle();
    b.ONDRAWITEM(item);
    return canvas.opsOf(gui::OpKind::kDrawText);
  }
};

TEST_F(HoverButtonTest, TheMouseIsTrackedByCapture) {
  auto b = button();
  mouseAt(*b, {10, 10});
  EXPECT_TRUE(b->MOUSEOVER);
  EXPECT_EQ(gui::captureWindow(), b.get());
  mouseAt(*b, {20, 10});
  EXPECT_EQ(b->hoverRepaints(), 1);
  mouseAt(*b, {200, 10});
  EXPECT_FALSE(b->MOUSEOVER);
  EXPECT_EQ(gui::captureWindow(), nullptr);
  EXPECT_EQ(b->hoverRepaints(), 2);
}

TEST_F(HoverButtonTest, LeavingWithTheButtonHeldKeepsTheCapture) {
  auto b = button();
  mouseAt(*b, {10, 10});
  mouseAt(*b, {200, 10}, gui::MK_LBUTTON);
  EXPECT_FALSE(b->MOUSEOVER);
  EXPECT_EQ(gui::captureWindow(), b.get());
}

TEST_F(HoverButtonTest, AnotherWindowTakingTheCaptureEndsHovering) {
  auto b = button();
  mouseAt(*b, {10, 10});
  gui::setCapture(*dialog_);
  EXPECT_FALSE(b->MOUSEOVER);
  EXPECT_EQ(gui::captureWindow(), dialog_.get());  // the new holder keeps it
}

TEST_F(HoverButtonTest, SetStateFollowsOnlyChanges) {
  auto b = button();
  b->dispatch({gui::BM_SETSTATE, 1, 0});
  EXPECT_TRUE(b->BUTTONDOWN);
  b->dispatch({gui::BM_SETSTATE, 1, 0});
  EXPECT_TRUE(b->BUTTONDOWN);
  b->dispatch({gui::BM_SETSTATE, 0, 0});
  EXPECT_FALSE(b->BUTTONDOWN);
}

TEST_F(HoverButtonTest, EnterClicksTheFocusedButton) {
  auto b = button();
  EXPECT_EQ(b->dispatch({gui::WM_GETDLGCODE, 13, 0}), gui::DLGC_BUTTON | gui::DLGC_WANTALLKEYS);
  dialog_->commands.clear();
  b->dispatch({gui::WM_KEYDOWN, 13, 0});
  ASSERT_FALSE(dialog_->commands.empty());
  EXPECT_EQ(dialog_->commands.front(), 40);
}

TEST_F(HoverButtonTest, EachStatePaintsItsFrameAndCaptionColour) {
  auto b = button("&DXCC");
  struct Case {
    bool over;
    bool down;
    unsigned kind;  // what draws the frame
    gui::Color text;
    int shift;  // pressed: caption one pixel right and down
  };
  const Case cases[] = {
      {false, false, unsigned(gui::OpKind::kEdge), gui::sysColor(gui::COLOR_BTNTEXT), 0},
      {true, false, unsigned(gui::OpKind::kFrameControl), gui::RGB(50, 50, 255), 0},
      {true, true, unsigned(gui::OpKind::kFrameControl), gui::RGB(50, 50, 255), 1},
  };
  int idleLeft = 0;
  for (const Case& c : cases) {
    b->MOUSEOVER = c.over;
    b->BUTTONDOWN = c.down;
    gui::RecordingCanvas canvas({100, 50});
    const auto texts = paint(*b, canvas);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->textColor, c.text);
    EXPECT_EQ(texts[0]->text, "&DXCC");
    EXPECT_FALSE(canvas.opsOf(gui::OpKind(c.kind)).empty());
    if (c.kind == unsigned(gui::OpKind::kFrameControl)) {
      EXPECT_EQ(canvas.opsOf(gui::OpKind::kFrameControl)[0]->state & gui::DFCS_PUSHED,
                c.down ? gui::DFCS_PUSHED : 0u);
    }
    if (!c.over) idleLeft = texts[0]->rect.left;
    EXPECT_EQ(texts[0]->rect.left, idleLeft + c.shift);
    EXPECT_EQ(canvas.saveDepth(), 0);
  }
}

TEST_F(HoverButtonTest, ADisabledButtonEmbossesItsCaptionAndGraysItsBitmap) {
  auto b = button();
  b->BITMAP(gui::Bitmap(gui::Image(8, 8, 0xFF0000FF)));
  b->disable();
  gui::RecordingCanvas canvas({100, 50});
  const auto texts = paint(*b, canvas);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->textColor, gui::sysColor(gui::COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(texts[1]->textColor, gui::sysColor(gui::COLOR_GRAYTEXT));
  ASSERT_TRUE(b->grayCopy());
  b->BITMAP(gui::Bitmap(gui::Image(8, 8, 0x00FF00FF)));
  EXPECT_FALSE(b->grayCopy());  // a new bitmap drops the copy
}

TEST_F(HoverButtonTest, AStretchedBitmapKeepsItsRatio) {
  auto b = button();
  b->BITMAP(gui::Bitmap(gui::Image(32, 16, 0xFF0000FF)));
  b->BITMAPSTRETCH = b->BITMAPRATIO = true;
  b->FRAMENORMAL = 0;
  gui::RecordingCanvas canvas({100, 50});
  paint(*b, canvas);
  const auto images = canvas.opsOf(gui::OpKind::kImage);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->rect, (gui::Rect{2, 0, 96, 49}));
  EXPECT_EQ(canvas.opsOf(gui::OpKind::kFillRegion).size(), 1u);
}

TEST_F(HoverButtonTest, AnIconLeftOfACentredCaptionMakesRoom) {
  auto plain = button("OK");
  gui::RecordingCanvas before({100, 50});
  const int left = paint(*plain, before)[0]->rect.left;
  auto b = button<HPBOK>("OK");
  ASSERT_TRUE(b->ICONSIZE);
  EXPECT_EQ(*b->ICONSIZE, (gui::Size{16, 16}));
  gui::RecordingCanvas canvas({100, 50});
  const auto texts = paint(*b, canvas);
  EXPECT_EQ(texts[0]->rect.left, left + 9);
  const auto images = canvas.opsOf(gui::OpKind::kImage);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->rect.right(), texts[0]->rect.left - 2);
}

TEST_F(HoverButtonTest, ReadyMadeButtonsShowTheirHoverLook) {
  auto ok = button<HPBOK>("OK");
  auto add = button<HPBADD>("Add");
  EXPECT_EQ(ok->TEXTCOLORHOVER, gui::RGB(0, 150, 10));
  EXPECT_FALSE(ok->ICONHOVER());
  ASSERT_TRUE(add->ICONHOVER());
  EXPECT_EQ(add->ICONHOVER()->shared(), add->ICON()->shared());
  ASSERT_TRUE(ok->BACKGROUNDHOVER());
  EXPECT_EQ(ok->BACKGROUNDHOVER()->color, gui::RGB(223, 223, 223));
}

TEST_F(HoverButtonTest, ReplacedHoverBrushesAreReleased) {
  auto b = button();
  std::weak_ptr<gui::Brush> first = b->BACKGROUNDHOVERCOLOR(gui::RGB(1, 2, 3));
  b->BACKGROUNDHOVERCOLOR(gui::RGB(4, 5, 6));
  EXPECT_TRUE(first.expired());
  std::weak_ptr<gui::Brush> face = b->BACKGROUND();
  b->BACKGROUND(std::make_shared<gui::Brush>(gui::RGB(7, 8, 9)));
  b->BACKGROUND(std::make_shared<gui::Brush>(gui::RGB(9, 9, 9)));
  EXPECT_TRUE(face.expired());
}

TEST_F(HoverButtonTest, AHoverDialogRoutesDrawRequestsAndClosesOnCancel) {
  auto dialog = gui::create<HOVERDIALOGWINDOW>(nullptr, false);
  dialog->setRect({10, 10, 200, 100});
  dialog->show(gui::SW_SHOWNORMAL);
  auto b = gui::create<HOVERBUTTON>(dialog.get(), 5, "Go");
  b->setRect({10, 10, 100, 50});
  b->show(gui::SW_SHOWNORMAL);
  gui::RecordingCanvas canvas({100, 50});
  b->invalidate();
  b->paintTo(canvas);
  EXPECT_FALSE(canvas.opsOf(gui::OpKind::kDrawText).empty());
  gui::sendMessage(*dialog, gui::WM_COMMAND, gui::IDCANCEL);
  EXPECT_FALSE(dialog->alive());
}

}  // namespace
}  // namespace framework::testing

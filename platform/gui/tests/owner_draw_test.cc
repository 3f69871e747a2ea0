// An owner-drawn push button of a form layout, painted by its form through WM_DRAWITEM on the
// canvas of the paint.
#include <gtest/gtest.h>

#include "platform/gui/bitmap.h"
#include "platform/gui/buttons.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/button_face.h"

namespace gui {
namespace {

// Both buttons have the same size and tab stop and differ in BS_OWNERDRAW, so the second shows
// what happens without it.
constexpr ControlSpec kButtons[] = {{.className = "PUSHBUTTON",
                                     .name = "PSHDXCC",
                                     .id = 1,
                                     .dlu = {4, 4, 66, 20},
                                     .caption = "&DXCC",
                                     .style = WS_TABSTOP | BS_OWNERDRAW},
                                    {.className = "PUSHBUTTON",
                                     .name = "PSHPLAIN",
                                     .id = 2,
                                     .dlu = {4, 30, 66, 20},
                                     .caption = "Plain",
                                     .style = WS_TABSTOP}};
constexpr LayoutSpec kButtonForm{.name = "Buttons_vo", .dlu = {100, 60}, .controls = kButtons};

// Paints its owner-drawn buttons: face, picture, caption and focus.
class PaintingForm : public DataWindow {
 public:
  using DataWindow::DataWindow;
  // Twice as wide as high, so a picture stretched to fill its area would be noticed.
  Bitmap picture{Image(32, 16, 0x00FF00FF), "ico_ok.png"};
  int drawn = 0;
  // Takes WM_DRAWITEM and leaves everything else to DataWindow. The lParam carries the address of
  // a DrawItem, used here only during the call. The counter also rises for state changes that come
  // without a canvas.
  std::int64_t dispatch(const Message& m) override {
    if (m.msg != WM_DRAWITEM) return DataWindow::dispatch(m);
    const auto& item = *reinterpret_cast<const DrawItem*>(m.lParam);
    ++drawn;
    if (item.canvas) paintButtonFace(item, picture, findWindow(item.item)->caption());
    return 1;  // without a canvas: a state change, the paint follows
  }
};

TEST(OwnerDrawTest, OwnerDrawnButtonIsPaintedByItsFormOnTheCanvas) {
  test::Driver driver;
  auto form = create<PaintingForm>(nullptr, &kButtonForm);
  form->show(SW_SHOWNORMAL);
  auto& button = dynamic_cast<PushButton&>(*form->layout().control(1));
  ASSERT_TRUE(button.ownerDrawn());
  // From 66 by 20 dialog units: a base unit of 6 by 13 pixels gives 66 * 6 / 4 = 99 and 20 * 13 /
  // 8 = 32.5, rounded up to 33.
  EXPECT_EQ(button.size(), (Size{99, 33}));
  button.setFocus();
  button.setPushed(true);

  RecordingCanvas canvas(button.size());
  // Read after the focus and pushed changes, since these may ask the form to draw as well; just
  // the one paint below is to be counted.
  const int before = form->drawn;
  button.paintTo(canvas);
  EXPECT_EQ(form->drawn, before + 1);
  // Leaves out state saving, clipping and fills, so the comparison covers the order of the visible
  // parts: the face must come before the picture and text it would otherwise cover.
  std::vector<OpKind> kinds;
  for (const Op& op : canvas.ops())
    if (op.kind != OpKind::kSave && op.kind != OpKind::kRestore && op.kind != OpKind::kClip &&
        op.kind != OpKind::kFillRect)
      kinds.push_back(op.kind);
  EXPECT_EQ(kinds, (std::vector<OpKind>{OpKind::kFrameControl, OpKind::kImage, OpKind::kDrawText,
                                        OpKind::kFocusRect}));
  EXPECT_EQ(canvas.opsOf(OpKind::kFrameControl)[0]->state, DFCS_BUTTONPUSH | DFCS_PUSHED);
  EXPECT_EQ(canvas.opsOf(OpKind::kFrameControl)[0]->rect, (Rect{0, 0, 99, 33}));
  // The picture area is 20 wide and 33 - 2 * 2 = 29 high. Width is the tighter limit for a 32 by
  // 16 image.
  EXPECT_EQ(canvas.opsOf(OpKind::kImage)[0]->rect, fitKeepingAspect({32, 16}, {2, 2, 20, 29}));
  const Op& text = *canvas.opsOf(OpKind::kDrawText)[0];
  ASSERT_EQ(text.lines.size(), 1u);
  EXPECT_EQ(text.lines[0].text, "DXCC");
  EXPECT_EQ(text.lines[0].underlineX, 24);
  // Inset by 3 on each side: 99 - 6 = 93 and 33 - 6 = 27.
  EXPECT_EQ(canvas.opsOf(OpKind::kFocusRect)[0]->rect, (Rect{3, 3, 93, 27}));

  // Released and without the focus: a plain face, no focus rectangle.
  button.setPushed(false);
  form->layout().control(2)->setFocus();
  // Without this, index 0 would still be the pressed face of the first paint.
  canvas.clear();
  button.paintTo(canvas);
  EXPECT_EQ(canvas.opsOf(OpKind::kFrameControl)[0]->state, DFCS_BUTTONPUSH);
  EXPECT_TRUE(canvas.opsOf(OpKind::kFocusRect).empty());
  // A button that is not owner-drawn never asks.
  const int drawn = form->drawn;
  form->layout().control(2)->paintTo(canvas);
  EXPECT_EQ(form->drawn, drawn);
}

}  // namespace
}  // namespace gui

/*
 * Checks the drawing layer from colours, fonts and regions up to the painting of whole windows.
 * Layout and state are tested on a RecordingCanvas, whose recorded operations can be inspected,
 * and filling, clipping and rotation on a RasterCanvas, whose pixels can be read back. The window
 * tests hand a canvas to paintTo, which erases the background, calls expose and leaves the canvas
 * state as it found it. Many text expectations are computed from measureText and charWidth, so
 * they follow the font metric instead of fixed numbers.
 */
#include "platform/gui/canvas.h"

#include <gtest/gtest.h>

#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/raster_canvas.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/button_face.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

using xbase::Value;

// Red sits in the lowest byte and blue in the third, so 0x123456 has red 0x56 and blue 0x12, and
// pure red packs to 255.
TEST(ColorTest, PackedValuesAndPredefinedNumbers) {
  EXPECT_EQ(GetRValue(0x123456), 0x56);
  EXPECT_EQ(GetGValue(0x123456), 0x34);
  EXPECT_EQ(GetBValue(0x123456), 0x12);
  EXPECT_EQ(RGB(255, 255, 255).value, 16777215u);
  EXPECT_EQ(RGB(255, 0, 0).value, 255u);
  EXPECT_EQ(predefinedColor(COLORBLUE).value, 16711680u);
  // In the number, bit 0 stands for blue, bit 1 for green and bit 2 for red: 6 is red plus green,
  // which is yellow.
  const Color table[] = {RGB(0, 0, 0),   RGB(0, 0, 255),   RGB(0, 255, 0),   RGB(0, 255, 255),
                         RGB(255, 0, 0), RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(predefinedColor(n), table[n]) << n;
  // A number past the table gives the default colour; it does not wrap round.
  EXPECT_EQ(predefinedColor(8), Color{});
}

TEST(FontTest, SubstitutionKeepsTheFaceAndTheMetricIsDeterministic) {
  struct Case {
    const char* face;
    const char* family;
    bool fixed;
  };
  // The lookup ignores case, as "ms shell dlg" shows, and a face without a substitute is its own
  // family.
  const Case cases[] = {
      {"MS Sans Serif", "Liberation Sans", false},
      {"ms shell dlg", "Liberation Sans", false},
      {"Arial", "Liberation Sans", false},
      {"Courier New", "Liberation Mono", true},
      {"Courier Vel", "Liberation Mono", true},
      {"Times New Roman", "Liberation Serif", false},
      {"Some Installed Face", "Some Installed Face", false},
  };
  for (const Case& c : cases) {
    Font font(c.face, 10);
    // The requested name is kept as written; only family() answers with the substitute. Code that
    // reads the face back gets what it asked for.
    EXPECT_EQ(font.face, c.face);
    EXPECT_EQ(font.family(), c.family) << c.face;
    EXPECT_EQ(font.fixedPitch(), c.fixed) << c.face;
  }
  // A second level of substitution: the replacement family has a fallback of its own.
  EXPECT_EQ(fallbackFamily("Liberation Sans"), "DejaVu Sans");

  Font dialog;  // 8 pt at 96 dpi
  // 8 * 96 / 72 is 10.67, rounded to 11 pixels.
  EXPECT_EQ(dialog.heightPx(), 11);
  Font custom("Arial", 8);
  // A pixel height that is set wins over the point size: 20 here, where 8 pt alone would give 11.
  custom.pixelHeight = 20;  // "height = control height - 1"
  EXPECT_EQ(custom.heightPx(), 20);
  // Widths add up character by character; capitals and bold are wider, "i" narrower.
  EXPECT_EQ(measureText(dialog, "DXCC").width,
            charWidth(dialog, 'D') + measureText(dialog, "XCC").width);
  // Empty text still has the height of a line, though no characters.
  EXPECT_EQ(measureText(dialog, "").height, 11);
  EXPECT_GT(measureText(dialog, "M").width, measureText(dialog, "i").width);
  Font bold = dialog;
  bold.weight = FW_BOLD;
  EXPECT_GT(measureText(bold, "Call").width, measureText(dialog, "Call").width);
  Font mono("Courier New", 10);
  EXPECT_EQ(measureText(mono, "iiii").width, measureText(mono, "MMMM").width);
  // Other characters among ASCII ones, in a font measured again after others.
  int sum = 0;
  // The sum runs over code points, 7 in this text, while its UTF-8 form has 9 bytes. Measuring
  // byte by byte would give a different width.
  for (char32_t c : std::u32string(U"Grüße M")) sum += charWidth(dialog, c);
  EXPECT_EQ(measureText(dialog, "Grüße M").width, sum);
}

TEST(RegionTest, SubtractIntersectAndUnite) {
  Region r({0, 0, 10, 10});
  // Removes x and y from 3 to 6. The far edges are outside a rectangle, so 7 still belongs to the
  // region.
  r.subtract({3, 3, 4, 4});
  EXPECT_FALSE(r.contains({4, 4}));
  EXPECT_TRUE(r.contains({2, 4}));
  EXPECT_TRUE(r.contains({8, 8}));
  int area = 0;
  // The areas add up to 84 only if the pieces neither overlap nor leave gaps.
  for (const Rect& part : r.rects()) area += part.width * part.height;
  EXPECT_EQ(area, 100 - 16);
  r.intersect({0, 0, 5, 5});
  // What is left is an L shape, as the corner from (3, 3) on is missing, but it still touches all
  // four sides of the 5 x 5 box.
  EXPECT_EQ(r.bounds(), (Rect{0, 0, 5, 5}));
  r.unite({4, 4, 6, 6});
  EXPECT_TRUE(r.contains({9, 9}));
  // (4, 4) was cut out by the subtraction and comes back because the united rectangle starts
  // there.
  EXPECT_TRUE(r.contains({4, 4}));
}

TEST(CanvasTest, DrawTextLaysOutMnemonicsAlignmentAndBreaks) {
  RecordingCanvas canvas;
  const Font& f = canvas.font();
  const int h = f.heightPx();
  Rect box{10, 20, 100, 50};
  canvas.drawText(box, "&DXCC", DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  const Op& op = canvas.ops().back();
  ASSERT_EQ(op.kind, OpKind::kDrawText);
  ASSERT_EQ(op.lines.size(), 1u);
  const TextLine& line = op.lines[0];
  const int w = measureText(f, "DXCC").width;
  EXPECT_EQ(line.text, "DXCC");
  // Half of the spare width and height goes before the text, on top of the box's own corner at 10,
  // 20.
  EXPECT_EQ(line.origin, (Point{10 + (100 - w) / 2, 20 + (50 - h) / 2}));
  EXPECT_EQ(line.underlineX, line.origin.x);  // "D" is underlined
  EXPECT_EQ(line.underlineWidth, charWidth(f, 'D'));

  // Each case gives the lines expected after prefixes and breaks are resolved. The underlined
  // index counts in the displayed text: in "Save & Exit" the "x" is character 8.
  struct Case {
    const char* text;
    unsigned format;
    std::vector<std::string> lines;
    int underlined;  // index of the underlined character in the first line, -1 none
  };
  // DT_NOPREFIX leaves the ampersands in the text, while DT_HIDEPREFIX removes them but draws no
  // underline. DT_SINGLELINE keeps the line break as part of one line, and empty text still yields
  // one line, so callers can read the first element.
  const Case cases[] = {
      {"Save && E&xit", DT_LEFT, {"Save & Exit"}, 8},
      {"A&&B", DT_NOPREFIX, {"A&&B"}, -1},
      {"&Hidden", DT_HIDEPREFIX, {"Hidden"}, -1},
      {"one\r\ntwo\nthree", DT_LEFT, {"one", "two", "three"}, -1},
      {"one\r\ntwo", DT_SINGLELINE, {"one\r\ntwo"}, -1},
      {"aaa bbb ccc", DT_WORDBREAK, {"aaa bbb", "ccc"}, -1},
      {"Grüße", DT_SINGLELINE | DT_NOPREFIX, {"Grüße"}, -1},
      {"", DT_SINGLELINE, {""}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Wide enough for "aaa bbb" but not for all three words.
    const Rect r{0, 0, measureText(f, "aaa bbb").width + 2, 100};
    std::vector<TextLine> lines = canvas.layoutText(r, c.text, c.format);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i]);
      // Lines are stacked one font height apart, starting at the top of the rectangle.
      EXPECT_EQ(lines[i].origin.y, int(i) * h);
    }
    if (c.underlined < 0) {
      EXPECT_EQ(lines[0].underlineWidth, 0);
    } else {
      // The underline starts where the text before the marked character ends.
      EXPECT_EQ(lines[0].underlineX,
                measureText(f, lines[0].text.substr(0, std::size_t(c.underlined))).width);
    }
  }
  // Right alignment, and a caption wider than its box starts left of it when centred.
  EXPECT_EQ(canvas.layoutText({0, 0, 100, 20}, "OK", DT_RIGHT)[0].origin.x,
            100 - measureText(f, "OK").width);
  // Centring does not clamp: the negative spare width is halved too, so the overhang is shared
  // between both sides.
  EXPECT_LT(canvas.layoutText({0, 0, 4, 20}, "Wide caption", DT_CENTER)[0].origin.x, 0);

  // CALCRECT measures and draws nothing.
  const std::size_t before = canvas.ops().size();
  // The rectangle starts with no size. The call keeps its corner at 5, 5, sets the width to that
  // of the widest line, "cdef", and the height to two lines, which is also the return value.
  Rect calc{5, 5, 0, 0};
  EXPECT_EQ(canvas.drawText(calc, "ab\ncdef", DT_CALCRECT), 2 * h);
  EXPECT_EQ(calc, (Rect{5, 5, measureText(f, "cdef").width, 2 * h}));
  EXPECT_EQ(canvas.ops().size(), before);
}

TEST(CanvasTest, RecordsStateWithEachOperationAndRestoresIt) {
  RecordingCanvas canvas({200, 100});
  Font rotated("Arial", 8, FW_BOLD);
  // Escapement counts tenths of a degree, so 900 is a quarter turn.
  rotated.escapement = 900;  // captions reading bottom to top
  canvas.save();
  canvas.setFont(rotated);
  canvas.setTextColor(RGB(1, 2, 3));
  canvas.setBackMode(BackMode::kTransparent);
  canvas.excludeClip({0, 0, 10, 100});
  // The operation stores the state in force at this moment, so the restore that follows does not
  // change what was recorded.
  canvas.textOut({20, 90}, "Band");
  EXPECT_TRUE(canvas.restore());
  canvas.textOut({0, 0}, "x");
  // There is no save left to match, so restore reports false, and the count below shows that it
  // records no operation.
  EXPECT_FALSE(canvas.restore());

  const auto texts = canvas.opsOf(OpKind::kTextOut);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->font, rotated);
  EXPECT_EQ(texts[0]->font.escapement, 900);
  EXPECT_EQ(texts[0]->font.face, "Arial");
  EXPECT_EQ(texts[0]->textColor, RGB(1, 2, 3));
  EXPECT_EQ(texts[0]->backMode, BackMode::kTransparent);
  EXPECT_FALSE(texts[0]->clip.contains({5, 5}));
  EXPECT_EQ(texts[1]->font, Font());
  // The clip comes back with the restore as well: the strip excluded for the first text is open
  // again for the second.
  EXPECT_TRUE(texts[1]->clip.contains({5, 5}));
  EXPECT_EQ(canvas.opsOf(OpKind::kSave).size(), 1u);
  EXPECT_EQ(canvas.opsOf(OpKind::kRestore).size(), 1u);
}

TEST(CanvasTest, StretchingKeepsTheAspectWhenAsked) {
  // The smaller of the two scales is used and the spare room is split evenly. 32 x 16 in 100 x 100
  // becomes 100 x 50 with 25 above it; 16 x 32 in a box 100 x 40 at x 10 becomes 20 x 40, starting
  // at 10 + 40 = 50.
  EXPECT_EQ(fitKeepingAspect({32, 16}, {0, 0, 100, 50}), (Rect{0, 0, 100, 50}));
  EXPECT_EQ(fitKeepingAspect({32, 16}, {0, 0, 100, 100}), (Rect{0, 25, 100, 50}));
  EXPECT_EQ(fitKeepingAspect({16, 32}, {10, 0, 100, 40}), (Rect{50, 0, 20, 40}));
  RecordingCanvas canvas;
  Bitmap bitmap(Image(32, 16, 0xFF0000FF), "/pics/a.png");
  canvas.stretchBitmap(bitmap, {0, 0, 100, 100}, true);
  canvas.stretchBitmap(bitmap, {0, 0, 100, 100});
  canvas.drawBitmap(Bitmap(), {0, 0});  // an empty bitmap (failed load) draws nothing
  const auto images = canvas.opsOf(OpKind::kImage);
  // Three calls but two operations, since the empty bitmap leaves no record.
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->rect, (Rect{0, 25, 100, 50}));
  EXPECT_EQ(images[0]->image, "/pics/a.png");
  EXPECT_EQ(images[0]->imageSize, (Size{32, 16}));
  EXPECT_EQ(images[1]->rect, (Rect{0, 0, 100, 100}));
}

// --- Raster pixels ---

TEST(RasterCanvasTest, FilledRectangleLineAndClip) {
  RasterCanvas canvas({20, 20});
  canvas.setPen(Pen(RGB(255, 0, 0)));
  canvas.setBrush(Brush(RGB(0, 0, 255)));
  // Position 2, 2 with size 6 x 5 covers x 2 to 7 and y 2 to 6, and the one-pixel outline lies
  // inside that area.
  canvas.rectangle({2, 2, 6, 5});
  const Color white = RGB(255, 255, 255), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  EXPECT_EQ(canvas.pixel(2, 2), red);    // outline corner
  EXPECT_EQ(canvas.pixel(7, 6), red);    // last pixel inside the right/bottom edge
  EXPECT_EQ(canvas.pixel(8, 6), white);  // the right edge itself is outside
  EXPECT_EQ(canvas.pixel(3, 3), blue);   // interior
  EXPECT_EQ(canvas.pixel(6, 5), blue);

  canvas.setPen(Pen(RGB(0, 255, 0)));
  canvas.moveTo({10, 10});
  canvas.lineTo({15, 15});  // diagonal, last point not drawn
  for (int i = 10; i < 15; ++i) EXPECT_EQ(canvas.pixel(i, i), RGB(0, 255, 0)) << i;
  EXPECT_EQ(canvas.pixel(15, 15), white);
  // The current point moves to the end of the line although that pixel is not drawn, so a
  // following lineTo would start by drawing it.
  EXPECT_EQ(canvas.currentPoint(), (Point{15, 15}));

  // Rows 18 and 19 are closed before a fill of rows 16 to 19, so the colour stops after row 17.
  canvas.excludeClip({0, 18, 20, 2});
  canvas.fillRect({0, 16, 20, 4}, Brush(RGB(9, 9, 9)));
  EXPECT_EQ(canvas.pixel(0, 17), RGB(9, 9, 9));
  EXPECT_EQ(canvas.pixel(0, 18), white);
}

TEST(RasterCanvasTest, EllipsesPolygonsAndPictures) {
  RasterCanvas canvas({40, 40});
  const Color white = RGB(255, 255, 255), black{};
  // Without a pen only the brush colours pixels, so the checks below test the filled shape and not
  // an outline.
  canvas.setPen(Pen(black, 1, PenStyle::kNull));
  canvas.setBrush(Brush(black));
  canvas.ellipse({0, 0, 20, 20});
  EXPECT_EQ(canvas.pixel(10, 10), black);
  EXPECT_EQ(canvas.pixel(0, 0), white);  // corners lie outside the ellipse
  EXPECT_EQ(canvas.pixel(0, 10), black);

  // A self-overlapping pentagram: alternate leaves the middle empty, winding fills it.
  const Point star[] = {{30, 20}, {36, 39}, {21, 27}, {39, 27}, {24, 39}};
  RasterCanvas alt({40, 40}), wind({40, 40});
  // Both canvases get the same brush and no pen, so the fill mode is the only difference between
  // them.
  for (RasterCanvas* c : {&alt, &wind}) {
    c->setPen(Pen(black, 1, PenStyle::kNull));
    c->setBrush(Brush(black));
  }
  alt.polygon(star, FillMode::kAlternate);
  wind.polygon(star, FillMode::kWinding);
  // The star's outline goes round (30, 30) twice. An even count is outside for the alternate rule,
  // while any count other than zero is inside for winding.
  EXPECT_EQ(alt.pixel(30, 30), white);
  EXPECT_EQ(wind.pixel(30, 30), black);

  // A 2 x 1 picture stretched to 4 x 2, and an icon whose transparent pixel leaves the ground.
  Image picture(2, 1, 0xFF0000FF);
  // The bytes of a pixel run red, green, blue, alpha. The second pixel turns from red to blue and
  // keeps its alpha.
  picture.at(1, 0)[0] = 0, picture.at(1, 0)[2] = 0xFF;
  // Each source pixel covers two columns: 30 and 31 are red, 32 and 33 blue.
  canvas.stretchBitmap(Bitmap(picture), {30, 0, 4, 2});
  EXPECT_EQ(canvas.pixel(31, 1), RGB(255, 0, 0));
  EXPECT_EQ(canvas.pixel(32, 1), RGB(0, 0, 255));
  IconList list({2, 1}, 1);
  // Red becomes the transparent colour, so drawing the icon at x 30 leaves the white ground there
  // and puts blue at 31. The list has room for one icon, whose index is 0.
  EXPECT_EQ(list.add(Icon::withMaskColor(picture, RGB(255, 0, 0))), 0);
  EXPECT_EQ(list.add(Icon(Bitmap(picture))), -1);  // full
  list.draw(canvas, 0, {30, 5});
  EXPECT_EQ(canvas.pixel(30, 5), white);
  EXPECT_EQ(canvas.pixel(31, 5), RGB(0, 0, 255));
}

TEST(RasterCanvasTest, RotatedTextRunsUpward) {
  RasterCanvas canvas({60, 60});
  Font up("Arial", 8);
  up.escapement = 900;
  canvas.setFont(up);
  canvas.setBackMode(BackMode::kTransparent);
  canvas.textOut({20, 50}, "MMMM");
  const int w = measureText(up, "MMMM").width;
  // Text rising from (20, 50) must leave black pixels higher than half its length above the start
  // and none further right than one font height. Text drawn level would fail both checks.
  bool above = false, right = false;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (canvas.pixel(x, y) == Color{}) {
        above = above || y < 50 - w / 2;
        right = right || x > 20 + up.heightPx();
      }
  EXPECT_TRUE(above);
  EXPECT_FALSE(right);
}

// --- Painting windows ---

// A button painted by its owner, as owner-drawn push buttons are.
class OwnerDrawnButton : public Window {
 public:
  using Window::Window;
  bool pressed = false;
  // The record lives on the stack and is passed by address. That works because sendMessage returns
  // only after the owner has handled it, so an owner must not keep the pointer. The control needs
  // an owner, since it is dereferenced without a test.
  void expose(Canvas& canvas, Rect) override {
    DrawItem item;
    item.ctlId = controlId();
    item.item = handle();
    item.itemState = (pressed ? ODS_SELECTED : 0u) | (hasFocus() ? ODS_FOCUS : 0u);
    item.canvas = &canvas;
    item.rect = canvasArea();
    sendMessage(*owner(), WM_DRAWITEM, std::uint64_t(controlId()),
                reinterpret_cast<std::int64_t>(&item));
  }
};

class ButtonOwner : public Window {
 public:
  using Window::Window;
  Bitmap picture{Image(32, 16, 0x00FF00FF), "ok.png"};
  // Answers the drawing request with the shared button face and returns 1 for handled; other
  // messages take the normal route through Window.
  std::int64_t dispatch(const Message& m) override {
    if (m.msg != WM_DRAWITEM) return Window::dispatch(m);
    paintButtonFace(*reinterpret_cast<const DrawItem*>(m.lParam), picture, "&DXCC");
    return 1;
  }
};

class PaintTest : public ::testing::Test {
 protected:
  test::Driver driver_;
};

TEST_F(PaintTest, OwnerDrawnButtonPaintsThroughItsOwner) {
  auto owner = create<ButtonOwner>(nullptr);
  owner->setRect({0, 0, 200, 100});
  owner->show(SW_SHOWNORMAL);
  auto button = create<OwnerDrawnButton>(owner.get());
  button->setControlId(101);
  button->setRect({10, 10, 100, 30});
  button->setBackground(Brush::system(COLOR_BTNFACE));
  button->show(SW_SHOW);
  button->setFocus();
  button->pressed = true;

  RecordingCanvas canvas({100, 30});
  button->paintTo(canvas);
  std::vector<OpKind> kinds;
  // Saves, restores and clips are left out, so that the order of the visible drawing can be
  // compared on its own.
  for (const Op& op : canvas.ops())
    if (op.kind != OpKind::kSave && op.kind != OpKind::kRestore && op.kind != OpKind::kClip)
      kinds.push_back(op.kind);
  // The erase has to come first, as it would otherwise cover the face. The remaining four are
  // painted by the owner.
  EXPECT_EQ(kinds, (std::vector<OpKind>{OpKind::kFillRect, OpKind::kFrameControl, OpKind::kImage,
                                        OpKind::kDrawText, OpKind::kFocusRect}));
  const Op& erase = *canvas.opsOf(OpKind::kFillRect)[0];
  EXPECT_EQ(erase.rect, (Rect{0, 0, 100, 30}));
  EXPECT_EQ(erase.brush, Brush::system(COLOR_BTNFACE));
  const Op& face = *canvas.opsOf(OpKind::kFrameControl)[0];
  // The pressed flag travels as ODS_SELECTED in the record and comes out as DFCS_PUSHED on the
  // frame.
  EXPECT_EQ(face.state, DFCS_BUTTONPUSH | DFCS_PUSHED);
  const Op& image = *canvas.opsOf(OpKind::kImage)[0];
  // The picture's box is 30 - 4 = 26 high. 32 x 16 scaled to width 20 is 10 high, so it starts at
  // 2 + (26 - 10) / 2 = 10.
  EXPECT_EQ(image.rect, (Rect{2, 10, 20, 10}));  // 2:1 kept, centred in 20 x 26
  EXPECT_EQ(image.rect, fitKeepingAspect({32, 16}, {2, 2, 20, 26}));
  const Op& text = *canvas.opsOf(OpKind::kDrawText)[0];
  ASSERT_EQ(text.lines.size(), 1u);
  EXPECT_EQ(text.lines[0].text, "DXCC");
  // The caption's rectangle starts at x 24 and is left-aligned, and the underlined "D" is its
  // first character.
  EXPECT_EQ(text.lines[0].underlineX, 24);
  EXPECT_EQ(text.backMode, BackMode::kTransparent);
  EXPECT_EQ(canvas.opsOf(OpKind::kFocusRect)[0]->rect, (Rect{3, 3, 94, 24}));
  // The state the owner set does not outlive the paint.
  EXPECT_EQ(canvas.backMode(), BackMode::kOpaque);
  // Each save made while painting has been matched by a restore.
  EXPECT_EQ(canvas.saveDepth(), 0);
}

TEST_F(PaintTest, InvalidAreaIsPaintedOnceAndOnlyWithTheCanvasOfPaintTo) {
  struct Painter : Window {
    using Window::Window;
    std::vector<Rect> exposed;
    // Fills the whole window whatever area is passed in, so pixels outside the area stay white
    // only if the canvas itself is clipped.
    void expose(Canvas& c, Rect area) override {
      exposed.push_back(area);
      c.fillRect({0, 0, 50, 50}, Brush(RGB(0, 0, 0)));
    }
  };
  auto w = create<Painter>(nullptr);
  w->setRect({0, 0, 50, 50});
  w->invalidate({5, 5, 10, 10}, false);
  w->invalidate({20, 20, 5, 5}, false);
  // The pending area is one rectangle around both requests: 5 to 15 and 20 to 25 join to 5 to 25,
  // which includes the gap between them.
  EXPECT_EQ(w->invalidRect(), (Rect{5, 5, 20, 20}));
  RasterCanvas canvas({50, 50});
  w->paintTo(canvas);
  // Two invalidations lead to a single expose call, which receives the joined area.
  ASSERT_EQ(w->exposed.size(), 1u);
  EXPECT_EQ(w->exposed[0], (Rect{5, 5, 20, 20}));
  EXPECT_EQ(canvas.pixel(5, 5), Color{});
  EXPECT_EQ(canvas.pixel(4, 4), RGB(255, 255, 255));  // outside the area, clipped
  // Painting uses the pending area up, so the window does not count as dirty afterwards.
  EXPECT_EQ(w->invalidRect(), Rect{});

  // A WM_PAINT from elsewhere carries no canvas and paints nothing.
  sendMessage(*w, WM_PAINT);
  EXPECT_EQ(w->exposed.size(), 1u);

  w->invalidate({0, 0, 50, 10});
  // Validating the same rectangle cancels the request before any paint takes place.
  w->validate({0, 0, 50, 10});
  EXPECT_EQ(w->invalidRect(), Rect{});
}

TEST_F(PaintTest, DrawingObjectsByName) {
  // The classes have to be registered before createInstance can find them by name.
  registerClasses();
  Value brush = xbase::createInstance(xbase::Symbol("BRUSH"), {Value(6.0)});
  ASSERT_NE(brush.objectAs<Brush>(), nullptr);
  EXPECT_EQ(brush.objectAs<Brush>()->color, RGB(255, 255, 0));  // predefined 6: yellow
  Value colour =
      xbase::createInstance(xbase::Symbol("COLOR"), {Value(1.0), Value(2.0), Value(3.0)});
  // The arguments are colour, style and width in that order, so 2 is the width. The colour is
  // itself an object made by name.
  Value pen = xbase::createInstance(xbase::Symbol("PEN"), {colour, Value(0.0), Value(2.0)});
  ASSERT_NE(pen.objectAs<Pen>(), nullptr);
  EXPECT_EQ(*pen.objectAs<Pen>(), Pen(RGB(1, 2, 3), 2));
  // The first argument is left nil; the size in points and the face name follow.
  Value font = xbase::createInstance(xbase::Symbol("FONT"), {Value(), Value(8.0), Value("Arial")});
  Font* f = font.objectAs<Font>();
  ASSERT_NE(f, nullptr);
  xbase::set(*f, xbase::Symbol("ESCAPEMENT"), Value(900.0));
  // BOLD is a logical value by name but is kept as a weight, so true becomes FW_BOLD.
  xbase::set(*f, xbase::Symbol("BOLD"), Value(true));
  EXPECT_EQ(f->escapement, 900);
  EXPECT_EQ(f->weight, FW_BOLD);
  EXPECT_EQ(xbase::get(*f, xbase::Symbol("FACENAME")), Value("Arial"));
  Value missing = xbase::createInstance(xbase::Symbol("BITMAP"), {Value("/no/such/file.bmp")});
  // A file that cannot be loaded still gives an object, and callers have to ask EMPTY to notice
  // the failure.
  EXPECT_EQ(xbase::send(*missing.asObject(), xbase::Symbol("EMPTY")), Value(true));
}

}  // namespace
}  // namespace gui

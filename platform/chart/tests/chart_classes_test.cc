// The drawing object and the chart window called by name, as the statistics windows draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/chart/chart_window.h"
#include "platform/chart/charts.h"
#include "platform/chart/gdatawindow.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/raster_canvas.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace chart {
namespace {

using gui::OpKind;
using xbase::Symbol;
using xbase::Value;

Value call(xbase::Object& o, const char* name, std::initializer_list<Value> args = {}) {
  return xbase::send(o, Symbol(name), args);
}

// A window whose drawing is a method PAINT by name, as system windows define it; it keeps the
// drawing object it was handed.
class PaintedWindow : public ChartWindow {
 public:
  explicit PaintedWindow(gui::Window* owner) : ChartWindow(owner, nullptr) {}
  Symbol className() const override {
    static const Symbol name("TESTPAINTEDWINDOW");
    return name;
  }
  Value kept;
};

// A data window drawn as the statistics windows draw: PAINT by name reads GRAPHICS by name, and
// its expose draws a caption after the base's.
class GraphWindow : public GDataWindow {
 public:
  explicit GraphWindow(gui::Window* owner) : GDataWindow(owner) {}
  Symbol className() const override {
    static const Symbol name("TESTGRAPHWINDOW");
    return name;
  }
  void expose(gui::Canvas& canvas, gui::Rect area) override {
    GDataWindow::expose(canvas, area);
    if (graphics()) graphics()->paintString(5, 5, "QSOs");
  }
  Value kept;
};

class ChartClasses : public ::testing::Test {
 protected:
  // A window of 200 x 100 pixels, shown.
  template <typename W>
  static std::shared_ptr<W> shown() {
    auto w = gui::create<W>(nullptr);
    w->setRect({10, 10, 200, 100});
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }

  static void SetUpTestSuite() {
    gui::registerClasses();
    registerChartClasses();
    xbase::defineClass<PaintedWindow>("TESTPAINTEDWINDOW")
        .inherits("CHARTWINDOW")
        .method("PAINT", [](PaintedWindow& w, Value graphics) {
          w.kept = graphics;
          auto* g = graphics.objectAs<Graphics>();
          call(*g, "SETFILLCOLOR", {Value(12)});
          const int h = int(call(*g, "GETDEVICEHEIGHT").asNumber());
          call(*g, "PAINTRECTANGLE", {Value(5), Value(h - 15), Value(10), Value(10), Value(1)});
        });
    xbase::defineClass<GraphWindow>("TESTGRAPHWINDOW")
        .inherits("GDATAWINDOW")
        .method("PAINT", [](GraphWindow& w) {
          w.kept = xbase::get(w, Symbol("GRAPHICS"));
          auto* g = w.kept.objectAs<Graphics>();
          call(*g, "SETFILLCOLOR", {Value(9)});
          call(*g, "PAINTRECTANGLE", {Value(0), Value(0), Value(20), Value(10), Value(1)});
        });
  }
};

TEST_F(ChartClasses, EveryDrawingOperationIsCalledByItsNameInLowerLeftPixels) {
  gui::RecordingCanvas canvas({200, 100});
  Graphics g(canvas);
  EXPECT_EQ(call(g, "getDeviceWidth"), Value(200));
  call(g, "setFillColor", {Value(9)});
  call(g, "paintRectangle", {Value(10), Value(20), Value(30), Value(40), Value(1), Value(0)});
  call(g, "setStringFont", {Value(32), Value(6), Value(8), Value(1), Value(2), Value(0.0)});
  call(g, "setStringColor", {Value(16)});
  call(g, "paintString", {Value(10), Value(5), Value("40m"), Value(0)});
  call(g, "paintEllipseSector",
       {Value(100), Value(50), Value(40), Value(30), Value(0.0), Value(90.0), Value(1), Value(10)});
  const auto rects = canvas.opsOf(OpKind::kRectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->rect, (gui::Rect{10, 40, 30, 40}));
  EXPECT_EQ(rects[0]->brush.color, paletteColor(9));
  const auto texts = canvas.opsOf(OpKind::kTextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, "40m");
  EXPECT_EQ(texts[0]->points[0], (gui::Point{10, 100 - 5 - 8}));
  const auto sectors = canvas.opsOf(OpKind::kPolygon);
  ASSERT_EQ(sectors.size(), 1u);
  EXPECT_EQ(sectors[0]->points.back(), (gui::Point{140, 50}));  // 3 o'clock ends the sector
}

TEST_F(ChartClasses, AWindowWithoutAPaintFunctionDrawsThroughItsPaintMethod) {
  gui::test::Driver driver;
  auto w = shown<PaintedWindow>();
  gui::RecordingCanvas canvas({200, 100});
  w->paintTo(canvas);
  const auto rects = canvas.opsOf(OpKind::kRectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->rect, (gui::Rect{5, 5, 10, 10}));
  EXPECT_EQ(rects[0]->brush.color, paletteColor(12));
  // The drawing object lives only while the window draws.
  EXPECT_TRUE(w->kept.isNil());
  EXPECT_TRUE(xbase::hasMethod(*w, Symbol("PAINTNEW")));
  call(*w, "PAINTNEW");
  w->destroy();
}

TEST_F(ChartClasses, ADataWindowDrawsOnItsSurfaceThroughPaintAndThenItsOwnExpose) {
  gui::test::Driver driver;
  auto w = shown<GraphWindow>();
  gui::RecordingCanvas canvas({200, 100});
  w->surface().paintTo(canvas);
  // The rectangle of PAINT, at the surface's lower-left corner, then the caption.
  std::vector<OpKind> order;
  for (const gui::Op& op : canvas.ops())
    if (op.kind == OpKind::kRectangle || op.kind == OpKind::kTextOut) order.push_back(op.kind);
  EXPECT_EQ(order, (std::vector<OpKind>{OpKind::kRectangle, OpKind::kTextOut}));
  const auto rects = canvas.opsOf(OpKind::kRectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->rect, (gui::Rect{0, 90, 20, 10}));
  EXPECT_EQ(rects[0]->brush.color, paletteColor(9));
  // The drawing object lives only while the window draws; the window's own paint has none.
  EXPECT_TRUE(w->kept.isNil());
  EXPECT_EQ(w->graphics(), nullptr);
  gui::RecordingCanvas behind({200, 100});
  w->paintTo(behind);
  EXPECT_TRUE(behind.opsOf(OpKind::kRectangle).empty());
  call(*w, "PAINTNEW");
  w->destroy();
}

// A 24-bit BMP of 2x1 pixels: red on the left, blue on the right.
std::vector<std::uint8_t> twoPixelBmp() {
  std::vector<std::uint8_t> b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
                                 40,  0,   0,  0, 2, 0, 0, 0, 1, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
                                 8,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0};
  // Rows are stored bottom-up, each pixel blue-green-red, the row padded to 4 bytes.
  for (std::uint8_t v : {0, 0, 255, 255, 0, 0, 0, 0}) b.push_back(v);
  return b;
}

TEST_F(ChartClasses, PaintBmpDirectStretchesThePictureAndSkipsAFileItCannotRead) {
  os::testing::ScratchFolder folder;
  const auto bytes = twoPixelBmp();
  std::ofstream(folder / "card.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  folder.write("damaged.bmp", "BM this is no picture");

  gui::RasterCanvas canvas({100, 60});
  Graphics g(canvas);
  call(g, "PAINTERASECANVAS");
  call(g, "PAINTBMPDIRECT",
       {Value(10), Value(10), Value(80), Value(40), Value(folder / "card.bmp")});
  // Stretched to 80x40 with its lower-left corner at (10, 10): rows 10..49 from the top.
  EXPECT_EQ(canvas.pixel(20, 30), gui::RGB(255, 0, 0));
  EXPECT_EQ(canvas.pixel(80, 30), gui::RGB(0, 0, 255));
  EXPECT_EQ(canvas.pixel(50, 5), gui::RGB(255, 255, 255));
  EXPECT_EQ(canvas.pixel(50, 55), gui::RGB(255, 255, 255));

  gui::RecordingCanvas recorded({100, 60});
  Graphics r(recorded);
  for (const char* file : {"damaged.bmp", "missing.bmp"})
    call(r, "PAINTBMPDIRECT",
         {Value(0), Value(0), Value(100), Value(60), Value(folder / std::string(file))});
  EXPECT_TRUE(recorded.ops().empty());
}

}  // namespace
}  // namespace chart

/*
 * Tests the map window mainly by painting it onto a recording canvas and reading back which
 * images, lines and ellipses were drawn. The fixture writes a tiny picture into the test folder,
 * and its helpers open a map in one of two sizes, repaint it and collect the marker centres. Two
 * tests run the window as a dialog under the driver, for a missing picture and for the keys. The
 * last one needs no window and loads the shipped pictures.
 */
#include "framework/dialogs/dlgbitmap.h"

#include <gtest/gtest.h>

#include <fstream>

#include "framework/global_store.h"
#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/image.h"
#include "platform/gui/recording_canvas.h"
#include "platform/xbase/object_model.h"

namespace framework::testing {
namespace {

using xbase::Symbol;
using xbase::Value;

class MapTest : public FormTest {
 protected:
  ~MapTest() override { AXITGLOBAL(); }
  std::shared_ptr<DLGBITMAP> open(bool small) {
    // The size is chosen through a global, which has to be set before the window is created: true
    // gives a drawing area of 640 x 480, false one of 800 x 600.
    SETGLOBAL(Symbol("MAPSSIZESMALL"), Value(small));
    auto map = gui::create<DLGBITMAP>(shell_.get());
    map->setBitmap(picture_);
    return map;
  }
  // What one repaint draws.
  std::unique_ptr<gui::RecordingCanvas> paint(DLGBITMAP& map) {
    auto canvas = std::make_unique<gui::RecordingCanvas>(map.size());
    map.paintTo(*canvas);
    return canvas;
  }
  // Marker centres on the canvas, in drawing order.
  static std::vector<gui::Point> markers(const gui::RecordingCanvas& canvas) {
    std::vector<gui::Point> centres;
    // The recorded rectangle gives the corner of the ellipse, and adding 3 leads to its centre: a
    // corner at (10, 20) means a marker at (13, 23).
    for (const gui::Op* op : canvas.opsOf(gui::OpKind::kEllipse))
      centres.push_back({op->rect.left + 3, op->rect.top + 3});
    return centres;
  }

  // The lambda runs while the fixture is built, after the FormTest base, so dir_ can already be
  // used.
  std::string picture_ = [this] {
    const std::string path = dir_ / "worlddx.bmp";
    // A 1 x 1 white picture is enough to be drawn.
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54,  0,   0, 0,  40,
                                 0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,   1,   0, 24, 0,
                                 0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,   0,   0, 0,  0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps the bytes unchanged.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    return path;
  }();
};

TEST_F(MapTest, WindowAndDrawingAreaFollowTheMapSize) {
  auto small = open(true);
  EXPECT_EQ(small->size(), (gui::Size{649, 508}));
  EXPECT_EQ(small->drawingSize(), (gui::Size{640, 480}));
  auto large = open(false);
  EXPECT_EQ(large->size(), (gui::Size{808, 630}));
  EXPECT_EQ(large->drawingSize(), (gui::Size{800, 600}));
  EXPECT_EQ(large->caption(), "Velmar Landkarte");
}

TEST_F(MapTest, PointModeDrawsLinesToTheOwnStationAndMarkersAwayFromTheEdges) {
  auto map = open(true);
  xbase::set(*map, Symbol("SETSHOWMODE"), Value(false));
  xbase::set(*map, Symbol("BMPPOINTS"),
             Value(xbase::Array{Value(xbase::Array{Value(637), Value(100)}),
                                Value(xbase::Array{Value(636), Value(100)}),
                                Value(xbase::Array{Value(320), Value(4)})}));
  xbase::set(*map, Symbol("EIGLG"), Value(320));
  xbase::set(*map, Symbol("EIGBR"), Value(240));
  auto canvas = paint(*map);
  // The count is asserted first because the next line reads element 0.
  ASSERT_EQ(canvas->opsOf(gui::OpKind::kImage).size(), 1u);
  EXPECT_EQ(canvas->opsOf(gui::OpKind::kImage)[0]->rect, map->canvasArea());
  const auto lines = canvas->opsOf(gui::OpKind::kLine);
  ASSERT_EQ(lines.size(), 3u);  // every point has its line, markers or not
  EXPECT_EQ(lines[0]->pen.color, gui::RGB(255, 255, 255));
  // x = 637 lies 3 pixels from the right edge: no marker; 636 and y = 4 get one.
  const std::vector<gui::Point> drawn = markers(*canvas);
  ASSERT_EQ(drawn.size(), 2u);
  // Pixels count up from the bottom of the drawing area; the canvas counts down.
  const gui::Size s = map->size();
  // Points are scaled from the 640 x 480 drawing area to the window size with integer division.
  // For the small window of 649 x 508, x is 636 * 649 / 640 = 644 and y is 508 - 100 * 508 / 480 =
  // 508 - 105 = 403.
  EXPECT_EQ(drawn[0], (gui::Point{636 * s.width / 640, s.height - 100 * s.height / 480}));
  // Here 4 * 508 / 480 is 4, so the marker lies at y = 504, close to the lower end of the canvas.
  EXPECT_EQ(drawn[1].y, s.height - 4 * s.height / 480);

  // This mode drops the lines but keeps the rule for the edges: the point at x = 637 still has no
  // marker, so two remain.
  xbase::set(*map, Symbol("SETKREISMODE"), Value(true));
  canvas = paint(*map);
  EXPECT_TRUE(canvas->opsOf(gui::OpKind::kLine).empty());
  EXPECT_EQ(markers(*canvas).size(), 2u);

  // With no points left the picture is still painted, just without markers.
  xbase::set(*map, Symbol("BMPPOINTS"), Value(xbase::Array{}));
  canvas = paint(*map);
  EXPECT_EQ(canvas->opsOf(gui::OpKind::kImage).size(), 1u);
  EXPECT_TRUE(canvas->opsOf(gui::OpKind::kEllipse).empty());
}

TEST_F(MapTest, LineModeMarksItsStartEvenOnTheEdge) {
  auto map = open(false);
  map->setLine({0, 0}, {798, 300});
  auto canvas = paint(*map);
  const auto lines = canvas->opsOf(gui::OpKind::kLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->pen.color, gui::RGB(255, 0, 0));
  ASSERT_EQ(markers(*canvas).size(), 1u);  // (798, 300) lies 2 pixels from the edge
  // The start (0, 0) is the lower left corner, which on the canvas is y = height. It is marked
  // although it lies on the edge, while the end of the line is not.
  EXPECT_EQ(markers(*canvas)[0], (gui::Point{0, map->size().height}));
  // At 796 the end lies 4 pixels from the right edge of the 800 pixel area, just far enough to get
  // its marker, as 636 does in the small map.
  map->setX2(796);
  EXPECT_EQ(markers(*paint(*map)).size(), 2u);
}

TEST_F(MapTest, AMissingPictureEndsTheWindowWithAWarning) {
  auto map = open(false);
  const std::string missing = dir_ / "gone.bmp";
  xbase::set(*map, Symbol("BITMAP"), Value(missing));
  // Both expectations are registered before run opens the window, because the handler has to act
  // while the window is open.
  driver_.expectDialog(Symbol("DLGBITMAP"), [&](gui::DialogWindow& d) {
    auto canvas = paint(*map);
    // A picture that cannot be found leaves the repaint without any image operation.
    EXPECT_TRUE(canvas->opsOf(gui::OpKind::kImage).empty());
    d.invalidate();
  });
  driver_.expectMessageBox({"Velmar Map ", missing + " not found."});
  driver_.run([&] { map->show(gui::SW_SHOW); });
  EXPECT_TRUE(map->ended());
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(MapTest, F5PrintsTheWindowAndEscEndsIt) {
  auto map = open(false);
  map->setTitle("Velmar DXCC Display F5=Print");
  driver_.expectDialog(Symbol("DLGBITMAP"), [&](gui::DialogWindow&) {
    driver_.pressKey(gui::VK_F5);
    // Printing must not end the window; that is left to the Esc key pressed next.
    EXPECT_FALSE(map->ended());
    driver_.pressKey(gui::VK_ESCAPE);
  });
  driver_.run([&] { map->show(gui::SW_SHOW); });
  EXPECT_TRUE(map->ended());
  ASSERT_EQ(driver_.printedWindows().size(), 1u);
  // The title is searched for inside the printed text, so whatever else is printed with it does
  // not matter.
  EXPECT_NE(driver_.printedWindows()[0].find("Velmar DXCC Display F5=Print"), std::string::npos);
}

TEST(ShippedMapsTest, TheMapPicturesLoadInTheDrawingSize) {
  for (const char* name : {"worlddx.bmp", "eudx.bmp", "dldx.bmp"}) {
    std::string error;
    const gui::Bitmap map =
        gui::Bitmap::fromFile(std::string(VELMAR_SOURCE_DIR) + "/resources/" + name, &error);
    // This is the drawing area of the large map. The name and the load error are added to the
    // message, so a failure tells which picture is wrong and why.
    EXPECT_EQ(map.size(), (gui::Size{800, 600})) << name << ": " << error;
  }
}

}  // namespace
}  // namespace framework::testing

/*
 * Checks the map program from single commands up to pixels and printed pages. The MapDocument
 * tests feed commands straight into a document, while the MapProgramTest cases let EUROLOCDISPLAY
 * send them and then look at the window, the PNG file or the printed documents left behind. The
 * display is destroyed before those checks, so they also show that the map window outlives it.
 * Coastlines come from the source tree and are shared through the fixture.
 */
#include "awards/maps/program/map_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "awards/maps/euroloc_display.h"
#include "awards/maps/map_classes.h"
#include "awards/maps/program/map_output.h"
#include "awards/maps/program/map_painter.h"
#include "awards/maps/tests/map_fixture.h"
#include "platform/gui/image_io.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"

namespace awards::maps::program {
namespace {

// All commands go to one document in sequence, so the checks at the end see what the accepted rows
// left behind. Moving a row can change the later results.
TEST(MapDocumentTest, CommandsAndTheirResults) {
  struct Case {
    const char* command;
    int result;
  };
  // Without an area, drawing and the bare "drawmap:" answer kNoMap, while the overlay and
  // StartPrint are already accepted.
  const Case beforeMap[] = {
      {"DrawGrid: 2, 1", kNoMap}, {"drawmap:", kNoMap},   {"overlay:-1", kOk},
      {"StartPrint:2", kOk},      {"Hello", kBadCommand}, {"Paint: 1", kBadCommand},
  };
  // Most rejected rows differ from an accepted one in a single field: ZZ lies beyond the locator
  // letters A to R, FF00 has four digits instead of eight, latitude 95 is past the pole, and a
  // west edge of 40 lies east of the east edge 32.
  const Case withMap[] = {
      {"DrawGrid: 2, 1", kOk},
      {"DrawGrid: 3, 1", kBadParameter},
      {"DrawFigure:JO31,15,0000FF00,0000FF00,2,,0", kOk},
      {"DrawFigure:JO31AB,2,0000FF00,0000FF00,1,,1", kOk},
      {"DrawFigure:ZZ31,15,0000FF00,0000FF00,2,,0", kBadParameter},
      {"DrawFigure:JO31,7,0000FF00,0000FF00,2,,0", kBadParameter},
      {"DrawFigure:JO31,15,FF00,0000FF00,2,,0", kBadParameter},
      {"DrawFigure:JO31,15,0000FF00,0000FF00,2,,2", kBadParameter},
      {"DrawLine:10,50.5,-170,-20,00FF0000,,2", kOk},
      {"DrawLine:10,95,-170,-20,00FF0000,,2", kBadParameter},
      {"DrawText: -12, 71, 0000FF00, 10, Confirmed Locators: 1, more", kOk},
      {"DrawText: x, 71, 0000FF00, 10, a", kBadParameter},
      {"overlay:2,Worked DXCCs: 0", kOk},
      {"overlay:5", kBadParameter},
      {"StartPrint:9", kBadParameter},
      {"drawmap: 1, 2, 3", kBadParameter},
      {"drawmap: 40, 35, 32, 72, 0 ", kBadParameter},
  };
  MapDocument doc;
  MapEvent event;
  for (const Case& c : beforeMap) EXPECT_EQ(doc.apply(c.command, event), c.result) << c.command;
  // An assertion, because the rows below need a map to be meaningful.
  ASSERT_EQ(doc.apply("drawmap: -12, 35, 32, 72, 0 ", event), kOk);
  for (const Case& c : withMap) EXPECT_EQ(doc.apply(c.command, event), c.result) << c.command;
  // Six DrawFigure rows ran and two were accepted; the rejected ones must add nothing.
  EXPECT_EQ(doc.figures().size(), 2u);
  // The text is the rest of the line after four fields, so its own comma survives.
  EXPECT_EQ(doc.texts().at(0).text, "Confirmed Locators: 1, more");
  EXPECT_EQ(doc.caption(), "Worked DXCCs: 0");
  // Still set by "StartPrint:2" from before the map: neither drawmap nor the rejected
  // "StartPrint:9" clears it.
  EXPECT_TRUE(doc.printRequested());
  EXPECT_EQ(doc.apply("drawmap:", event), kOk);
  EXPECT_EQ(event, MapEvent::kShow);
  EXPECT_EQ(doc.apply("StopPrint", event), kOk);
  EXPECT_EQ(event, MapEvent::kPrint);
}

TEST(MapDocumentTest, GreatCirclesAndProjection) {
  // Over the pole from Europe to Alaska: the great circle climbs far north of both ends.
  const auto points = greatCircle(10, 50, -150, 60, 64);
  // Starts at the lowest possible latitude so that the first point replaces it.
  double north = -90;
  for (const auto& [lon, lat] : points) north = std::max(north, lat);
  EXPECT_GT(north, 75);
  EXPECT_NEAR(points.front().first, 10, 1e-9);
  EXPECT_NEAR(points.back().first, -150, 1e-9);
  // 44 by 37 degrees on 440 by 370 pixels is ten pixels a degree. The north-west corner is the
  // origin and y grows southwards.
  const MapArea europa{-12, 35, 32, 72};
  EXPECT_EQ(project(europa, {440, 370}, -12, 72), (gui::Point{0, 0}));
  EXPECT_EQ(project(europa, {440, 370}, 32, 35), (gui::Point{440, 370}));
}

class MapProgramTest : public testing::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    registerMapClasses();
    // The assertion below ends the test here if the file cannot be read, before a test body
    // dereferences coast_.
    coast_ = Coastlines::read(VELMAR_SOURCE_DIR "/resources/coastlines.vmc");
    ASSERT_NE(coast_, nullptr);
  }
  std::shared_ptr<const Coastlines> coast_;
};

TEST_F(MapProgramTest, TheShippedCoastlinesKnowLandFromWater) {
  EXPECT_TRUE(coast_->land(10, 51));    // Germany
  EXPECT_TRUE(coast_->land(-100, 40));  // North America
  EXPECT_TRUE(coast_->land(260, 40));   // the same, east of 180
  EXPECT_FALSE(coast_->land(-30, 40));  // the Atlantic
  EXPECT_FALSE(coast_->land(170, 0));   // the Pacific
  EXPECT_FALSE(coast_->shorelines().empty());
  // A file that exists but holds no coastlines is refused with null, too.
  EXPECT_EQ(Coastlines::read(VELMAR_SOURCE_DIR "/README.md"), nullptr);
  // Neither a folder nor a FIFO is read, and the FIFO is not waited on.
  os::testing::ScratchFolder folder;
  std::filesystem::create_directory(folder / "folder.vmc");
  ASSERT_EQ(::mkfifo((folder / "fifo.vmc").c_str(), 0600), 0);
  for (const char* name : {"folder.vmc", "fifo.vmc"})
    EXPECT_EQ(Coastlines::read(folder / name), nullptr) << name;
}

TEST_F(MapProgramTest, TheLocatorMapIsDrawnByOurOwnProgram) {
  std::vector<SquareMark> squares = {{"JO31", true}, {"JN58", false}};
  // A failed ASSERT inside the lambda leaves only the lambda, so the window is asserted again
  // after the run.
  driver_->run([&] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    ASSERT_TRUE(display.GETREADY());
    // Version 10.2 as a whole number, times one hundred.
    EXPECT_EQ(display.version(), 1020);
    EXPECT_TRUE(display.drawSquares(squares, {-12, 35, 32, 72}, false, "1", true));
    display.DESTROYVM();
  });
  VELMAPWINDOW* w = mapWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  const MapDocument& doc = w->document();
  EXPECT_EQ(doc.figures().size(), 2u);
  // The size is changed after drawing, so the PNG shows that the map follows the window. Its width
  // is that of the canvas, not the 500 of the window.
  w->setRect({0, 0, 500, 420});
  const std::string png = scratch_.str() + "/map.png";
  ASSERT_TRUE(w->SAVEPNG(png));
  const auto saved = gui::readPng(png);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->width, w->canvasArea().width);
  EXPECT_EQ(doc.gridMode(), 2);
  EXPECT_EQ(doc.caption(), "Confirmed Locators: 1, Worked Locators: 1");

  // The pixels: a confirmed square's centre in its colour, a square without QSO as the map.
  const gui::Image image = renderMap(doc, *coast_, {880, 740});
  // Twenty pixels a degree here: 7 east, 51.5 north falls on x = (7 + 12) * 20 = 380 and y = (72 -
  // 51.5) * 20 = 410. The shift drops the alpha byte and leaves red, green, blue.
  const auto at = [&](double lon, double lat) {
    const gui::Point p = project(doc.area(), {880, 740}, lon, lat);
    return image.rgba(p.x, p.y) >> 8;
  };
  // gui colours keep red in the lowest byte, so red and blue change places for the comparison:
  // kWater, 0xF0D2AA, becomes 0xAAD2F0.
  const auto rgb = [](std::uint32_t colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
  };
  // Field JO starts at 0 east, 50 north; square 31 spans 6 to 8 east and 51 to 52 north, which
  // puts its centre at 7, 51.5.
  EXPECT_EQ(at(7, 51.5), rgb(settings::definitions().DEF_EL_CCLR));                   // JO31
  EXPECT_EQ(at(17, 50.5), rgb(coast_->land(17, 50.5) ? kLand.value : kWater.value));  // JO70
  // Makes sure the point is water in the coastlines before its pixel is compared with kWater.
  ASSERT_FALSE(coast_->land(-5, 45.5));
  EXPECT_EQ(at(-5, 45.5), rgb(kWater.value));  // IN75, the Bay of Biscay
  // Writes the picture for viewing only when the variable is set; otherwise nothing is left
  // outside the scratch folder.
  if (const char* dir = std::getenv("VELMAR_MAP_PNG_DIR")) {
    EXPECT_TRUE(gui::writePng(std::string(dir) + "/locator_map.png", image));
  }
}

TEST_F(MapProgramTest, AMapThatCannotBeSavedOrPrintedSaysSo) {
  driver_->run([&] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    EXPECT_TRUE(display.drawSquares({{"JO31", true}}, {-12, 35, 32, 72}, false, "1", false));
    display.DESTROYVM();
  });
  VELMAPWINDOW* w = mapWindow();
  ASSERT_NE(w, nullptr);
  // The folder "gone" is never created, so writing the file has to fail.
  const std::string png = scratch_.str() + "/gone/map.png";
  // The answers to the file dialog and the message box must be queued before the call that opens
  // them.
  driver_->expectFileDialog({png}, true);
  driver_->expectMessageBox(gui::test::BoxMatch{.title = "VelMap", .text = png});
  w->_VELMAPSAVEPNG();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_FALSE(std::filesystem::exists(png));
  // No printer and no PDF writer here: the print fails, and says so.
  driver_->expectMessageBox(gui::test::BoxMatch{.text = "VELMAP.pdf"});
  w->_VELMAPPRINT();
  EXPECT_TRUE(driver_->expectationsMet());
}

TEST_F(MapProgramTest, APrintedMapGoesThroughTheReportLayer) {
  // Set before the run, because the document is printed while drawSquares works.
  driver_->setDefaultPrinter(true);
  driver_->run([&] {
    EUROLOCDISPLAY display(nullptr, nullptr);
    // The third argument is true only in this test, and one printed document results.
    EXPECT_TRUE(display.drawSquares({{"JO31", true}}, {-12, 35, 32, 72}, true, "1", false));
    display.DESTROYVM();
  });
  ASSERT_EQ(driver_->printedDocuments().size(), 1u);
  EXPECT_EQ(driver_->printedDocuments()[0].title, "VelMap");
  // A separate document built by hand, so the page layout is checked without the display or a
  // printer. The events are of no interest here.
  MapDocument doc;
  MapEvent event;
  doc.apply("drawmap: -12, 35, 32, 72, 0 ", event);
  doc.apply("DrawFigure:JO31,15,0000FF00,0000FF00,2,,0", event);
  const report::Document page = mapPage(doc, *coast_);
  ASSERT_EQ(page.pages.size(), 1u);
  EXPECT_GT(page.pages[0].items.size(), 100u);  // frame, shorelines, the square
}

}  // namespace
}  // namespace awards::maps::program

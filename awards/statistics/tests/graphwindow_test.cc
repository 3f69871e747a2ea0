// The chart window: its menu and toolbar, the columns and the pie on the recording canvas, the
// type switch, printing, centring and the calls back to its opener; and the pictures it saves.
#include "awards/statistics/graphwindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "awards/statistics/chart_count.h"
#include "awards/statistics/statistics_classes.h"
#include "awards/statistics/tests/chart_fixture.h"
#include "awards/statistics/velgraph_menu.h"
#include "awards/statistics/velgraphaxis.h"
#include "awards/statistics/velgraphsel.h"
#include "framework/window_helpers.h"
#include "platform/chart/chart_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/menus.h"
#include "platform/gui/recording_canvas.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "shell/app.h"

namespace awards::statistics {
namespace {

using gui::OpKind;
using xbase::Symbol;

// Frame size in pixels for the windows and also the size of the PNG pictures. The expected
// positions below are worked out from it, for example a slot of 680 / 15 = 45 px per column.
constexpr int kW = 680, kH = 400;

// Records the calls by name in the order they arrive, so a test can compare the whole sequence at
// once and notice a missing, extra or swapped call.
class Opener : public ChartOwner {
 public:
  void ENAOKPB() override { calls.push_back("ENAOKPB"); }
  void REMOVEGW() override { calls.push_back("REMOVEGW"); }
  std::vector<std::string> calls;
};

class GraphWindowTest : public testing::ChartTest {
 protected:
  // The base set-up loads the English texts that the captions are compared with. Registering the
  // classes afterwards lets the tests look up classes and methods by name.
  void SetUp() override {
    ChartTest::SetUp();
    shell::registerProgramClasses();
    registerStatisticsClasses();
  }
  // The reverse of the set-up: windows go first, while the texts and the test folder are still
  // there, and only then does the base class unload them.
  void TearDown() override {
    gui::destroyAllWindows();
    ChartTest::TearDown();
  }

  // Opens the window as a column chart, so a test that wants the pie switches the type afterwards.
  // The frame size is set before showing, because the expected geometry depends on it. The opener
  // is passed as a plain pointer and is called on closing, so it must outlive the window.
  std::shared_ptr<GRAPHWINDOW> shown(std::vector<chart::Entry> data, Opener* opener = nullptr) {
    auto w = gui::create<GRAPHWINDOW>(nullptr, std::move(data), Symbol("DRAWCOLUMN"), opener);
    w->setFrameSize({kW, kH});
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  // Paints into a canvas as large as the window's surface, which makes recorded coordinates equal
  // to window pixels. The recorded operations are read through pointers, so callers keep the
  // canvas in a variable while they look at them.
  static std::unique_ptr<gui::RecordingCanvas> painted(GRAPHWINDOW& w) {
    auto canvas = std::make_unique<gui::RecordingCanvas>(w.surface().size());
    w.surface().paintTo(*canvas);
    return canvas;
  }
  // Labels B1 to Bn with values 1 to n: the values rise steadily, so the last entry is the tallest
  // column.
  static std::vector<chart::Entry> entries(int n) {
    std::vector<chart::Entry> out;
    for (int i = 1; i <= n; ++i) out.push_back({"B" + std::to_string(i), double(i)});
    return out;
  }
};

TEST_F(GraphWindowTest, TheMenuAndItsToolbar) {
  auto w = shown(entries(3));
  EXPECT_EQ(w->caption(), "QSO Graphic");
  ASSERT_NE(w->menu(), nullptr);
  EXPECT_EQ(w->menu()->className(), Symbol("VELGRAPH"));
  std::vector<std::string> items;
  for (const gui::MenuItem* i : w->menu()->items())
    items.push_back(i->caption() + " " + std::string(i->event().name()) + " " +
                    std::to_string(i->id()));
  // In the program's language: the English program shows no German captions.
  EXPECT_EQ(items,
            (std::vector<std::string>{"&Column _VELGRAPHBAR 7757", "&Pie Chart _VELGRAPHPIE 7758",
                                      "&Print _VELGRAPHPRINT 7759"}));
  {
    // The German menu is constructed inside this block so that it is built while the guard holds
    // the language. The size is asserted before indexing, since a shorter list would be read out
    // of bounds.
    const xbase::LanguageGuard guard(xbase::Language::kGerman);
    VELGRAPH german;
    ASSERT_GE(german.items().size(), 2u);
    EXPECT_EQ(german.items()[0]->caption(), "&Balken");
    EXPECT_EQ(german.items()[1]->caption(), "&Kuchen");
  }
  gui::ToolBar* bar = w->toolBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->buttonCount(), 3);
  // The commands repeat the ids of the menu items above, so a button and its menu entry stand for
  // the same action; a changed id has to change in both lists.
  const struct {
    int image, command;
    const char* tip;
  } buttons[] = {{51, 7757, "Column"}, {54, 7758, "Pie Chart"}, {5, 7759, "Print"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->button(i).image, buttons[i].image);
    EXPECT_EQ(bar->button(i).commandId, buttons[i].command);
    EXPECT_EQ(bar->button(i).tooltip, buttons[i].tip);
  }
  // The argument is only the part after the colon; the heading before it comes from the loaded
  // language texts.
  w->CREATETOOLBARCONTROL("20m,40m");
  ASSERT_NE(w->toolBarText(), nullptr);
  EXPECT_EQ(w->toolBarText()->caption(), lang::text(2172) + ": 20m,40m");
  EXPECT_EQ(w->toolBarText()->rect().left, 150);
  EXPECT_EQ(w->toolBarText()->size().height, 21);
}

TEST_F(GraphWindowTest, ColumnsStandOnTheirBaseLineWithTheirLabelsBelow) {
  // The tool bar covers the top of the window, so the room for the columns starts this far down.
  const int t = gui::ToolBar::kHeight;
  struct Case {
    // The two cases sit on either side of a switch: up to 15 columns the labels lie flat, and from
    // 16 on they stand upright. The escapement counts tenths of a degree, so 900 is a quarter
    // turn. Upright labels need more room, which is why the base line rises from 20 to 50 px above
    // the bottom edge.
    int n;
    int base, labelY, escapement;
  } cases[] = {{15, 20, 5, 0}, {16, 50, 45, 900}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    auto w = shown(entries(k.n));
    const auto canvas = painted(*w);
    ASSERT_EQ(canvas->size(), (gui::Size{kW, kH}));
    const auto bars = canvas->opsOf(OpKind::kRectangle);
    ASSERT_GE(bars.size(), std::size_t(k.n));
    // The bars are the last n rectangles (the erase may paint one first).
    const std::vector<const gui::Op*> last(bars.end() - k.n, bars.end());
    // Each column owns a slot of three units, two of them filled. For n = 15 the slot is 45 px and
    // c is 15: the first column starts at 7, is 30 wide, and the next starts at 52. For n = 16
    // integer division gives 42 and 14, so the starts are 7 and 49 and the width is 28.
    const int c = (kW / k.n) / 3;
    EXPECT_EQ(last[0]->rect.left, c / 2);
    EXPECT_EQ(last[0]->rect.width, 2 * c);
    EXPECT_EQ(last[1]->rect.left, c / 2 + 3 * c);
    // The bottom edge is compared as top plus height: 380 for 15 columns and 350 for 16.
    EXPECT_EQ(last[0]->rect.top + last[0]->rect.height, kH - k.base);
    EXPECT_EQ(last.back()->rect.top, t + 20);  // the tallest ends 20 px below the usable top
    EXPECT_EQ(last[0]->brush.color, gui::RGB(0, 0, 255));
    EXPECT_EQ(last[1]->brush.color, gui::RGB(255, 0, 0));
    EXPECT_EQ(last[6]->brush.color, gui::RGB(0, 0, 255));  // the seventh is blue again
    std::vector<const gui::Op*> labels;
    // The text is compared in full, so B10 to B16 are not taken for B1.
    for (const gui::Op* op : canvas->opsOf(OpKind::kTextOut))
      if (op->text == "B1") labels.push_back(op);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->font.escapement, k.escapement);
    if (k.escapement == 0) {
      // Flat labels are moved up by 8 px: for 15 columns the point is (7, 387).
      EXPECT_EQ(labels[0]->points[0], (gui::Point{c / 2, kH - k.labelY - 8}));
    } else {
      // Once the text is turned, the 8 px shift applies to x instead of y: for 16 columns the
      // point is (-1, 355).
      EXPECT_EQ(labels[0]->points[0], (gui::Point{c / 2 - 8, kH - k.labelY}));
    }
    w->destroy();
  }
}

TEST_F(GraphWindowTest, ThePieFromTheMenuSkipsZerosAndPutsItsLabelsOnACircle) {
  // The sum is 40, so A takes a quarter of the circle and C the other three quarters, while Z has
  // no share.
  auto w = shown({{"A", 10}, {"Z", 0}, {"C", 30}});
  ASSERT_TRUE(driver_->chooseMenuItem(*w, Symbol("_VELGRAPHPIE")));
  EXPECT_EQ(w->graphType(), Symbol("DRAWPIE"));
  const auto canvas = painted(*w);
  const auto sectors = canvas->opsOf(OpKind::kPolygon);
  ASSERT_EQ(sectors.size(), 2u);
  // The chart's y runs upwards from the bottom edge and the canvas's y runs downwards, hence the
  // kH minus y in the expectations. The centre lies in the area left under the tool bar, and the
  // pie is an ellipse kept 10 px inside that area.
  const int h = kH - gui::ToolBar::kHeight, cx = kW / 2, cy = h / 2, rx = cx - 10, ry = cy - 10;
  EXPECT_EQ(sectors[0]->brush.color, gui::RGB(0, 0, 255));
  // C is green, not the red that a second column gets, so the skipped zero entry still uses up its
  // colour.
  EXPECT_EQ(sectors[1]->brush.color, gui::RGB(0, 255, 0));
  EXPECT_EQ(sectors[0]->points[1], (gui::Point{cx, kH - cy - ry}));      // from 12 o'clock
  EXPECT_EQ(sectors[0]->points.back(), (gui::Point{cx + rx, kH - cy}));  // to 3 o'clock
  const auto labels = canvas->opsOf(OpKind::kTextOut);
  ASSERT_EQ(labels.size(), 2u);
  // Labels sit at the middle angle of their sector. A spans 0 to 90 degrees clockwise from the
  // top, so its middle is 45 degrees and both offsets are plus s * r. C spans 90 to 360, its
  // middle is 225, and both offsets turn negative. The smaller side sets the radius, which makes
  // this a circle even though the pie is an ellipse.
  const double r = std::min(kW, h) / 2.5, s = std::sqrt(0.5);
  EXPECT_EQ(labels[0]->text, "A");
  EXPECT_EQ(labels[0]->points[0], (gui::Point{int(std::lround(kW / 2.0 + s * r)),
                                              kH - int(std::lround(h / 2.0 + s * r)) - 8}));
  EXPECT_EQ(labels[1]->text, "C");
  EXPECT_EQ(labels[1]->points[0], (gui::Point{int(std::lround(kW / 2.0 - s * r)),
                                              kH - int(std::lround(h / 2.0 - s * r)) - 8}));
  // Back to columns from the same data.
  ASSERT_TRUE(driver_->chooseMenuItem(*w, Symbol("_VELGRAPHBAR")));
  EXPECT_EQ(painted(*w)->opsOf(OpKind::kPolygon).size(), 0u);
}

TEST_F(GraphWindowTest, NothingToShowPaintsNothing) {
  // An empty list and a list of zeros are separate cases: the second has entries, but its maximum
  // and its sum are zero, so there is nothing to scale a column or a sector by.
  for (const auto& data :
       {std::vector<chart::Entry>{}, std::vector<chart::Entry>{{"a", 0}, {"b", 0}}})
    for (const char* type : {"DRAWCOLUMN", "DRAWPIE"}) {
      SCOPED_TRACE(type);
      auto w = shown(data);
      w->setGraphType(Symbol(type));
      const auto canvas = painted(*w);
      EXPECT_TRUE(canvas->opsOf(OpKind::kRectangle).empty());
      EXPECT_TRUE(canvas->opsOf(OpKind::kPolygon).empty());
      EXPECT_TRUE(canvas->opsOf(OpKind::kTextOut).empty());
      w->destroy();
    }
}

TEST_F(GraphWindowTest, PrintCentreAndClose) {
  // Declared before the window so that it is still alive when the window calls back on closing.
  Opener opener;
  auto w = shown(entries(3), &opener);
  ASSERT_TRUE(driver_->chooseMenuItem(*w, Symbol("_VELGRAPHPRINT")));
  ASSERT_EQ(driver_->printedWindows().size(), 1u);
  EXPECT_NE(driver_->printedWindows()[0].find("GRAPHWINDOW"), std::string::npos);
  // Without an owner: the middle of the screen.
  w->CENTER();
  EXPECT_EQ(w->frameRect().left, (framework::GETSCREENX() - kW) / 2);
  EXPECT_TRUE(driver_->close(*w));
  // Comparing the whole list also shows that printing and centring made no calls to the opener.
  EXPECT_EQ(opener.calls, (std::vector<std::string>{"ENAOKPB", "REMOVEGW"}));
}

// The band and pie charts of a small log as PNG files; with VELMAR_CHART_PNG_DIR set they are
// written there too (docs/screenshots and the check with another PNG decoder).
TEST_F(GraphWindowTest, TheBandAndPieChartsOfAFixtureLogAsPng) {
  // Band i of the table gets 3 + 7 * i mod 20 QSOs.
  const std::vector<int> codes = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2};
  // The default date of these QSOs lies in 2003, inside the range counted below. The modulo
  // applies to 7 * i alone, so no band is empty: i = 1 gives 3 + 7 = 10, and i = 3 gives 3 + 1 =
  // 4.
  std::vector<testing::ChartQso> qsos;
  for (std::size_t i = 0; i < codes.size(); ++i)
    for (std::size_t k = 0; k < 3 + (7 * i) % 20; ++k) qsos.push_back({.band = codes[i]});
  addChartQsos(qsos);
  auto log = dateOrdered();
  // The counts come back in the order of the bands passed in, which is what lets the loop below
  // pair counts[i] with codes[i].
  const std::vector<int> counts = countPerBand(*log, {.from = xbase::Date::fromYmd(2003, 1, 1),
                                                      .to = xbase::Date::fromYmd(2003, 12, 31),
                                                      .bands = codes});
  std::vector<chart::Entry> bands;
  for (std::size_t i = 0; i < codes.size(); ++i)
    bands.push_back({std::to_string(codes[i]) + "m", double(counts[i])});
  EXPECT_EQ(bands[1].value, 10);
  os::testing::ScratchFolder scratch;
  std::string folder = scratch.str();
  if (const char* dir = std::getenv("VELMAR_CHART_PNG_DIR")) folder = dir;
  const int t = gui::ToolBar::kHeight;
  // The drawing functions are called directly, without a window, but with the tool bar's height as
  // the top margin, so the picture has the same layout as the window.
  ASSERT_TRUE(chart::savePng([&](chart::Graphics& g) { chart::columnChart(g, bands, t); }, {kW, kH},
                             folder + "/qso-chart-columns.png"));
  ASSERT_TRUE(chart::savePng([&](chart::Graphics& g) { chart::pieChart(g, bands, t); }, {kW, kH},
                             folder + "/qso-chart-pie.png"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/qso-chart-pie.png"));
}

TEST_F(GraphWindowTest, EveryOperationIsCallableByName) {
  // These names are looked up at run time, so renaming or unregistering a method still compiles
  // and shows up only here.
  const struct {
    const char* className;
    std::vector<const char*> names;
  } classes[] = {
      {"VELGRAPHSEL",
       {"GRAPHSELSTARTPB", "ENAOKPB", "QUERYCLOSE", "REMOVEGW", "BUTTONCLICK", "GRAPHQSOBANDSTAT",
        "EDITFOCUSCHANGE", "COUNTMONTH_QSO", "GRAPHQSOMONTHSTAT", "GRAPHQSOCONTSTAT",
        "GRAPHSELKWPB", "GRAPHSELVHFPB", "GRAPHQSOQRBSTAT", "GETALLLOCATOR", "LISTBOXSELECT"}},
      {"GRAPHWINDOW",
       {"_VELGRAPHBAR", "_VELGRAPHPIE", "_VELGRAPHPRINT", "DRAWCOLUMN", "DRAWPIE", "QUERYCLOSE",
        "CENTER", "CREATETOOLBARCONTROL"}},
      {"VELGRAPHAXIS", {"FILLINPFIELDS", "PBOK"}},
  };
  auto sel = gui::create<VELGRAPHSEL>(nullptr);
  auto chart = shown(entries(2));
  auto axis = gui::create<VELGRAPHAXIS>(nullptr);
  // The map only borrows the objects; the three variables above keep them alive. A class added to
  // the list needs an entry here too, or at() throws.
  const std::map<std::string, xbase::Object*> objects = {
      {"VELGRAPHSEL", sel.get()}, {"GRAPHWINDOW", chart.get()}, {"VELGRAPHAXIS", axis.get()}};
  for (const auto& c : classes)
    for (const char* name : c.names) {
      SCOPED_TRACE(std::string(c.className) + ":" + name);
      EXPECT_TRUE(xbase::hasMethod(*objects.at(c.className), Symbol(name)));
    }
  EXPECT_TRUE(xbase::isClassName(Symbol("VELGRAPH")));
  // DATA and GRAPHTYPE by name.
  xbase::Object& w = *chart;
  // By name, an entry is an array with the value first and the label second, the reverse of
  // chart::Entry. The element that is not an array is dropped, which leaves one entry.
  xbase::set(
      w, Symbol("DATA"),
      xbase::Value(xbase::Array{xbase::Value(xbase::Array{xbase::Value(10), xbase::Value("EU")}),
                                xbase::Value("not an entry")}));
  ASSERT_EQ(chart->data().size(), 1u);
  EXPECT_EQ(chart->data()[0].label, "EU");
  xbase::set(w, Symbol("GRAPHTYPE"), xbase::Value(Symbol("DRAWPIE")));
  EXPECT_EQ(xbase::get(w, Symbol("GRAPHTYPE")), xbase::Value(Symbol("DRAWPIE")));
  // This test adds no QSOs, and the answer must still be an array.
  const xbase::Value locations = xbase::send(*sel, Symbol("GETALLLOCATOR"));
  EXPECT_TRUE(locations.isArray());
}

}  // namespace
}  // namespace awards::statistics

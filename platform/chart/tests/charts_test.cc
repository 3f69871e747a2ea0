/*
 * Checks the charts through the operations they leave on a recording canvas, then a chart window's
 * paint and a saved PNG. Expected positions are worked out anew from the surface size, the toolbar
 * height and the margins, so a changed margin in the charts must be changed here as well. Recorded
 * points count y from the top, which is why heights are subtracted from kH.
 */
#include "platform/chart/charts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/chart/chart_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/image_io.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"

namespace chart {
namespace {

using gui::OpKind;

// The toolbar leaves 400 - 21 = 379 usable pixels of height.
constexpr int kW = 680, kH = 400, kToolbar = 21;

// Values run from 1 to n, so the last entry is the largest and sets the scale.
std::vector<Entry> entries(int n) {
  std::vector<Entry> out;
  for (int i = 1; i <= n; ++i) out.push_back({"B" + std::to_string(i), double(i)});
  return out;
}

TEST(ColumnChart, FifteenEntriesStandOnALowBaseLineWithLevelLabels) {
  gui::RecordingCanvas canvas({kW, kH});
  Graphics g(canvas);
  columnChart(g, entries(15), kToolbar);
  const auto bars = canvas.opsOf(OpKind::kRectangle);
  ASSERT_EQ(bars.size(), 15u);
  // Each slot is 680 / 15 = 45 pixels wide, split into thirds: two for the column, one for the
  // gap.
  const int c = (kW / 15) / 3;  // 15
  // 339 pixels for the value 15, so the value 1 gets 22 after the fraction is dropped.
  const int room = kH - kToolbar - 20 - 20;
  EXPECT_EQ(bars[0]->rect, (gui::Rect{c / 2, kH - 20 - room / 15, 2 * c, room / 15}));
  // The largest column reaches 20 px below the usable top.
  EXPECT_EQ(bars[14]->rect.top, kToolbar + 20);
  EXPECT_EQ(bars[14]->rect.left, c / 2 + 14 * 3 * c);
  EXPECT_EQ(bars[6]->brush.color, gui::RGB(0, 0, 255));  // the 7th starts the colours again
  EXPECT_EQ(bars[1]->brush.color, gui::RGB(255, 0, 0));
  // Every entry writes its value first and its label second, so entry i (from 0) has its value at
  // 2i and its label at 2i + 1.
  const auto texts = canvas.opsOf(OpKind::kTextOut);
  ASSERT_EQ(texts.size(), 30u);
  EXPECT_EQ(texts[1]->text, "B1");  // the label: lower-left corner at (x, 5)
  EXPECT_EQ(texts[1]->points[0], (gui::Point{c / 2, kH - 5 - 8}));
  EXPECT_EQ(texts[1]->font.escapement, 0);
  EXPECT_EQ(texts[28]->text, "15");  // the value on top of its column
}

TEST(ColumnChart, SixteenEntriesRaiseTheBaseLineAndTurnTheLabelsUpright) {
  gui::RecordingCanvas canvas({kW, kH});
  Graphics g(canvas);
  columnChart(g, entries(16), kToolbar);
  const auto bars = canvas.opsOf(OpKind::kRectangle);
  ASSERT_EQ(bars.size(), 16u);
  // 680 / 16 = 42, so a third is 14.
  const int c = (kW / 16) / 3;
  EXPECT_EQ(bars[0]->rect.width, 2 * c);
  EXPECT_EQ(bars[0]->rect.top + bars[0]->rect.height, kH - 50);
  const auto texts = canvas.opsOf(OpKind::kTextOut);
  EXPECT_EQ(texts[1]->font.escapement, 900);
  // The label sits 5 pixels below the base line at 50, hence 45; turned text starts one font
  // height, 8 pixels, further left, here at x = -1.
  EXPECT_EQ(texts[1]->points[0], (gui::Point{c / 2 - 8, kH - 45}));
}

TEST(Charts, DrawNothingAtAllWithoutAValueToShow) {
  // Zero and negative values, and an empty list, must return before the surface is even cleared,
  // so no operation at all is recorded.
  for (auto chart : {columnChart, lineChart, pieChart}) {
    gui::RecordingCanvas canvas({kW, kH});
    Graphics g(canvas);
    chart(g, {{"a", 0}, {"b", -3}}, kToolbar);
    chart(g, {}, kToolbar);
    EXPECT_TRUE(canvas.ops().empty());
  }
}

TEST(PieChart, SectorsRunClockwiseFromTwelveAndZeroEntriesKeepTheOthersColours) {
  gui::RecordingCanvas canvas({kW, kH});
  Graphics g(canvas);
  // A takes 10 of 40, a quarter turn from 0 to 90 degrees, and C the rest up to 360. Z gets no
  // sector but still uses up the second colour.
  pieChart(g, {{"A", 10}, {"Z", 0}, {"C", 30}}, kToolbar);
  const auto sectors = canvas.opsOf(OpKind::kPolygon);
  ASSERT_EQ(sectors.size(), 2u);
  const int h = kH - kToolbar, cx = kW / 2, cy = h / 2, ry = h / 2 - 10, rx = kW / 2 - 10;
  EXPECT_EQ(sectors[0]->brush.color, gui::RGB(0, 0, 255));
  EXPECT_EQ(sectors[1]->brush.color, gui::RGB(0, 255, 0));  // the third entry's colour
  // Point 0 is the centre; the arc starts at point 1 and ends at the last point.
  EXPECT_EQ(sectors[0]->points.front(), (gui::Point{cx, kH - cy}));
  EXPECT_EQ(sectors[0]->points[1], (gui::Point{cx, kH - cy - ry}));      // 12 o'clock
  EXPECT_EQ(sectors[0]->points.back(), (gui::Point{cx + rx, kH - cy}));  // 3 o'clock
  EXPECT_EQ(sectors[1]->points[1], (gui::Point{cx + rx, kH - cy}));
  const auto labels = canvas.opsOf(OpKind::kTextOut);
  ASSERT_EQ(labels.size(), 2u);
  // The sectors' middles lie at 45 and 225 degrees, where sine and cosine are both s or both -s.
  // The 8 subtracted below is the font height.
  const double r = std::min(kW, h) / 2.5, s = std::sqrt(0.5);
  EXPECT_EQ(labels[0]->text, "A");
  EXPECT_EQ(labels[0]->points[0], (gui::Point{int(std::lround(kW / 2.0 + s * r)),
                                              kH - int(std::lround(h / 2.0 + s * r)) - 8}));
  EXPECT_EQ(labels[1]->text, "C");
  EXPECT_EQ(labels[1]->points[0], (gui::Point{int(std::lround(kW / 2.0 - s * r)),
                                              kH - int(std::lround(h / 2.0 - s * r)) - 8}));
  // No sector covers a label that reaches into it: the labels come last.
  EXPECT_GT(labels[0], sectors.back());
}

TEST(LineChart, JoinsTheValuesAtTheColumnsScale) {
  gui::RecordingCanvas canvas({kW, kH});
  Graphics g(canvas);
  lineChart(g, entries(3), kToolbar);
  const auto lines = canvas.opsOf(OpKind::kLine);
  ASSERT_EQ(lines.size(), 3u);  // the base line and two joins
  // The slot is 226 pixels wide and c is 75, so the third point lies at x = 37 + 450 = 487, at the
  // full height of the scale.
  const int c = (kW / 3) / 3, room = kH - kToolbar - 40;
  EXPECT_EQ(lines[2]->points[1], (gui::Point{c / 2 + 6 * c, kH - 20 - room}));
}

TEST(ChartWindow, PaintsItsChartAndSavesItAsPng) {
  gui::test::Driver driver;
  // A single entry takes the whole turn, so one polygon is expected.
  auto w = gui::create<ChartWindow>(nullptr, [](Graphics& g) { pieChart(g, {{"A", 1}}, 0); });
  w->setRect({10, 10, 200, 100});
  w->show(gui::SW_SHOWNORMAL);
  gui::RecordingCanvas canvas({200, 100});
  w->paintTo(canvas);
  EXPECT_EQ(canvas.opsOf(OpKind::kPolygon).size(), 1u);

  os::testing::ScratchFolder folder;
  // On 90 x 60 pixels, c is 30 and 20 pixels remain for the value: the column covers x from 15 to
  // 75 and rows 20 to 40, around the pixel (40, 30) read below.
  ASSERT_TRUE(savePng(
      [](Graphics& g) {
        columnChart(g, {{"a", 1}}, 0);
      },
      {90, 60}, folder / "chart.png"));
  auto image = gui::readPng(folder / "chart.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 90);
  // A blue column in the middle of the picture.
  const std::size_t at = (std::size_t(30) * 90 + 40) * 4;
  // White has 255 in this byte too; the zero in the red byte is what tells the column from the
  // background.
  EXPECT_EQ(image->pixels[at + 2], 255);
  EXPECT_EQ(image->pixels[at], 0);
}

}  // namespace
}  // namespace chart

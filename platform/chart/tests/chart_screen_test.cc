// A chart window shown by the desktop back end without a display.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/chart/chart_window.h"
#include "platform/chart/charts.h"
#include "platform/chart/gdatawindow.h"
#include "platform/gui/desktop.h"
#include "platform/gui/image_io.h"
#include "platform/gui/qt/screen.h"
#include "platform/os/testing/scratch_folder.h"

namespace chart {
namespace {

// A data window whose surface shows a one-entry pie.
class PieWindow : public GDataWindow {
 public:
  using GDataWindow::GDataWindow;
  void expose(gui::Canvas& canvas, gui::Rect area) override {
    GDataWindow::expose(canvas, area);
    if (graphics()) pieChart(*graphics(), {{"A", 1}}, 0);
  }
};

// The colour in the middle of the pie's right half, as the back end shows `w`.
std::vector<std::uint8_t> pieColour(gui::qt::Screen& screen, gui::Window& w) {
  w.setRect({10, 10, 300, 200});
  w.show(gui::SW_SHOWNORMAL);
  screen.processEvents();
  os::testing::ScratchFolder folder;
  if (!screen.grab(w, folder / "shown.png")) return {};
  auto image = gui::readPng(folder / "shown.png");
  if (!image) return {};
  const std::size_t x = std::size_t(image->width / 2 + 40), y = std::size_t(image->height / 2 + 10);
  const std::size_t at = (y * std::size_t(image->width) + x) * 4;
  return {image->pixels[at], image->pixels[at + 1], image->pixels[at + 2]};
}

TEST(ChartScreen, TheBackEndShowsTheChartOfAChartWindowAndOfADataWindow) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  const std::vector<std::uint8_t> blue = {0, 0, 255};
  auto chart = gui::create<ChartWindow>(nullptr, [](Graphics& g) { pieChart(g, {{"A", 1}}, 0); });
  EXPECT_EQ(pieColour(screen, *chart), blue);
  chart->destroy();
  auto form = gui::create<PieWindow>(nullptr);
  EXPECT_EQ(pieColour(screen, *form), blue);
  form->destroy();
}

}  // namespace
}  // namespace chart

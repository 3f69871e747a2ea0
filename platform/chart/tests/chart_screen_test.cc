// A chart window shown by the desktop back end without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/chart/chart_window.h"
#include "platform/chart/charts.h"
#include "platform/gui/desktop.h"
#include "platform/gui/image_io.h"
#include "platform/gui/qt/screen.h"
#include "platform/os/testing/scratch_folder.h"

namespace chart {
namespace {

TEST(ChartScreen, TheBackEndShowsTheChart) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  auto w = gui::create<ChartWindow>(nullptr, [](Graphics& g) { pieChart(g, {{"A", 1}}, 0); });
  w->setRect({10, 10, 300, 200});
  w->show(gui::SW_SHOWNORMAL);
  screen.processEvents();
  os::testing::ScratchFolder folder;
  ASSERT_TRUE(screen.grab(*w, folder / "shown.png"));
  auto image = gui::readPng(folder / "shown.png");
  ASSERT_TRUE(image);
  // The pie is blue right of its centre.
  const std::size_t x = std::size_t(image->width / 2 + 40), y = std::size_t(image->height / 2 + 10);
  const std::size_t at = (y * std::size_t(image->width) + x) * 4;
  EXPECT_EQ(image->pixels[at], 0);
  EXPECT_EQ(image->pixels[at + 2], 255);
  w->destroy();
}

}  // namespace
}  // namespace chart

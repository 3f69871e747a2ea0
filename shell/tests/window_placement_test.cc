#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/desktop.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/window_pos.h"

namespace shell {
namespace {

using xbase::Symbol;

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ini = std::make_shared<framework::INIFILE>(folder / "Standard.cfg");
    framework::SETGLOBAL(Symbol("VELMARINIFILE"), xbase::Value(ini));
    shellWindow = gui::create<gui::ShellWindow>(nullptr);
    shellWindow->setRect({0, 0, 900, 700});
    shellWindow->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
  }

  // A window as its constructor leaves it: 5,5 from the top-left, 300 by 200, not shown.
  std::shared_ptr<framework::DTAWINDOW> window() {
    auto w = gui::create<framework::DTAWINDOW>(shellWindow.get());
    w->setRect({5, 5, 300, 200});
    return w;
  }

  gui::test::Driver driver;
  os::testing::ScratchFolder folder;
  std::shared_ptr<framework::INIFILE> ini;
  std::shared_ptr<gui::ShellWindow> shellWindow;
};

TEST_F(WindowPlacementTest, TheStoredTextPlacesTheWindowWithinTheShell) {
  struct Case {
    std::optional<std::string> stored;  // none: no key
    bool shellMaximised;
    bool windowMaximised;
    gui::Point origin;  // lower-left, as SAVEWINCOORD writes it
    gui::Size size;
  };
  const gui::Point keep{5, 700 - 5 - 200};
  const Case cases[] = {
      {std::nullopt, false, false, keep, {300, 200}},
      {"", false, false, keep, {300, 200}},
      {"10,20,400,250,0", false, false, {10, 20}, {400, 250}},
      // Exactly filling the canvas still fits.
      {"100,100,800,600,0", false, false, {100, 100}, {800, 600}},
      {"600,20,400,250,0", false, false, {0, 0}, {400, 250}},
      {"10,600,400,250,0", false, false, {0, 0}, {400, 250}},
      // Wider or higher than even the maximised shell (1280 by 1024): cut to it, so the
      // caption stays within reach.
      {"10,20,5000,300,0", true, false, {0, 0}, {1280, 300}},
      {"10,20,400,1500,0", true, false, {0, 0}, {400, 1024}},
      // Negative origins, as a hand edit leaves them, would hide part of the window.
      {"-300,20,400,250,0", false, false, {0, 0}, {400, 250}},
      {"10,-100,400,250,0", false, false, {0, 0}, {400, 250}},
      // Higher than the shell: maximised to 1024, in which the stored origin then fits.
      {"10,20,400,800,0", true, false, {10, 20}, {400, 800}},
      {"10,20,400,250,1", false, true, {}, {}},
      {"10,20,400,900,1", true, true, {}, {}},
      {"10,20,400,250,x", false, false, {10, 20}, {400, 250}},
      {"10,20,400,250", false, false, {10, 20}, {400, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<no key>"));
    shellWindow->show(gui::SW_SHOWNORMAL);
    ini->deleteSection("WindowPos");
    if (c.stored) ini->writeString("WindowPos", "QsoNotizUpdate", *c.stored);
    auto w = window();
    applyStoredPlacement(*shellWindow, *w, "QsoNotizUpdate");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shellWindow->zoomed(), c.shellMaximised);
    EXPECT_EQ(w->zoomed(), c.windowMaximised);
    if (c.windowMaximised) {
      EXPECT_EQ(w->size(), shellWindow->canvasArea().size());
    } else {
      EXPECT_EQ(w->origin(), c.origin);
      EXPECT_EQ(w->size(), c.size);
    }
    w->destroy();
  }
}

TEST_F(WindowPlacementTest, WhatTheWindowStoresOnClosingBringsItBackThere) {
  auto first = window();
  first->show(gui::SW_SHOWNORMAL);
  first->setSize({420, 260});
  first->setOrigin({33, 44});
  settings::SAVEWINCOORD(*first, "LogEdit");
  first->destroy();
  auto second = window();
  applyStoredPlacement(*shellWindow, *second, "LogEdit");
  EXPECT_EQ(second->origin(), (gui::Point{33, 44}));
  EXPECT_EQ(second->size(), (gui::Size{420, 260}));
}

TEST_F(WindowPlacementTest, WindowsOpenedAtTheSamePlaceAreCascaded) {
  // Three windows the constructor puts at 5,5 and a fourth stored at the place of the first.
  std::vector<std::shared_ptr<framework::DTAWINDOW>> open;
  for (int n = 0; n < 3; ++n) {
    open.push_back(window());
    applyStoredPlacement(*shellWindow, *open.back(), "QsoNotizUpdate");
  }
  const int step = kCascadeStep;
  EXPECT_EQ(open[0]->rect().topLeft(), (gui::Point{5, 5}));
  EXPECT_EQ(open[1]->rect().topLeft(), (gui::Point{5 + step, 5 + step}));
  EXPECT_EQ(open[2]->rect().topLeft(), (gui::Point{5 + 2 * step, 5 + 2 * step}));
  // A stored place taken by an open window is cascaded too; the stored size stays.
  ini->writeString("WindowPos", "LogEdit", "5,495,300,200,0");  // lower-left 5,495: top-left 5,5
  open.push_back(window());
  applyStoredPlacement(*shellWindow, *open.back(), "LogEdit");
  EXPECT_EQ(open[3]->rect().topLeft(), (gui::Point{5 + 3 * step, 5 + 3 * step}));
  EXPECT_EQ(open[3]->size(), (gui::Size{300, 200}));
  // A closed or minimised window frees its place.
  open[0]->destroy();
  open[1]->show(gui::SW_SHOWMINIMIZED);
  auto again = window();
  applyStoredPlacement(*shellWindow, *again, "QsoNotizUpdate");
  EXPECT_EQ(again->rect().topLeft(), (gui::Point{5, 5}));
  auto next = window();
  applyStoredPlacement(*shellWindow, *next, "QsoNotizUpdate");
  EXPECT_EQ(next->rect().topLeft(), (gui::Point{5 + step, 5 + step}));
}

TEST_F(WindowPlacementTest, ACascadeThatWouldLeaveTheCanvasStartsAgainAtItsCorner) {
  // 900 by 700 canvas: a window of 300 by 200 at 590,490 has one step left on neither side.
  auto first = window();
  first->setRect({590, 490, 300, 200});
  first->show(gui::SW_SHOWNORMAL);
  auto second = window();
  second->setRect({590, 490, 300, 200});
  second->show(gui::SW_SHOWNORMAL);
  cascadeOverOpenDocuments(*shellWindow, *second);
  EXPECT_EQ(second->rect().topLeft(), (gui::Point{0, 0}));
  // A maximised window is not moved.
  auto third = window();
  third->setRect({590, 490, 300, 200});
  third->show(gui::SW_SHOWMAXIMIZED);
  cascadeOverOpenDocuments(*shellWindow, *third);
  EXPECT_TRUE(third->zoomed());
}

}  // namespace
}  // namespace shell

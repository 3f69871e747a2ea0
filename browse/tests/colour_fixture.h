// What the colour tests share: a scratch working folder with VelCfg (configuration "test"), a
// small log with one QSO per paper-QSL state, and a test window whose grid shows it as the log
// editor's grid would: 40 columns of the log built with the window's own colours and QSL
// conditions, two frozen, an expression column last, and the county context menu.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "browse/colour_classes.h"
#include "browse/colour_dialog.h"
#include "browse/context_menus.h"
#include "data/log_file.h"
#include "framework/award_titles.h"
#include "framework/controls/control_classes.h"
#include "framework/dialogs/dialog_classes.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/grid/grid_build.h"
#include "framework/tests/scratch_working_folder.h"
#include "framework/windows/window_classes.h"
#include "platform/grid/grid.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"

namespace browse::testing {

// The paper-QSL state of each fixture QSO, in record order.
inline constexpr const char* kQslStates[] = {"R", "Y", "N", "E", "J", " "};
inline constexpr int kFixtureColumns = 40;
inline constexpr int kWindowFrozen = 2;
inline constexpr xbase::Rgb kWindowColour{50, 60, 70};

class LogGridWindow : public gui::DataWindow {
 public:
  LogGridWindow(gui::Window* owner, table::DbServer& server) : gui::DataWindow(owner) {
    setRect({0, 0, 1000, 400});
    grid_ = gui::create<framework::BRWBBROWSER>(this, 500, gui::Rect{0, 0, 1000, 300});
    grid_->use(server);
    const table::ServerDefinition& log = data::logFileDefinition();
    framework::ColumnList columns;
    for (int i = 0; i < kFixtureColumns; ++i) {
      const std::string name(log.fields[i].name);
      columns.push_back({name, xbase::Value(xbase::Symbol(name)), 40,
                         std::vector<xbase::Rgb>(framework::kGridColorCount, kWindowColour)});
    }
    framework::CREATEBBROWSER(*grid_, columns, {}, kWindowFrozen);
    grid_->setFreeze(kWindowFrozen);
    grid_->openColumn(xbase::Value("{|s| s:CALLSIGN}"));
    setGridContextMenus<BBROWSERCOUNTYMENU>(*grid_);
    grid_->show(gui::SW_SHOWNORMAL);
  }
  xbase::Symbol className() const override { return xbase::Symbol("TESTLOGGRIDWINDOW"); }

  grid::Grid& grid() const { return *grid_; }
  // The grid window's colour command, as the log editor has it.
  void BROWSERCOLOR() {
    OPENBROWSERCOLOR(*this, "BrowserLogfile", *this, unsigned(grid_->freeze()), qslRows);
  }
  bool qslRows = true;

 private:
  std::shared_ptr<framework::BRWBBROWSER> grid_;
};

class ColourTest : public ::testing::Test {
 protected:
  ColourTest() {
    framework::registerWindowClasses();
    framework::registerControlClasses();
    framework::registerDialogClasses();
    framework::registerBrwBBrowserClass();
    table::registerServerClasses();
    registerBrowseColourClasses();
    xbase::defineClass<LogGridWindow>("TESTLOGGRIDWINDOW")
        .inherits("DATAWINDOW")
        .access("BROWSER", [](LogGridWindow& w) { return &w.grid(); })
        .method("_BROWSERCOLOR", &LogGridWindow::BROWSERCOLOR);
    work_.write("VelCfg/keep", "");
    framework::setActiveConfiguration("test");
    const std::string path = work_ / "VELMARW.DBF";
    EXPECT_TRUE(table::createTable(path, table::structureOf(data::logFileDefinition())));
    server_ = std::make_unique<table::DbServer>();
    server_->init(xbase::Value(path));
    for (const char* state : kQslStates) {
      server_->append();
      server_->fieldPut(xbase::Value("CALLSIGN"), xbase::Value("DL1ABC"));
      server_->fieldPut(xbase::Value("EQSL"), xbase::Value(state));
    }
    server_->commit();
    server_->goTop();
  }
  ~ColourTest() override {
    gui::destroyAllWindows();
    server_->close();
    framework::setActiveConfiguration("Standard");
  }

  std::shared_ptr<LogGridWindow> openWindow() {
    auto w = gui::create<LogGridWindow>(nullptr, *server_);
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  std::string layoutText() const {
    std::ifstream in(work_ / "VelCfg/test.bro", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void writeLayout(const std::string& text) { work_.write("VelCfg/test.bro", text); }

  gui::test::Driver driver_;
  framework::testing::ScratchWorkingFolder work_;
  std::unique_ptr<table::DbServer> server_;
};

}  // namespace browse::testing

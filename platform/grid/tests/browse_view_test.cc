// A data window's browse view is a grid over the window's own server.
#include "platform/grid/browse_view.h"

#include <gtest/gtest.h>

#include "platform/grid/grid.h"
#include "platform/grid/tests/grid_fixture.h"
#include "platform/gui/classes.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/dbserver.h"

namespace grid {
namespace {

// Shows a data window over a 30-record table, switches it to browse view and checks that moving
// the resulting grid moves the server the window was given.
TEST(BrowseViewTest, TheBrowseViewIsAGridMovingTheWindowsServer) {
  gui::registerClasses();
  registerGridClasses();
  table::registerServerClasses();
  os::testing::ScratchFolder dir;
  testing::makeLog(dir / "log.dbf", 30);
  table::DbServer server;
  server.init(xbase::Value(dir / "log.dbf"));
  ASSERT_TRUE(server.used());

  auto form = gui::create<gui::DataWindow>(nullptr, nullptr, &server);
  form->setRect({0, 0, 500, 300});
  form->show(gui::SW_SHOWNORMAL);
  installBrowseView();
  ASSERT_TRUE(form->viewAs(gui::DataWindow::View::kBrowse));
  auto* browser = dynamic_cast<Grid*>(form->browser());
  ASSERT_NE(browser, nullptr);
  // One column for each of the five fields makeLog creates, NR to NOTE.
  EXPECT_EQ(browser->columnList().size(), 5u);
  browser->goBottom();
  // No order is set, so the bottom is the last record written, 30 of 30.
  EXPECT_EQ(server.recNo(), 30u);
  // The factory is static and outlives this window, so it is cleared for later tests in the
  // process.
  gui::DataWindow::setBrowserFactory(nullptr);
  form->destroy();
}

}  // namespace
}  // namespace grid

// Which of the dialogs of colours, background, contest, QSL criteria, various switches and grid
// edit mode are data dialogs moving on with Enter, and which is a plain dialog without icon.
#include <gtest/gtest.h>

#include "config/config_classes.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config {
namespace {

// The grid edit mode is a plain dialog window without icon; the others are data dialogs, the QSL
// criteria and the various switches moving on with Enter.
TEST(LookLayouts, KindIconAndFormKeys) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  struct Case {
    const char* className;
    bool enterMoves;
  };
  const Case dataDialogs[] = {{"K_FIELDCOLOR", false},
                              {"K_SHELLBG", false},
                              {"K_CONTEST", false},
                              {"K_QSL_CRITERIA", true},
                              {"K_VARIOUS", true}};
  auto owner = gui::create<gui::Window>(nullptr);
  for (const Case& c : dataDialogs) {
    SCOPED_TRACE(c.className);
    const xbase::Value made =
        xbase::createInstance(xbase::Symbol(c.className), {xbase::Value::checked(*owner)});
    auto* dialog = made.isObject() ? dynamic_cast<gui::DataDialog*>(made.asObject()) : nullptr;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->formKeys() == gui::Window::FormKeys::kEnter, c.enterMoves);
    dialog->destroy();
  }
  const xbase::Value made =
      xbase::createInstance(xbase::Symbol("K_BROWSEREDITMODE"), {xbase::Value::checked(*owner)});
  gui::Window* grid = made.isObject() ? dynamic_cast<gui::Window*>(made.asObject()) : nullptr;
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(dynamic_cast<gui::DataDialog*>(grid), nullptr);
  EXPECT_NE(dynamic_cast<gui::DialogWindow*>(grid), nullptr);
  EXPECT_TRUE(grid->icon().empty());
  grid->destroy();
}

}  // namespace
}  // namespace config

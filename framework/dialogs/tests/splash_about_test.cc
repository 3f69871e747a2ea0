/*
 * Tests the splash window and the About box under the test driver, with time moved by hand instead
 * of waited for. The splash is checked once with a running message loop and once with a blocked
 * one. The About box is opened through a menu item that carries its class name, and closed by its
 * button.
 */
#include <gtest/gtest.h>

#include "framework/dialogs/splashscreen.h"
#include "framework/dialogs/velabout.h"
#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework::testing {
namespace {

using xbase::Symbol;

using SplashAboutTest = FormTest;

TEST_F(SplashAboutTest, SplashStaysOnTopAndEndsItselfAfterThreeSeconds) {
  xbase::Value made = xbase::createInstance(Symbol("SPLASHSCREEN"), {});
  auto* splash = dynamic_cast<SPLASHSCREEN*>(made.asObject());
  ASSERT_NE(splash, nullptr);
  xbase::send(*splash, Symbol("SHOW"), {});
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->topmost());
  EXPECT_TRUE(splash->popup());
  EXPECT_EQ(splash->caption(), "Loading Velmar");
  EXPECT_EQ(splash->layout().control(100)->caption(), "loading...");
  // A shell opened meanwhile does not cover it.
  shell_->activate();
  EXPECT_TRUE(splash->topmost());
  const gui::Handle handle = splash->handle();
  // Together with the single millisecond below this makes 3000, the value of kLifeMs, so the limit
  // is tested from both sides.
  driver_.advance(2999);
  EXPECT_TRUE(splash->alive());
  driver_.advance(1);
  // The window is looked up by the handle saved earlier, because splash must not be used once the
  // window is destroyed.
  EXPECT_EQ(gui::findWindow(handle), nullptr);  // ended and gone
}

TEST_F(SplashAboutTest, ABlockedLoopEndsTheSplashWhenItRunsAgain) {
  auto splash = gui::create<SPLASHSCREEN>();
  splash->Show();
  // This moves the clock only and runs no messages, so the overdue timer waits until drain.
  driver_.clock().advance(std::chrono::seconds(5));  // the start-up kept the loop busy
  EXPECT_TRUE(splash->alive());
  driver_.drain();
  EXPECT_FALSE(splash->alive());
}

TEST_F(SplashAboutTest, AboutOpensByItsClassNameAndOkEndsIt) {
  auto bar = std::make_shared<gui::Menu>();
  bar->addItem(nullptr, 18982, Symbol("VELABOUT"), {0, "&About"});
  shell_->setMenu(bar);
  driver_.expectDialog(Symbol("VELABOUT"), [&](gui::DialogWindow& d) {
    EXPECT_EQ(d.caption(), "Velmar");
    EXPECT_EQ(d.owner(), shell_.get());
    auto& about = dynamic_cast<VELABOUT&>(d);
    EXPECT_EQ(about.layout().control(100)->caption(), "Velmar");
    // Row 108 is empty in the layout table, so a text here shows that the VELABOUT constructor
    // filled it.
    EXPECT_FALSE(about.layout().control(108)->caption().empty());
    driver_.click(*about.layout().control(Symbol("VX_PB")), {5, 5});
  });
  EXPECT_TRUE(driver_.chooseMenuItem(*shell_, Symbol("VELABOUT")));
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(driver_.find(Symbol("VELABOUT")), nullptr);
}

}  // namespace
}  // namespace framework::testing

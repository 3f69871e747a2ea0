/*
 * Puts windows on a simulated screen of 1024 by 768, saves them with SAVEWINCOORD and compares the
 * text stored in the WindowPos section. That text holds x, y, width, height and a flag for
 * maximised, with y counted from the bottom of the screen or shell. The last tests show where the
 * text goes: to the INI object in the global VELMARINIFILE if there is one, otherwise to the
 * active configuration's file.
 */
#include "settings/window_pos.h"

#include <gtest/gtest.h>

#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/shell_window.h"
#include "settings/config_file.h"
#include "settings/tests/config_fixture.h"

namespace settings {
namespace {

class WindowPosTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    gui::setScreenSize({1024, 768});
    shell_ = gui::create<gui::ShellWindow>(nullptr);
    shell_->setRect({0, 0, 1000, 700});
  }
  void TearDown() override {
    // The windows go first, before the base fixture takes down what it set up.
    gui::destroyAllWindows();
    ConfigTest::TearDown();
  }
  std::string saved(std::string_view key) {
    // Opens the file through a new object each time, not through the one that wrote it.
    return framework::INIFILE(settings::configurationPath()).getString("WindowPos", key);
  }
  // A document window of the shell at framework origin (x, y) with the size given.
  std::shared_ptr<gui::Window> document(int x, int y, int width, int height) {
    auto w = gui::create<gui::Window>(shell_.get());
    w->setSize({width, height});
    w->setOrigin({x, y});
    return w;
  }
  std::shared_ptr<gui::ShellWindow> shell_;
};

TEST_F(WindowPosTest, OriginRaisedToZeroAndSizeKeptInsideTheShell) {
  auto w = document(-20, 10, 500, 300);
  SAVEWINCOORD(*w, "LogEdit");
  EXPECT_EQ(saved("LogEdit"), "0,10,500,300,0");
  auto big = document(0, 0, 1000, 700);
  SAVEWINCOORD(*big, "QslMatrix");
  // A window as large as the shell is stored one less each way: 1000 by 700 becomes 999 by 699.
  EXPECT_EQ(saved("QslMatrix"), "0,0,999,699,0");
}

TEST_F(WindowPosTest, TheShellIsOnlyCutToTheScreen) {
  shell_->setRect({300, 0, 1000, 700});
  SAVEWINCOORD(*shell_, "WinShell");
  // The right edge would be at 1300, so the width is cut to 1024 - 300 = 724. The top edge at 0
  // becomes a bottom edge of 768 - 700 = 68.
  EXPECT_EQ(saved("WinShell"), "300,68,724,700,0");
}

TEST_F(WindowPosTest, AShellOnASecondMonitorIsStoredOnThisScreen) {
  // Right of the 1024 by 768 screen, and above it: cutting would leave no width or height.
  shell_->setRect({1300, 0, 800, 600});
  shell_->setOrigin({1300, 100});
  SAVEWINCOORD(*shell_, "WinShell");
  // The shell is moved, not cut: x becomes 1024 - 800 = 224, and y already fits.
  EXPECT_EQ(saved("WinShell"), "224,100,800,600,0");
  shell_->setOrigin({100, 900});
  SAVEWINCOORD(*shell_, "WinShell");
  // Here only y changes, to 768 - 600 = 168.
  EXPECT_EQ(saved("WinShell"), "100,168,800,600,0");
}

TEST_F(WindowPosTest, MinimisedWindowsKeepTheirKeyMaximisedOnesAreMarked) {
  auto w = document(50, 50, 400, 300);
  SAVEWINCOORD(*w, "CallInput");
  w->show(gui::SW_SHOWMINIMIZED);
  ASSERT_TRUE(w->iconic());
  // Saving while minimised must leave the entry from the first save untouched.
  SAVEWINCOORD(*w, "CallInput");
  EXPECT_EQ(saved("CallInput"), "50,50,400,300,0");
  w->show(gui::SW_SHOWMAXIMIZED);
  ASSERT_TRUE(w->zoomed());
  SAVEWINCOORD(*w, "CallInput");
  // Only the flag is compared, as the maximised size does not matter here.
  EXPECT_EQ(saved("CallInput").substr(saved("CallInput").size() - 2), ",1");
}

TEST_F(WindowPosTest, WritesThroughTheActiveConfigurationsIniObject) {
  auto other = std::make_shared<framework::INIFILE>(scratch_ / "other.cfg");
  framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"), other);
  auto w = document(1, 2, 30, 40);
  SAVEWINCOORD(*w, "DokUpdate");
  EXPECT_EQ(other->getString("WindowPos", "DokUpdate"), "1,2,30,40,0");
  // Nothing may reach the configuration's own file; a missing key reads as an empty string.
  EXPECT_EQ(saved("DokUpdate"), "");
}

using ConfigFileTest = settings::testing::ConfigTest;

TEST_F(ConfigFileTest, IsTheStoresIniObjectElseTheActiveConfigurationsFile) {
  auto other = std::make_shared<framework::INIFILE>(scratch_ / "other.cfg");
  framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"), other);
  // Compares addresses, so it must be the very object from the store and not a second one on the
  // same file.
  EXPECT_EQ(&*configFile(), other.get());
  // An empty value in the store brings back the configuration's own file.
  framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"), xbase::Value());
  configFile()->writeString("WindowPos", "LogEdit", "1,2,3,4,0");
  EXPECT_EQ(framework::INIFILE(configurationPath()).getString("WindowPos", "LogEdit"), "1,2,3,4,0");
  EXPECT_EQ(other->getString("WindowPos", "LogEdit"), "");
}

}  // namespace
}  // namespace settings

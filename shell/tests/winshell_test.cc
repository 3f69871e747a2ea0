#include "shell/winshell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/icons.h"
#include "framework/inifile.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/xbase/class_registry.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/tests/program_fixture.h"
#include "shell/tests/winshell_cat_fakes.h"
#include "shell/vxm.h"

namespace shell {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

// A data window with a tab operation, as the QSO entry window has.
class TabChild : public framework::DTAWINDOW {
 public:
  using DTAWINDOW::DTAWINDOW;
  xbase::Symbol className() const override {
    static const Symbol name("TABCHILD");
    return name;
  }
  void TAB3() { ++tab3; }
  int tab3 = 0;
};

// Agrees to close but stays open, as a window whose own question the operator declined.
class Stayer : public framework::DTAWINDOW {
 public:
  using DTAWINDOW::DTAWINDOW;
  void close() override { ++asked; }
  int asked = 0;
};

// Raises in its own constructor, as a window whose tables cannot be opened.
class Unopenable : public framework::DTAWINDOW {
 public:
  explicit Unopenable(gui::Window* owner) : DTAWINDOW(owner) {
    throw std::runtime_error("table cannot be opened");
  }
};

class WinShellTest : public testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    xbase::defineClass<TabChild>("TABCHILD").inherits("DTAWINDOW").method("TAB3", &TabChild::TAB3);
    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    // The help the shell shows; a test that wants it missing removes it.
    folder.write("VELMARUK.CHM", "help");
    shell = gui::create<WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 900, 700});
    shell->show(gui::SW_SHOWNORMAL);
  }

  template <typename T = framework::DTAWINDOW>
  std::shared_ptr<T> child() {
    auto w = gui::create<T>(shell.get());
    w->show(gui::SW_SHOW);
    return w;
  }

  // The captions from the menu bar down to the item, as a user finds it.
  std::vector<std::string> pathOf(const gui::MenuItem& item) {
    std::vector<std::string> path;
    for (const gui::MenuItem* i = &item; i; i = i->parent())
      path.insert(path.begin(), i->caption());
    return path;
  }

  std::shared_ptr<WINSHELL> shell;
};

TEST_F(WinShellTest, TheMenuHoldsEveryCommandWithItsNumberAndEvent) {
  const gui::Menu& menu = *shell->menu();
  int commands = 0;
  int separators = 0;
  for (const gui::MenuItem* item : menu.items()) separators += item->isSeparator();
  for (const VxmEntry& e : vxmEntries()) {
    const gui::MenuItem* item = menu.findId(e.id);
    ASSERT_NE(item, nullptr) << e.id;
    EXPECT_EQ(item->event(), Symbol(e.event)) << e.id;
    EXPECT_EQ(item->isPopup(), e.popup) << e.id;
    commands += !e.popup;
  }
  // One number per entry in layout order, separators included.
  EXPECT_EQ(commands, 117);
  EXPECT_EQ(int(vxmEntries().size()) + separators, 18982 - 18824 + 1);
  EXPECT_EQ(menu.bar().size(), 8u);
  EXPECT_EQ(menu.displayText(*menu.findId(18875)), "&Ende\tALT+F4");
  EXPECT_EQ(menu.displayText(*menu.findId(18886)), "&0: Felder\tALT+0");
  EXPECT_EQ(menu.findId(18825)->description, "Enter new QSOs");
  EXPECT_EQ(menu.findId(18825)->caption(), "&QSO-Ein");
  ASSERT_TRUE(lang::load(os::programFolder() + "VELMARUK.DLL"));
  EXPECT_EQ(menu.findId(18825)->caption(), "&QSO Entry");
  EXPECT_EQ(menu.findId(18865)->caption(), "Logbook of The World");
  for (int id : {18921, 18923, 18928, 18877, 18888}) EXPECT_FALSE(menu.findId(id)->enabled()) << id;
  for (int id : {18889, 18895, 18890, 18896}) EXPECT_TRUE(menu.findId(id)->available()) << id;
}

TEST_F(WinShellTest, EachAvailableCommandOpensItsWindowOrSaysItIsNotThereYet) {
  // The commands whose window or operation exists; every other one shows the box. This list
  // grows as the windows of the other folders arrive.
  const std::set<std::string> dialogs = {"VELABOUT"};
  const std::set<std::string> notBoxes = {"HELPINDEX", "DATEIENDE", "_REFRESHPACKETDXCC",
                                          "_CLEARWINDOWPOS"};
  // A spot source whose monitor window is not built yet.
  settings::definitions().DEF_PRPROG = 1;
  // The backup command looks for the log first: the program folder's.
  data::setLogLocation(os::programFolder(), "VELMARW");
  for (const gui::MenuItem* item : shell->menu()->items()) {
    if (item->isPopup() || item->isSeparator() || !item->available()) continue;
    std::string event(item->event().name());
    if (notBoxes.count(event)) continue;
    SCOPED_TRACE(event);
    if (dialogs.count(event))
      driver.expectDialog(Symbol(event), gui::test::Driver::endWith(1));
    else if (event.starts_with("_K_") && event.ends_with("_MODIFY"))
      driver.expectFileDialog({});  // the report-form commands, cancelled
    else if (event.starts_with("_K_") && event.find("REPORT") != std::string::npos)
      driver.expectDialog(Symbol("RPSETUP"), gui::test::Driver::endWith(gui::IDCANCEL));
    else
      driver.expectMessageBox(BoxMatch{"VELMAR", "Option " + event + " is not implemented yet."});
    EXPECT_TRUE(driver.chooseMenuPath(*shell, pathOf(*item)));
  }
  // Help that is not installed says so; installed, the desktop is asked to show it.
  std::filesystem::remove(folder / "VELMARUK.CHM");
  driver.expectMessageBox({"Help", "Help is not installed: VELMARUK.CHM is missing"});
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("HELPINDEX")));
  EXPECT_TRUE(driver.helpRequests().empty());
  folder.write("VELMARUK.CHM", "help");
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("HELPINDEX")));
  ASSERT_EQ(driver.helpRequests().size(), 1u);
  EXPECT_NE(driver.helpRequests()[0].file.find("VELMARUK.CHM"), std::string::npos);
  EXPECT_EQ(driver.helpRequests()[0].context, " ");
  settings::definitions().DEF_PRPROG = 0;
}

TEST_F(WinShellTest, TheContestItemsFollowTheConfiguredContest) {
  auto& def = settings::definitions();
  def.DEF_CONTST = true;
  def.DEF_CTPKT = "WPX";
  shell->UPDATECONTESTMENU();
  const gui::Menu& m = *shell->menu();
  for (int id = 18923; id <= 18928; ++id)
    EXPECT_EQ(m.findId(id)->enabled(), id == 18925 || id == 18928) << id;
  def.DEF_CONTST = false;
  shell->UPDATECONTESTMENU();
  for (int id = 18923; id <= 18928; ++id) EXPECT_FALSE(m.findId(id)->enabled()) << id;
  def.DEF_CTPKT.clear();
}

TEST_F(WinShellTest, TabCommandsReachTheCurrentChildOrTheBox) {
  for (int id = 18877; id <= 18888; ++id) shell->menu()->enableItem(id);
  auto entry = child<TabChild>();
  auto other = child();
  EXPECT_EQ(shell->CURRENTCHILD(), other.get());
  // A data window without the operation: its own menu handling takes it and does nothing.
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("TAB3")));
  EXPECT_EQ(entry->tab3, 0);
  entry->activate();
  ASSERT_TRUE(driver.pressKey('3', {.alt = true}));
  EXPECT_EQ(entry->tab3, 1);
  driver.close(*entry);
  driver.close(*other);
  EXPECT_EQ(shell->CURRENTCHILD(), nullptr);
  driver.expectMessageBox({"VELMAR", "Option TAB1 is not implemented yet."});
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("TAB1")));
}

TEST_F(WinShellTest, TheShellCarriesTheSecondProgramIcon) {
  const framework::AVELAICON icon;
  ASSERT_FALSE(icon.empty());
  EXPECT_EQ(shell->icon().source(), icon.source());
}

TEST_F(WinShellTest, F1IsTheIndexInTheShellsWindowsAndAFieldsTopicInAWindowOfItsOwn) {
  auto entry = child();
  entry->activate();
  ASSERT_TRUE(driver.pressKey(gui::VK_F1));
  ASSERT_EQ(driver.helpRequests().size(), 1u);
  EXPECT_EQ(driver.helpRequests()[0].context, " ");

  // A top-level window the shell owns has no main menu in force: the field's topic is shown.
  auto dialog = gui::create<gui::Window>(shell.get(), gui::Window::Kind::kTopLevel);
  auto field = gui::create<gui::Window>(dialog.get(), gui::Window::Kind::kChild);
  auto bare = gui::create<gui::Window>(dialog.get(), gui::Window::Kind::kChild);
  field->setHyperLabel(std::make_shared<gui::HyperLabel>(Symbol("CALL"), "", "", "Callsign"));
  for (gui::Window* w : {dialog.get(), field.get(), bare.get()}) w->show(gui::SW_SHOWNORMAL);
  bare->setFocus();
  ASSERT_TRUE(driver.pressKey(gui::VK_F1));
  EXPECT_EQ(driver.helpRequests().size(), 1u);
  field->setFocus();
  ASSERT_TRUE(driver.pressKey(gui::VK_F1));
  ASSERT_EQ(driver.helpRequests().size(), 2u);
  EXPECT_NE(driver.helpRequests()[1].file.find("VELMARUK.CHM"), std::string::npos);
  EXPECT_EQ(driver.helpRequests()[1].context, "Callsign");
}

TEST_F(WinShellTest, TheRegistryFindsWindowsByTheirOwnClass) {
  auto first = child();
  auto tabs = child<TabChild>();
  auto second = child();
  EXPECT_EQ(shell->COUNTWINDOWS(), 3);
  EXPECT_EQ(shell->GETCHILD(Symbol("DTAWINDOW")), first.get());
  EXPECT_EQ(shell->COUNTCHILD(Symbol("DTAWINDOW")), 2);
  EXPECT_EQ(shell->COUNTCHILD(Symbol("TABCHILD")), 1);
  EXPECT_EQ(shell->GETCHILD(Symbol("NOSUCHWINDOW")), nullptr);
  shell->UNREGISTERCHILD(*first);
  shell->UNREGISTERCHILD(*first);
  EXPECT_EQ(shell->COUNTWINDOWS(), 2);
  EXPECT_EQ(shell->GETCHILD(Symbol("DTAWINDOW")), second.get());
}

TEST_F(WinShellTest, AWindowThatFailsToOpenLeavesNoEntryBehind) {
  auto open = child();
  EXPECT_THROW(gui::create<Unopenable>(shell.get()), std::runtime_error);
  EXPECT_EQ(shell->COUNTWINDOWS(), 1);
  EXPECT_EQ(shell->COUNTCHILD(Symbol("DTAWINDOW")), 1);
  EXPECT_TRUE(shell->CLOSECHILD());
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);
}

TEST_F(WinShellTest, ARefusingChildKeepsTheShellAndItsServicesRunning) {
  testing::registerFakeCatLinks();
  testing::registerFakeServers();
  testing::catScript() = {};
  settings::definitions().DEF_COMRIG = true;
  shell->STARTCAT();
  shell->CREATEQSXER();
  auto first = child();
  auto refuses = child();
  auto third = child();
  auto stays = child<Stayer>();
  refuses->setValid(false);
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("DATEIENDE")));
  EXPECT_TRUE(shell->alive());
  EXPECT_FALSE(first->alive());
  EXPECT_FALSE(third->alive());
  EXPECT_TRUE(refuses->alive());
  EXPECT_EQ(stays->asked, 1);
  EXPECT_EQ(shell->COUNTWINDOWS(), 2);
  EXPECT_TRUE(shell->ISCATACTIVE());
  EXPECT_FALSE(shell->GETVELQSXERSERVER().isNil());
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg").find("WinShell"), std::string::npos);

  refuses->setValid(true);
  stays->destroy();
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("DATEIENDE")));
  EXPECT_FALSE(shell->alive());
  EXPECT_FALSE(shell->ISCATACTIVE());
  EXPECT_TRUE(shell->GETVELQSXERSERVER().isNil());
  EXPECT_NE(folder.read("VelCfg/Standard.cfg").find("WinShell=0,"), std::string::npos);
  testing::unregisterFakes();
  settings::definitions().DEF_COMRIG = false;
}

// A CAT link that is a window of the shell, as the serial controller and the rig daemon link
// are: it registers as a child and ends its link when it is closed.
class WindowCatLink : public framework::DTAWINDOW, public CatLink {
 public:
  using DTAWINDOW::DTAWINDOW;
  xbase::Symbol className() const override {
    static const Symbol name("RIGCTLDLINK");
    return name;
  }
  bool queryClose() override {
    ended = true;
    return true;
  }
  void end() override {
    ended = true;
    if (alive()) destroy();
  }
  void putCallInput(gui::Window*) override {}
  void removeCallInput() override {}
  void putTransceiver(gui::Window*) override {}
  void removeTransceiver() override {}
  bool readMode() override { return true; }
  void readQrg() override { ++reads; }
  void readSmeter(const xbase::Value&) override {}
  void sendQrg(const xbase::Value&) override {}
  void sendMode(const xbase::Value&, const xbase::Value&) override {}
  bool ended = false;
  int reads = 0;
};

// The shell's own CAT link window is no window the operator closes: while another window keeps
// the shell open, the rig stays linked; once all have agreed, stopping CAT ends it.
TEST_F(WinShellTest, ARefusingChildKeepsTheCatLinkWindowLinked) {
  xbase::defineClass<WindowCatLink>("RIGCTLDLINK").factory([](gui::Window* owner) {
    return gui::create<WindowCatLink>(owner).get();
  });
  auto& def = settings::definitions();
  def.DEF_COMRIG = def.DEF_RIGCTLD = true;
  shell->STARTCAT();
  ASSERT_TRUE(shell->ISCATACTIVE());
  auto* link = shell->ORIGCTLD().objectAs<WindowCatLink>();
  ASSERT_NE(link, nullptr);
  ASSERT_EQ(shell->COUNTWINDOWS(), 1);
  auto refuses = child();
  refuses->setValid(false);
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("DATEIENDE")));
  EXPECT_TRUE(shell->alive());
  ASSERT_TRUE(link->alive());
  EXPECT_FALSE(link->ended);
  shell->PUTCATREADQRG();
  EXPECT_EQ(link->reads, 1);

  refuses->setValid(true);
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("DATEIENDE")));
  EXPECT_FALSE(shell->alive());
  EXPECT_FALSE(shell->ISCATACTIVE());
  testing::unregisterFakes();
  def.DEF_COMRIG = def.DEF_RIGCTLD = false;
}

TEST_F(WinShellTest, EndClosesTheShellThroughItsNormalClosing) {
  auto refuses = child();
  refuses->setValid(false);
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("DATEIENDE")));
  EXPECT_TRUE(shell->alive());
  refuses->setValid(true);
  ASSERT_TRUE(driver.pressKey(gui::VK_F4, {.alt = true}));
  EXPECT_FALSE(shell->alive());
}

}  // namespace
}  // namespace shell

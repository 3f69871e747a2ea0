// The copy dialog on its own, the QSL-manager page and the additional-entity page of the entry
// window, driven as the operator uses them. Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/reference_layouts.h"
#include "data/small_tables.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/grid/column.h"
#include "platform/gui/buttons.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/notifications.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/pages/adddxcc_page.h"
#include "qso/pages/copy_prevqso_dialog.h"
#include "qso/pages/qslmgr_page.h"
#include "qso/tests/qso_page_fixture.h"
#include "settings/settings.h"

namespace qso::testing {
namespace {

using gui::test::Driver;
using xbase::Symbol;
using xbase::Value;

class ListPagesTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(scratch_.str());
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               scratch_ / "velbrows.ini",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    lang::unload();
    EntryWindowTest::TearDown();
    os::setWorkingFolder(previousWorking_);
  }
  std::string previousWorking_;

  // The window's manager table holds `managers` (manager, note), as its look-ups leave it.
  static void fillManagers(CALLINPUT& w,
                           std::vector<std::pair<const char*, const char*>> managers) {
    data::VELQSLMGRFILE& t = *w.oQslMgrServer;
    t.zap();
    for (const auto& [manager, note] : managers) {
      ASSERT_TRUE(t.append());
      t.fieldPut(Value("MANAGER"), Value(manager));
      t.fieldPut(Value("HINWEIS"), Value(note));
    }
    t.commit();
    t.goTop();
    t.notify(table::kNotifyFileChange);
  }
  TABQSOQSLMGR& managerPage(CALLINPUT& w) {
    w.TABCONTROL->SELECTTAB(Symbol("TABQSOQSLMGR"));
    auto* page = dynamic_cast<TABQSOQSLMGR*>(w.tabPage(5));
    EXPECT_NE(page, nullptr);
    return *page;
  }
};

std::string ticks(const xbase::Array& fields) {
  std::string text;
  for (std::size_t n = 1; n <= fields.size(); ++n) text += fields.at(n).asLogic() ? '1' : '0';
  return text;
}

// The dialog opens with the configured ticks and award titles; a button pressed with no box
// ticked still ends it with 1 and hands back 26 times FALSE, in the mode of that button.
TEST_F(ListPagesTest, TheCopyDialogStartsFromTheConfigurationAndReportsWhatIsTicked) {
  scratch_.write("VelCfg/Test.cfg", configText() + "[QsoAwardFields]\nQsoAwardField3=SOTA\n");
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_PF_DOK = d.DEF_PF_USCOUNTY = d.DEF_PF_AWRD15 = true;
  struct Case {
    const char* button;
    bool untickAll;
    const char* fields;
    bool onlyEmpty;
  } cases[] = {{"COPY_PB", false, "00010000001000000000000001", false},
               {"SEL_PB", false, "00010000001000000000000001", true},
               {"COPY_PB", true, "00000000000000000000000000", false},
               {"SEL_PB", true, "00000000000000000000000000", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.untickAll ? " none" : " configured"));
    auto dialog = gui::create<COPY_PREVQSO>(shell.get());
    EXPECT_EQ(dialog->caption(), "Copy QSO");
    EXPECT_EQ(dialog->copyBox(12)->caption(), "Award_1");
    EXPECT_EQ(dialog->copyBox(14)->caption(), "SOTA");
    EXPECT_EQ(ticks(dialog->GETFIELDS()), std::string(26, '0'));
    EXPECT_TRUE(dialog->GETCOPYSEL());
    driver_.expectDialog(Symbol("COPY_PREVQSO"), [&](gui::DialogWindow& dlg) {
      if (c.untickAll)
        for (int n = 1; n <= 26; ++n)
          if (dialog->copyBox(n)->checked()) driver_.click(*dialog->copyBox(n), {3, 3});
      driver_.click(*Driver::findChild(dlg, Symbol(c.button)), {5, 5});
    });
    driver_.run([&] { dialog->show(gui::SW_SHOWNORMAL); });
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(ticks(dialog->GETFIELDS()), c.fields);
    EXPECT_EQ(dialog->GETCOPYSEL(), c.onlyEmpty);
  }
  EXPECT_TRUE(driver_.expectationsMet());
}

// Enter and F12 put the manager under the cursor into the form, an empty one from an empty list;
// the page opens no editor and leaves the table as it is.
TEST_F(ListPagesTest, TheManagerUnderTheCursorGoesIntoTheForm) {
  CALLINPUT& w = open();
  TABQSOQSLMGR& page = managerPage(w);
  ASSERT_EQ(page.server(), w.oQslMgrServer.get());
  fillManagers(w, {{"W3HNK", "since 2020"}, {"G3NOB", "old"}});
  framework::BRWBBROWSER& g = *page.grid();
  ASSERT_EQ(g.rows().size(), 2u);
  struct Case {
    int key;
    bool second;
    const char* manager;
  } cases[] = {{gui::VK_RETURN, false, "W3HNK"}, {gui::VK_F12, true, "G3NOB"}};
  for (const Case& c : cases) {
    w.PUTQSLMGR("");
    g.goTop();
    if (c.second) g.skip(1);
    g.setFocus();
    ASSERT_TRUE(driver_.pressKey(c.key));
    EXPECT_EQ(xbase::TRIM(w.entryText(kFieldQslMgr)), c.manager);
  }

  g.setFocus();
  driver_.typeKeys("X");
  EXPECT_FALSE(g.editing());
  EXPECT_EQ(xbase::TRIM(w.oQslMgrServer->fieldGet(Value("MANAGER")).asString()), "G3NOB");

  fillManagers(w, {});
  w.PUTQSLMGR("DL1ABC");
  g.setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_RETURN));
  EXPECT_EQ(xbase::TRIM(w.entryText(kFieldQslMgr)), "");
}

// The cursor row takes the colours of the page's own section; the layout question comes only
// after a column was widened, and No writes nothing.
TEST_F(ListPagesTest, TheManagerGridKeepsItsOwnColoursAndAsksOnlyAfterAChange) {
  scratch_.write("VelCfg/Test.bro",
                 "[BrowserVelQslMgr]\nCursorColorVG={ 0;0;255 }\nCursorColorBG={ 10;20;30 }\n");
  CALLINPUT& w = open();
  TABQSOQSLMGR& page = managerPage(w);
  framework::BRWBBROWSER& g = *page.grid();
  EXPECT_EQ(g.selectedForeground, gui::RGB(0, 0, 255));
  EXPECT_EQ(g.selectedBackground.color, gui::RGB(10, 20, 30));
  const std::string prepared = scratch_.read("VelCfg/Test.bro");
  page.SAVEBROWSERSETTINGS();  // nothing moved: no question
  EXPECT_TRUE(driver_.messageBoxes().empty());

  ASSERT_TRUE(g.userMoveColumn(1, 2));
  driver_.expectMessageBox(gui::test::BoxMatch{lang::text(1878), lang::text(1876)}, gui::IDNO);
  page.destroy();
  EXPECT_EQ(driver_.messageBoxes().size(), 1u);
  EXPECT_EQ(scratch_.read("VelCfg/Test.bro"), prepared);
}

}  // namespace
}  // namespace qso::testing

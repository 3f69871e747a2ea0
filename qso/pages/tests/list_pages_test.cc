// The copy dialog on its own, the QSL-manager page and the additional-entity page of the entry
// window, driven as the operator uses them. Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/ref_servers.h"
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
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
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
    data::VELQSLMGRFILE& t = *w.tables.oQslMgrServer;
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
  // The United States carry group "K   " with two further entities; Germany a group without any.
  void writeEntities() {
    RefRow us = country("W", "United States", "K    ", "5 ", "NA");
    us["WPR"] = "K   ";
    RefRow dl = country("DL", "Germany", "DL   ", "14");
    dl["WPR"] = "ZZ  ";
    writeCountries({dl, us});
    auto entity = [](const char* group, const char* land, const char* dxcc, const char* zone,
                     const char* cn, const char* time, const char* lon, const char* lat) {
      return RefRow{{"WPR", group},  {"LAND", land}, {"DXCC", dxcc}, {"ZN", zone},
                    {"CN", cn},      {"ITU", "30"},  {"WAE", ""},    {"ZEIT", time},
                    {"LAENGE", lon}, {"BREITE", lat}};
    };
    writeReference(scratch_.str(), data::la1nLayout(),
                   {entity("K   ", "Alaska", "KL", "1", "NA", "9", "150.0", "61.0"),
                    entity("K   ", "Hawaii", "KH6", "31", "OC", "10", "157.0", "21.0"),
                    entity("XX  ", "Elsewhere", "XX", "01", "NA", "5", "-100.0", "40.0")});
  }
  void analyse(const std::string& text) {
    window->QSO_CALL_VAR->setFocus();
    window->QSO_CALL_VAR->setText(text);
    window->QSO_NAME_VAR->setFocus();
    driver_.drain();
  }
  static std::vector<std::string> shownLands(TABQSOADDDXCC& page) {
    std::vector<std::string> lands;
    table::DbServer* list = page.server();
    if (!list) return lands;
    const auto kept = list->recNo();
    for (list->goTop(); !list->eof(); list->skip(1))
      lands.push_back(xbase::TRIM(list->fieldGet(Value("LAND")).asString()));
    list->goTo(kept);
    return lands;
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
  ASSERT_EQ(page.server(), w.tables.oQslMgrServer.get());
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
  EXPECT_EQ(xbase::TRIM(w.tables.oQslMgrServer->fieldGet(Value("MANAGER")).asString()), "G3NOB");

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

// The callsign analysis scopes page 3 to the group of the entity it found; Enter, F12 and a double
// click each take the entity under the cursor into the QSO and bring page 1 back.
TEST_F(ListPagesTest, AnAdditionalEntityIsTakenWithEnterF12OrADoubleClick) {
  writeEntities();
  settings::definitions().DEF_SRZ = true;
  CALLINPUT& w = open();
  auto* page = dynamic_cast<TABQSOADDDXCC*>(w.tabPage(3));
  ASSERT_NE(page, nullptr);
  framework::BRWBBROWSER& g = *page->grid();
  EXPECT_TRUE(g.rows().empty());
  ASSERT_NE(page->server(), nullptr);
  ASSERT_TRUE(page->server()->used());
  EXPECT_NE(dynamic_cast<data::LA1_ADDDXCC*>(page->server()), nullptr);

  analyse("w1aw");
  EXPECT_EQ(shownLands(*page), (std::vector<std::string>{"Alaska", "Hawaii"}));
  EXPECT_EQ(w.TABCONTROL->tabImage(Symbol("TABQSOADDDXCC")), 1);
  // The time offset goes along although the list does not show it.
  g.goTop();
  g.skip(1);
  const xbase::Array handed = additionalEntityValues(*page->server());
  ASSERT_EQ(handed.size(), 9u);
  std::vector<std::string> texts;
  for (std::size_t n = 1; n <= 9; ++n) texts.push_back(xbase::TRIM(handed.at(n).asString()));
  EXPECT_EQ(texts, (std::vector<std::string>{"Hawaii", "31", "OC", "10", "30", "KH6", "", "157.0",
                                             "21.0"}));

  enum class How { kEnter, kF12, kDoubleClick };
  for (How how : {How::kEnter, How::kF12, How::kDoubleClick}) {
    SCOPED_TRACE(int(how));
    w.QSO_LAND_VAR->setCaption("United States");
    w.TABCONTROL->SELECTTAB(Symbol("TABQSOADDDXCC"));
    g.goTop();
    g.skip(1);
    g.setFocus();
    if (how == How::kDoubleClick) {
      const gui::Point cell{20, g.captionHeight() + g.rowHeight() + 3};
      driver_.send(g, gui::WM_LBUTTONDBLCLK, 0, gui::MAKELPARAM(cell.x, cell.y));
      driver_.drain();
    } else {
      ASSERT_TRUE(driver_.pressKey(how == How::kEnter ? gui::VK_RETURN : gui::VK_F12));
    }
    EXPECT_EQ(xbase::TRIM(w.QSO_LAND_VAR->caption()), "Hawaii");
    EXPECT_EQ(w.TABCONTROL->currentTab(), Symbol("TABQSOIN"));
  }

  // A group without entities shows the whole table and no mark.
  analyse("dl1abc");
  EXPECT_EQ(shownLands(*page).size(), 3u);
  EXPECT_EQ(w.TABCONTROL->tabImage(Symbol("TABQSOADDDXCC")), 0);

  // "#" by name empties the list; the keys then leave the analysed entity alone.
  xbase::send(*page, Symbol("SET_SCOPE"), {Value("#")});
  EXPECT_TRUE(g.rows().empty());
  w.QSO_LAND_VAR->setCaption("Germany");
  w.TABCONTROL->SELECTTAB(Symbol("TABQSOADDDXCC"));
  g.setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_RETURN));
  EXPECT_EQ(w.QSO_LAND_VAR->caption(), "Germany");
  EXPECT_EQ(w.TABCONTROL->currentTab(), Symbol("TABQSOADDDXCC"));
}

// The columns are the program's own, whatever the layout file says, and no cell opens an editor.
TEST_F(ListPagesTest, TheEntityGridHasFixedColumnsAndCannotBeEdited) {
  writeEntities();
  scratch_.write("VelCfg/Test.bro", "[BrowserAddDxcc]\nSpalten=1\nSpalte1=Wpr,WPR,50\n");
  CALLINPUT& w = open();
  auto* page = dynamic_cast<TABQSOADDDXCC*>(w.tabPage(3));
  ASSERT_NE(page, nullptr);
  framework::BRWBBROWSER& g = *page->grid();
  std::vector<std::string> captions;
  for (const auto& c : g.openColumns()) captions.push_back(c->captionText());
  EXPECT_EQ(captions, (std::vector<std::string>{lang::text(1120), "DXCC", "WAE", "Cont.", "Zone",
                                                "ITU", lang::text(1121), lang::text(1122)}));
  EXPECT_EQ(g.freeze(), 0);
  EXPECT_FALSE(g.editable);
  EXPECT_EQ(page->caption(), "Additional DXCC Selection");
  analyse("w1aw");
  w.TABCONTROL->SELECTTAB(Symbol("TABQSOADDDXCC"));
  g.setFocus();
  driver_.typeKeys("X");
  EXPECT_FALSE(g.editing());
}

}  // namespace
}  // namespace qso::testing

// The award fields page as the operator uses it in the entry window: the configured titles, a
// rename through the captions' menu reaching the grid pages and an open QSL-matrix list at once,
// a configuration that refuses the titles, and leaving a field whose award decides the QSL letters.
// Headless, through the test driver, on a fixture program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "browse/browse_dialog_classes.h"
#include "framework/award_titles.h"
#include "framework/controls/slebackground.h"
#include "framework/windows/vxfixedtextqa.h"
#include "platform/grid/column.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/layouts/grid_pages_vo.h"
#include "qso/pages/awards_page.h"
#include "qso/pages/qslmatrixselect.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace qso::testing {
namespace {

using gui::test::Driver;

class AwardsPageTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    // As the program's start does.
    browse::registerBrowseDialogClasses();
    registerQslMatrixSelectClasses();
    // The titles and the grid layout file are read from VelCfg of the working folder.
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(scratch_.str());
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               scratch_ / "velbrows.ini",
                               std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    EntryWindowTest::TearDown();
    os::setWorkingFolder(previousWorking_);
  }

  TABQSOIN& dataPage() { return *dynamic_cast<TABQSOIN*>(window->tabPage(1)); }
  TABQSODIPLFIELDS& page() {
    auto* p = dynamic_cast<TABQSODIPLFIELDS*>(window->tabPage(10));
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // A right click on the caption of field n, the menu's command, and `typed` confirmed with OK
  // (or the dialog cancelled).
  void rename(int n, const std::string& typed, bool ok, const std::string& shownOld,
              bool refused = false) {
    window->TABCONTROL->SELECTTAB(Symbol("TABQSODIPLFIELDS"));
    driver_.expectContextMenu({.event = Symbol("_CHANGEAWARDFIELDNAME"), .path = {}});
    driver_.expectDialog(Symbol("DIALOGAWARDFIELD"), [&](gui::DialogWindow& d) {
      EXPECT_EQ(Driver::findChild(d, Symbol("OLDFN"))->caption(), shownOld);
      Driver::findChild(d, Symbol("NEWSLE"))->setFocus();
      driver_.typeKeys(typed);
      driver_.click(*Driver::findChild(d, Symbol(ok ? "OKPB" : "CANCELPB")), {5, 5});
    });
    if (refused) driver_.expectMessageBox({"Velmar", "could not be saved"});
    driver_.click(*page().QSODIPLOMFIELD[n - 1], {5, 5}, true);
    driver_.drain();
  }
  std::string awardColumnTitle(int pageNumber, int n) {
    auto* p = dynamic_cast<LogGridPageVo*>(window->tabPage(pageNumber));
    if (!p) return "(no page)";
    grid::Column* c = p->grid()->findColumn(Symbol("AWARD" + std::to_string(n)));
    return c ? c->captionText() : "(no column)";
  }

  std::string previousWorking_;
};

TEST_F(AwardsPageTest, CaptionsShowTheConfiguredTitlesOrTheDefaults) {
  writeConfig(configText() + "[QsoAwardFields]\nQsoAwardField2=DOK\nQsoAwardField15=SOTA\n");
  open();
  EXPECT_EQ(page().QSODIPLOMFIELD[0]->caption(), "Award_1");
  EXPECT_EQ(page().QSODIPLOMFIELD[1]->caption(), "DOK");
  EXPECT_EQ(page().QSODIPLOMFIELD[14]->caption(), "SOTA");
  EXPECT_EQ(page().selectedField(), Symbol());
}

// Renaming field 5 shows at once on the page, on pages 6, 7 and 9 and in an open QSL-matrix
// list; every title is stored, trimmed; blank input and Cancel keep the title but still store.
TEST_F(AwardsPageTest, ARenameIsStoredWholeAndShownEverywhereAtOnce) {
  open();
  auto list = gui::create<QSLMATRIXSELECT>(shell.get());
  list->SET_INDEX("DXCC", "DL", 20, "", " 20m");
  ASSERT_EQ(shell->GETCHILD(Symbol("QSLMATRIXSELECT")), list.get());

  struct Case {
    const char* typed;
    bool ok;
    const char* title;
  } cases[] = {{"  Island Ref  ", true, "Island Ref"},
               {"   ", true, "Island Ref"},
               {"WWFF", false, "Island Ref"},
               {"", true, "Island Ref"}};
  std::string shown = "Award_5";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    rename(5, c.typed, c.ok, shown);
    shown = c.title;
    EXPECT_EQ(page().selectedField(), Symbol("QSODIPLOMFIELD5"));
    EXPECT_EQ(page().QSODIPLOMFIELD[4]->caption(), c.title);
    for (int n : {6, 7, 9}) EXPECT_EQ(awardColumnTitle(n, 5), c.title) << "page " << n;
    grid::Column* listAward5 = list->QSLMATRIXSELECTBROWSER->findColumn(Symbol("AWARD5"));
    ASSERT_NE(listAward5, nullptr);
    EXPECT_EQ(listAward5->captionText(), c.title);
    const std::string cfg = configText();
    EXPECT_NE(cfg.find(std::string("QsoAwardField5=") + c.title), std::string::npos);
    EXPECT_NE(cfg.find("QsoAwardField1=Award_1"), std::string::npos);
    EXPECT_NE(cfg.find("QsoAwardField15=Award_15"), std::string::npos);
  }
  EXPECT_TRUE(driver_.expectationsMet());
  list->destroy();
}

// The configuration file holds Windows-1252: "Städte" is stored as it is typed, while a title
// it cannot hold is refused and the field keeps its title on the page and everywhere else.
TEST_F(AwardsPageTest, ATitleTheConfigurationCannotHoldIsRefused) {
  open();
  rename(5, "Städte", true, "Award_5");
  EXPECT_EQ(framework::GETINIQSOAWARDFIELDS().at(4), "Städte");
  window->TABCONTROL->SELECTTAB(Symbol("TABQSODIPLFIELDS"));
  driver_.expectContextMenu({.event = Symbol("_CHANGEAWARDFIELDNAME"), .path = {}});
  driver_.expectDialog(Symbol("DIALOGAWARDFIELD"), [&](gui::DialogWindow& d) {
    Driver::findChild(d, Symbol("NEWSLE"))->setFocus();
    driver_.typeKeys("Города");
    driver_.click(*Driver::findChild(d, Symbol("OKPB")), {5, 5});
  });
  driver_.expectMessageBox({"Velmar", "Г"});
  driver_.click(*page().QSODIPLOMFIELD[4], {5, 5}, true);
  driver_.drain();
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(page().QSODIPLOMFIELD[4]->caption(), "Städte");
  EXPECT_EQ(framework::GETINIQSOAWARDFIELDS().at(4), "Städte");
  for (int n : {6, 7, 9}) EXPECT_EQ(awardColumnTitle(n, 5), "Städte") << "page " << n;
}

TEST_F(AwardsPageTest, AConfigurationThatRefusesTheTitlesIsReported) {
  open();
  std::filesystem::remove(scratch_.path() / "VelCfg" / "Test.cfg");
  std::filesystem::create_directories(scratch_.path() / "VelCfg" / "Test.cfg");
  rename(5, "Castles", true, "Award_5", true);
  EXPECT_TRUE(driver_.expectationsMet());
  // The page keeps what the operator typed; the grid pages read back what is stored.
  EXPECT_EQ(page().QSODIPLOMFIELD[4]->caption(), "Castles");
  EXPECT_EQ(awardColumnTitle(6, 5), "Award_5");
}

// Only leaving a field of a QSL criterion recomputes the letters: a blank value switches the
// criterion off, a value has the log decide; entering a field and writing by name do nothing.
TEST_F(AwardsPageTest, LeavingACriterionFieldMovesTheQslLetters) {
  CALLINPUT& w = open();
  w.QSO_NAME_VAR->setFocus();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_SGQ = 2;
  d.DEF_LANGUAGE = 2;
  d.DEF_QSL_AWARD3 = true;
  dataPage().SETBAND(20);
  radio::VEL_BANDS& bands = radio::velBands();
  bands.CLEARBANDWORKEDALL();
  bands.ACTIVATEARRAY(9);
  bands.SETBANDWORKED(20, 9);
  w.TABCONTROL->SELECTTAB(Symbol("TABQSODIPLFIELDS"));
  TABQSODIPLFIELDS& p = page();

  w.QSO_GQSL_VAR->setTextValue("-");
  xbase::set(p, Symbol("PUTAWARD3VAR"), Value("  "));
  p.awardField(3)->setFocus();
  EXPECT_EQ(w.QSO_GQSL_VAR->textValue(), "-") << "writing and entering change nothing";
  p.awardField(4)->setFocus();
  EXPECT_EQ(w.QSO_GQSL_VAR->textValue(), "Y") << "a blank award no longer counts as worked";

  // Field 4 is no criterion: leaving it leaves the letters alone.
  w.QSO_GQSL_VAR->setTextValue("-");
  p.awardField(5)->setFocus();
  EXPECT_EQ(w.QSO_GQSL_VAR->textValue(), "-");
}

TEST_F(AwardsPageTest, FunctionKeysInAnAwardFieldActAsInTheEntryFields) {
  CALLINPUT& w = open();
  settings::definitions().DEF_REAL = true;
  w.TABCONTROL->SELECTTAB(Symbol("TABQSODIPLFIELDS"));
  page().awardField(7)->setFocus();
  driver_.clock().set({2026, 3, 1, 9, 41, 30});
  w.QSO_AZEIT_VAR->setTextValue("11:11");
  ASSERT_TRUE(driver_.pressKey(gui::VK_F12));
  driver_.drain();
  EXPECT_EQ(w.QSO_AZEIT_VAR->textValue(), "09:41");
  for (int key : {gui::VK_F1 + 2, gui::VK_F1 + 6, gui::VK_F1 + 7, gui::VK_F1 + 8}) {
    SCOPED_TRACE(key);
    driver_.pressKey(key);
    driver_.drain();
    EXPECT_EQ(gui::focusWindow(), page().awardField(7));
  }
}

}  // namespace
}  // namespace qso::testing

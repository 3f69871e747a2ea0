// The live score windows and the contest-number window beside the real QSO entry window: each
// saved QSO updates the open window of the configured contest type when automatic calculation is
// on, a postponed QSO changes nothing, and the number window shows the next report.
#include <gtest/gtest.h>

#include <string>

#include "contest/contest_classes.h"
#include "contest/contestnummer.h"
#include "contest/digeval.h"
#include "contest/fdeval.h"
#include "contest/ukweval.h"
#include "data/log_copies.h"
#include "data/log_location.h"
#include "data/ref_notes.h"
#include "platform/gui/fixed_text.h"
#include "platform/lang/texts.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace contest {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

// What a saved contact carries besides its call.
struct Contact {
  int band = 20;
  std::string qrg = "14.195", dig = "", locator = "";
};

class LiveEntryTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    registerContestClasses();
    driver_.clock().set({2026, 6, 27, 14, 31});
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    makeTable("QSONOTIZ.DBF", data::qsoNotizDefinition());
    data::setQsoDates(xbase::Date(), xbase::Date());
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CONTST = true;
    d.DEF_CTAUTO = true;
    d.DEF_CTPKT = "FD";
    d.DEF_QSONR = false;
    d.DEF_HQ_SDATE = xbase::Date();
    d.DEF_HQ_EDATE = xbase::Date();
    shell->UPDATECONTESTMENU();
  }
  void TearDown() override {
    lang::unload();
    EntryWindowTest::TearDown();
  }

  template <class W>
  W* openFromMenu(const char* event, const char* className) {
    EXPECT_TRUE(driver_.chooseMenuItem(*shell, Symbol(event)));
    return dynamic_cast<W*>(shell->GETCHILD(Symbol(className)));
  }
  // A contact with a German station, on 20 m unless told, saved (or postponed) as the operator
  // does.
  void save(const std::string& call, bool postpone = false, const Contact& contact = {}) {
    CALLINPUT& w = *window;
    w.QSO_CALL_VAR->setTextValue(call);
    dynamic_cast<qso::TABQSOIN*>(w.tabPage(1))->SEPARATE_CALL(call);
    w.contact.cAnalysedCall = xbase::PADR(call, 26);
    w.QSO_DXCC_VAR->setTextValue("DL");
    w.QSO_QRG_VAR->setTextValue(contact.qrg);
    w.QSO_DIG_VAR->setTextValue(contact.dig);
    w.QSO_LOCATOR_VAR->setTextValue(contact.locator);
    w.QSO_MODE_VAR->setTextValue("SSB");
    w.QSO_DATUM_VAR->setTextValue("27.06.2026");
    w.QSO_AZEIT_VAR->setTextValue("14:05");
    dynamic_cast<qso::TABQSOIN*>(w.tabPage(1))->SETBAND(unsigned(contact.band));
    if (postpone)
      w.QSO_POSTPONE_CLICK();
    else
      w.QSO_SPEICHERN_CLICK();
  }
  static std::string cell(gui::FixedText* t) { return t ? t->caption() : "?"; }

  using CALLINPUT = qso::CALLINPUT;
};

TEST_F(LiveEntryTest, FieldDayWindowFollowsEverySavedQso) {
  FDEVAL* fd = openFromMenu<FDEVAL>("_FDCONTEST", "FDEVAL");
  ASSERT_NE(fd, nullptr);
  EXPECT_FALSE(menuEnabled("_FDCONTEST"));
  EXPECT_EQ(cell(fd->qsoCells[3]), "0");
  open();
  save("DL1ABC");
  ASSERT_EQ(records("VELMARW.DBF"), 1u);
  EXPECT_EQ(cell(fd->qsoCells[3]), "1");
  EXPECT_EQ(cell(fd->multiplierCells[3]), "1");
  save("DL2XYZ");
  EXPECT_EQ(cell(fd->qsoCells[3]), "2");
  EXPECT_EQ(cell(fd->multiplierCells[3]), "1");
  EXPECT_EQ(cell(fd->qsoSum), "2");
  // A postponed QSO is not in the log: the window stays, and the one before is not counted again.
  save("DL3POS", true);
  EXPECT_EQ(cell(fd->qsoCells[3]), "2");
  const auto before = fd->bands();
  fd->FDREFRESH();
  EXPECT_EQ(fd->bands(), before);
  driver_.close(*fd);
  EXPECT_TRUE(menuEnabled("_FDCONTEST"));
  EXPECT_EQ(shell->GETCHILD(Symbol("FDEVAL")), nullptr);
}

// The contest menu brought up to date (as the contest options' save does) keeps the commands of
// open windows grey: a second window would share the first one's work index.
TEST_F(LiveEntryTest, UpdatingTheContestMenuKeepsOpenWindowsCommandsGrey) {
  FDEVAL* fd = openFromMenu<FDEVAL>("_FDCONTEST", "FDEVAL");
  ASSERT_NE(fd, nullptr);
  ASSERT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_CONTESTNUMMER")));
  shell->UPDATECONTESTMENU();
  EXPECT_FALSE(menuEnabled("_FDCONTEST"));
  EXPECT_FALSE(menuEnabled("_CONTESTNUMMER"));
  driver_.close(*fd);
  shell->UPDATECONTESTMENU();
  EXPECT_TRUE(menuEnabled("_FDCONTEST"));
}

TEST_F(LiveEntryTest, WithoutAutomaticCalculationOnlyRefreshCounts) {
  settings::definitions().DEF_CTAUTO = false;
  FDEVAL* fd = openFromMenu<FDEVAL>("_FDCONTEST", "FDEVAL");
  ASSERT_NE(fd, nullptr);
  open();
  save("DL1ABC");
  EXPECT_EQ(cell(fd->qsoSum), "0");
  fd->FDREFRESH();
  EXPECT_EQ(cell(fd->qsoSum), "1");
}

TEST_F(LiveEntryTest, OnlyTheWindowOfTheConfiguredTypeIsUpdated) {
  settings::definitions().DEF_CTPKT = "UKW";
  shell->UPDATECONTESTMENU();
  UKWEVAL* ukw = openFromMenu<UKWEVAL>("_UKWCONTEST", "UKWEVAL");
  ASSERT_NE(ukw, nullptr);
  EXPECT_FALSE(menuEnabled("_UKWCONTEST"));
  open();
  window->QSO_LOCATOR_VAR->setTextValue("JO31AB");
  save("DL1ABC");
  // 20 m is no VHF band: nothing counts, but the window was asked (no failure shown).
  EXPECT_EQ(ukw->bands()[0].qsos, 0u);
  EXPECT_TRUE(driver_.messageBoxes().empty());
  driver_.close(*ukw);
  EXPECT_TRUE(menuEnabled("_UKWCONTEST"));
}

TEST_F(LiveEntryTest, DigWindowsFollowEverySavedQsoOfTheirKind) {
  struct Step {
    const char* call;
    Contact contact;
    const char* shown;  // short wave: QSOs, points, DIG numbers, score; VHF: 2 m QSOs, squares,
                        // DIG numbers
  };
  struct Case {
    const char* type;
    const char* event;
    std::vector<Step> steps;
  } cases[] = {
      {"DIGSW",
       "_DIGCONTEST",
       {{"DL1ABC", {.dig = "1234"}, "1 10 1 20"}, {"DL2XYZ", {.dig = "1234"}, "2 20 1 40"}}},
      {"DIGVHF",
       "_DIGCONTESTVHF",
       {{"DL1ABC", {.band = 2, .qrg = "144.300", .dig = "1234", .locator = "JO31AB"}, "1 1 1"},
        {"DL2XYZ", {.band = 2, .qrg = "144.300", .dig = "77"}, "2 1 2"}}},
  };
  // The fixture's band table has the short-wave bands only.
  std::string config = configText();
  const std::string lastBand = "Band17m=17:18.068-18.168\n";
  ASSERT_NE(config.find(lastBand), std::string::npos);
  config.insert(config.find(lastBand) + lastBand.size(), "Band2m=2:144-146\n");
  writeConfig(config);
  radio::velBands().CREATEBANDSARRAY();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    settings::definitions().DEF_CTPKT = c.type;
    shell->UPDATECONTESTMENU();
    ASSERT_TRUE(driver_.chooseMenuItem(*shell, Symbol(c.event)));
    EXPECT_FALSE(menuEnabled(c.event));
    auto* sw = dynamic_cast<DIGEVAL*>(shell->GETCHILD(Symbol("DIGEVAL")));
    auto* vhf = dynamic_cast<DIGEVALVHF*>(shell->GETCHILD(Symbol("DIGEVALVHF")));
    ASSERT_TRUE(sw || vhf);
    open();
    for (const Step& step : c.steps) {
      save(step.call, false, step.contact);
      const std::string shown =
          sw ? cell(sw->FDQSUM) + " " + cell(sw->FDPSUM) + " " + cell(sw->DIGTOTAL) + " " +
                   cell(sw->FDDTOTAL)
             : cell(vhf->SUMQ2) + " " + cell(vhf->SUMSQR2) + " " + cell(vhf->SUMDIG2);
      EXPECT_EQ(shown, step.shown) << step.call;
    }
    driver_.close(*window);
    if (sw) driver_.close(*sw);
    if (vhf) driver_.close(*vhf);
    EXPECT_TRUE(menuEnabled(c.event));
  }
}

TEST_F(LiveEntryTest, NumberWindowShowsTheNextReport) {
  settings::definitions().DEF_QSONR = true;
  open();
  ASSERT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_CONTESTNUMMER")));
  ASSERT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_CONTESTNUMMER")));
  ASSERT_EQ(shell->COUNTCHILD(Symbol("CONTESTNUMMER")), 2);
  auto* first = dynamic_cast<CONTESTNUMMER*>(shell->GETCHILD(Symbol("CONTESTNUMMER")));
  ASSERT_NE(first, nullptr);
  // A phone contact: the entry window starts the sent report at 59001.
  EXPECT_EQ(first->NUMBERTEXT->text(), "59001");
  first->SSBRB->click();
  EXPECT_EQ(first->NUMBERTEXT->shownText(), "001");
  CONTESTNUMMER* second = nullptr;
  for (gui::Window* w : shell->ownedWindows())
    if (auto* n = dynamic_cast<CONTESTNUMMER*>(w); n && n != first) second = n;
  ASSERT_NE(second, nullptr);
  save("DL1ABC");
  EXPECT_EQ(first->NUMBERTEXT->text(), "59002");
  EXPECT_EQ(first->NUMBERTEXT->shownText(), "002");
  EXPECT_EQ(second->NUMBERTEXT->text(), "59001");
}

}  // namespace
}  // namespace contest

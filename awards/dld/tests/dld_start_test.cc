// The DLD start window from the shell's menu: its first state, a run into the result window and
// the names and lists it derives.
#include "awards/dld/dld_start.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "awards/dld/dld_levels.h"
#include "awards/dld/tests/dld_window_fixture.h"
#include "awards/windows/result_texts.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/xbase/settings.h"
#include "radio/messages.h"

namespace awards {
namespace {

using testing::DldStartTest;
using xbase::Symbol;
using xbase::Value;

TEST_F(DldStartTest, StartWaitsForAllThreeListsAndOpensTheResultWindow) {
  DLDDIPLOMPRO& w = open();
  EXPECT_FALSE(menuEnabled());
  EXPECT_FALSE(startEnabled(w));
  EXPECT_EQ(list(w, "DIPLMODELB").itemText(0), "Mixed");
  pick(w, "DIPLBANDLB", "80m");
  pick(w, "DIPLMODELB", "CW");
  EXPECT_FALSE(startEnabled(w));
  pick(w, "DIPLDXCCLB", "DL");
  ASSERT_TRUE(startEnabled(w));
  dynamic_cast<gui::Edit*>(w.control("DIPLSTARTDATESLE"))
      ->setText(xbase::DTOC(xbase::STOD("20200101")));
  dynamic_cast<gui::Edit*>(w.control("DIPLENDDATESLE"))
      ->setText(xbase::DTOC(xbase::STOD("20201231")));
  dynamic_cast<gui::Button*>(w.control("DIPLSTARTPB"))->click();

  gui::Window* result = driver_->find(Symbol("DLDDIPLOM"));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->caption(),
            lang::text(1903) + "Mode: CW      , Band: 80m, DXCC: DL, HomeQth: " + lang::text(1922));
  auto* dld = dynamic_cast<AWARDDIPLOM*>(result);
  ASSERT_NE(dld, nullptr);
  EXPECT_EQ(dld->counter("DIPLALLCOUNT") + dld->counter("DIPLCFMDACTCOUNT") +
                dld->counter("DIPLWRKDACTCOUNT") + dld->counter("DIPLWRKDMISSEDCOUNT"),
            "3111");
  // Natural order: the first DOK on the information line.
  EXPECT_EQ(dld->control("DIPLINFOTEXT")->caption(), "A01       -  " + std::string(50, ' '));
  EXPECT_FALSE(startEnabled(w));
  for (const char* file : {"DLD_DPL.DBF", "DldDipl.CDX", "DLD_LOG.CDX"})
    EXPECT_TRUE(std::filesystem::exists(scratch_ / file)) << file;

  // The levels of the confirmed count, beside the run's criteria.
  std::string shown;
  driver_->expectDialog(Symbol("DLDDIPLOMAW"), [&](gui::DialogWindow& d) {
    auto& levels = dynamic_cast<DLDDIPLOMAW&>(d);
    shown = levels.control("DLDBANDVAR")->caption() + "|" +
            levels.control("DLDDATE2VAR")->caption() + "|" + levels.control("DLD100OK")->caption();
    levels.DLDPBOK();
  });
  xbase::send(*result, Symbol("DLDEVALUATION"));
  EXPECT_EQ(shown, " 80m|" + xbase::DTOC(xbase::STOD("20201231")) + "|");

  driver_->close(w);
  EXPECT_EQ(driver_->find(Symbol("DLDDIPLOM")), nullptr);
  EXPECT_TRUE(menuEnabled());
}

TEST_F(DldStartTest, ASavedResultIsReopenedWithItsCountsAndCannotBeSavedAgain) {
  DLDDIPLOMPRO& w = open();
  pick(w, "DIPLBANDLB", "80m");
  pick(w, "DIPLMODELB", "CW");
  pick(w, "DIPLDXCCLB", "DL");
  auto& kind = *dynamic_cast<gui::RadioButtonGroup*>(w.control("DIPLRBGROUP"));
  auto& start = *dynamic_cast<gui::Button*>(w.control("DIPLSTARTPB"));
  // Nothing saved yet: refused, and Start stays usable.
  kind.setValue(Value("Saved"));
  driver_->expectMessageBox({"", lang::text(1920) + "D80mCW_D.DBF " + lang::text(1921)});
  start.click();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(driver_->find(Symbol("DLDDIPLOM")), nullptr);
  ASSERT_TRUE(startEnabled(w));

  kind.setValue(Value("New"));
  start.click();
  auto* fresh = dynamic_cast<AWARDDIPLOM*>(driver_->find(Symbol("DLDDIPLOM")));
  ASSERT_NE(fresh, nullptr);
  driver_->expectMessageBox({"", lang::text(1908)});
  ASSERT_TRUE(driver_->chooseMenuItem(*fresh, Symbol("DIPL_SAVE")));
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(rows("D80mCW_D.DBF"), rows("DLD_DPL.DBF"));
  driver_->close(*fresh);

  kind.setValue(Value("Saved"));
  start.click();
  auto* saved = dynamic_cast<AWARDDIPLOM*>(driver_->find(Symbol("DLDDIPLOM")));
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GCDLDFNAME")), Value("D80mCW_D.DBF"));
  EXPECT_EQ(saved->counter("DIPLALLCOUNT") + saved->counter("DIPLCFMDACTCOUNT") +
                saved->counter("DIPLWRKDACTCOUNT") + saved->counter("DIPLWRKDMISSEDCOUNT"),
            "3111");
  EXPECT_FALSE(framework::MENUISENABLED(saved->menu().get(), Symbol("DIPL_SAVE")));
  EXPECT_TRUE(framework::MENUISENABLED(saved->menu().get(), Symbol("DLDEVALUATION")));
  driver_->close(w);
}

// Started by its letter with the cursor still in a date that names no day: the date is refused
// as on leaving, nothing is evaluated (it would have counted as no limit) and Start stays usable.
TEST_F(DldStartTest, StartByItsLetterRefusesTheDateStillInTheField) {
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  DLDDIPLOMPRO& w = open();
  pick(w, "DIPLBANDLB", "80m");
  pick(w, "DIPLMODELB", "CW");
  pick(w, "DIPLDXCCLB", "DL");
  auto& end = *dynamic_cast<gui::Edit*>(w.control("DIPLENDDATESLE"));
  end.setFocus();
  end.setText("31.02.2020");
  driver_->expectMessageBox({lang::text(1923), radio::ERR_MSG(1715)});
  EXPECT_TRUE(driver_->pressKey('S', {.alt = true}));
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(driver_->find(Symbol("DLDDIPLOM")), nullptr);
  EXPECT_TRUE(end.hasFocus());
  EXPECT_TRUE(startEnabled(w));

  end.setText("31.12.2020");
  EXPECT_TRUE(driver_->pressKey('S', {.alt = true}));
  EXPECT_NE(driver_->find(Symbol("DLDDIPLOM")), nullptr);
  driver_->close(w);
}

// The log's range is offered, and a date typed is read, in the date format in force: with
// American dates the fields held dots, so "06.30.2020" named no day and the run had no end date.
TEST_F(DldStartTest, TheDatesFollowTheDateFormatInForce) {
  addQsos({{"C03", "E", "CW", "20200630"}});  // a day past the twelfth confirms C03
  const struct {
    const char *format, *first, *last, *typed, *shown;
  } cases[] = {
      {"DD.MM.YYYY", "01.01.2020", "30.06.2020", "29062020", "29.06.2020"},
      {"MM/DD/YYYY", "01/01/2020", "06/30/2020", "06292020", "06/29/2020"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    xbase::DateFormatGuard dates{c.format};
    DLDDIPLOMPRO& w = open();
    auto& from = *dynamic_cast<gui::Edit*>(w.control("DIPLSTARTDATESLE"));
    auto& to = *dynamic_cast<gui::Edit*>(w.control("DIPLENDDATESLE"));
    EXPECT_EQ(from.currentText(), c.first);
    EXPECT_EQ(to.currentText(), c.last);
    pick(w, "DIPLBANDLB", "80m");
    pick(w, "DIPLMODELB", "CW");
    pick(w, "DIPLDXCCLB", "DL");
    const auto counts = [&] {
      dynamic_cast<gui::Button*>(w.control("DIPLSTARTPB"))->click();
      auto* r = dynamic_cast<AWARDDIPLOM*>(driver_->find(Symbol("DLDDIPLOM")));
      if (!r) return std::string("no window");
      const std::string shown = r->counter("DIPLALLCOUNT") + r->counter("DIPLCFMDACTCOUNT") +
                                r->counter("DIPLWRKDACTCOUNT") + r->counter("DIPLWRKDMISSEDCOUNT");
      driver_->close(*r);
      return shown;
    };
    EXPECT_EQ(counts(), "3210");
    // The day before ends the run before C03's QSO.
    to.setFocus();
    to.setSelection({0, 16});
    ASSERT_TRUE(driver_->typeKeys(c.typed));
    EXPECT_EQ(to.currentText(), c.shown);
    EXPECT_EQ(counts(), "3111");
    driver_->close(w);
  }
}

TEST_F(DldStartTest, AnEntityWithoutDoksOffersTheImportOfADokList) {
  // A DOK table as a fresh program folder has it: empty.
  std::filesystem::remove(scratch_ / "dok.dbf");
  ASSERT_TRUE(data::ensureDokTable());
  scratch_.write("dl.txt", "# Aachen\na01;Aachen\n");
  const std::string list = scratch_.str() + "/dl.txt";
  DLDDIPLOMPRO& w = open();
  pick(w, "DIPLBANDLB", "80m");
  pick(w, "DIPLMODELB", "CW");
  pick(w, "DIPLDXCCLB", "DL");  // offered though the table names no entity yet
  auto& start = *dynamic_cast<gui::Button*>(w.control("DIPLSTARTPB"));
  const auto counts = [&] {
    auto* r = dynamic_cast<AWARDDIPLOM*>(driver_->find(Symbol("DLDDIPLOM")));
    if (!r) return std::string("no window");
    const std::string shown = r->counter("DIPLALLCOUNT") + r->counter("DIPLCFMDACTCOUNT") +
                              r->counter("DIPLWRKDACTCOUNT") + r->counter("DIPLWRKDMISSEDCOUNT");
    driver_->close(*r);
    return shown;
  };
  const gui::test::BoxMatch question{"", "The DOK table holds no DOK of DL."};
  // Declined: the run goes on over no DOKs.
  driver_->expectMessageBox(question, gui::IDNO);
  start.click();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(counts(), "0000");
  // A cancelled file choice reads nothing.
  driver_->expectMessageBox(question, gui::IDYES);
  driver_->expectFileDialog({});
  start.click();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(counts(), "0000");
  // The list read: its DOK is counted, and the next run asks nothing.
  driver_->expectMessageBox(question, gui::IDYES);
  driver_->expectFileDialog({list});
  driver_->expectMessageBox({"", "DOKs added: 1, updated: 0, too long: 0"});
  start.click();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(counts(), "1100");
  const std::size_t boxes = driver_->messageBoxes().size();
  start.click();
  EXPECT_EQ(driver_->messageBoxes().size(), boxes);
  EXPECT_EQ(counts(), "1100");
  driver_->close(w);
}

TEST(DldModeNames, LaterAwardsAddOnlyNamesNotListedYet) {
  EXPECT_EQ(dldModeNames({"SSB", "", "CW", "SSB", "", ""}, {{"CW", "FM"}, {"FM", "RTTY", ""}}),
            (std::vector<std::string>{"Mixed", "SSB", "CW", "SSB", "FM", "RTTY"}));
}

TEST(DldInfoLine, TheDokIsCutOrPaddedToTen) {
  EXPECT_EQ(dokNameLine("A01", "Aachen"), "A01       -  Aachen");
  EXPECT_EQ(dokNameLine("ABCDEFGHIJKL", "X "), "ABCDEFGHIJ-  X ");
}

TEST(DldLevels, EachHundredConfirmedDoksIsALevel) {
  const struct {
    std::uint32_t confirmed;
    int levels;
  } cases[] = {{0, 0}, {99, 0}, {100, 1}, {499, 4}, {500, 5}, {1000, 10}, {1200, 10}};
  for (const auto& c : cases) {
    const auto reached = dldLevels(c.confirmed);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), true), c.levels) << c.confirmed;
    // Reached levels come first: no gap.
    EXPECT_TRUE(std::is_partitioned(reached.begin(), reached.end(), [](bool b) { return b; }));
  }
}

}  // namespace
}  // namespace awards

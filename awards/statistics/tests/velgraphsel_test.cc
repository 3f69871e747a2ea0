// The QSO chart selection window opened from the shell's menu: its layout, the date and band
// rules, Start with its index, the charts it opens over a fixture log (counts checked against a
// count of the QSO list itself) and what closing does.
#include "awards/statistics/velgraphsel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "awards/statistics/statistics_classes.h"
#include "awards/statistics/tests/chart_fixture.h"
#include "data/log_checks.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/menus.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/xbase/settings.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace awards::statistics {
namespace {

using gui::test::BoxMatch;
using testing::ChartQso;
using xbase::Symbol;

// Works the QSO chart selection window as a user does: a menu choice opens it inside a shell
// window, clicks and typed text set the chart, dates, mode and bands, and Start counts the log
// into a chart window. Tests fill the log before Start and announce an error box before the click
// that raises it. A selection window has one chart at a time, and Start stays disabled until that
// chart is closed. The settings, the QSO date range and the index file are shared state, which the
// fixture or the closing window has to tidy up.
class VelGraphSelTest : public testing::ChartTest {
 protected:
  // The settings are copied before the first change, so that TearDown can put all of them back.
  // The date range set here, 15.03.2003 to 30.06.2004, is what the window offers as start and end
  // date. The shell comes last, once its classes are registered and the program folder is filled,
  // and is 1000 wide so that a 700 wide chart can be centred in it.
  void SetUp() override {
    ChartTest::SetUp();
    saved_ = settings::definitions();
    ASSERT_EQ(shell::fillProgramFolder(scratch_.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    shell::registerProgramClasses();
    registerStatisticsClasses();
    settings::definitions().DEF_LANGUAGE = 2;
    data::setQsoDates(xbase::Date::fromYmd(2003, 3, 15), xbase::Date::fromYmd(2004, 6, 30));
    shell_ = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell_->setRect({0, 0, 1000, 700});
    shell_->show(gui::SW_SHOWNORMAL);
  }
  // Windows end first: a selection window still open erases its index as it is destroyed, and that
  // has to happen before ChartTest clears up.
  void TearDown() override {
    gui::destroyAllWindows();
    data::setQsoDates({}, {});
    // The tests set the own place and the classes: the tests after them start from the same
    // settings.
    settings::definitions() = saved_;
    ChartTest::TearDown();
  }

  // A menu without the item also gives false, so a true result shows that the item is there as
  // well. Popups with the same event are passed over.
  bool menuEnabled() const {
    const gui::Menu* m = shell_->menu().get();
    for (const gui::MenuItem* i : m->items())
      if (i->event() == Symbol("_QSOSTATISTIC") && !i->isPopup()) return i->enabled();
    return false;
  }

  // Goes through the menu item, so it works only while no other selection window is open, as an
  // open one disables the item. The new window is then looked up among the shell's children by its
  // class symbol.
  VELGRAPHSEL& open() {
    EXPECT_TRUE(driver_->chooseMenuItem(*shell_, Symbol("_QSOSTATISTIC")));
    auto* w = dynamic_cast<VELGRAPHSEL*>(shell_->GETCHILD(Symbol("VELGRAPHSEL")));
    EXPECT_NE(w, nullptr);
    return *w;
  }

  void click(VELGRAPHSEL& w, const char* name) {
    EXPECT_TRUE(driver_->click(*w.control(name), {3, 3}));
  }
  static gui::Edit& edit(VELGRAPHSEL& w, const char* name) {
    return *dynamic_cast<gui::Edit*>(w.control(name));
  }
  static gui::ListBox& bands(VELGRAPHSEL& w) {
    return *dynamic_cast<gui::ListBox*>(w.control("GRAPHSELBANDBOX"));
  }
  // The item is its place in the list as filled now, counted from 0 for ALL: 2 m is item 12 in the
  // full list but item 2 in the VHF list. The canvas counts y from the bottom, so the distance
  // from the top is subtracted from the height; item 0 is clicked 8 pixels below the upper edge. A
  // second click on a selected item takes it off again.
  void clickBand(VELGRAPHSEL& w, int item) {
    gui::ListBox& list = bands(w);
    const int y = list.canvasArea().height - (item * gui::ListBox::kItemHeight + 8);
    EXPECT_TRUE(driver_->click(list, {5, y}));
  }
  static bool enabled(VELGRAPHSEL& w, const char* name) { return w.control(name)->isEnabled(); }
  static std::vector<std::pair<std::string, double>> entries(const GRAPHWINDOW& chart) {
    std::vector<std::pair<std::string, double>> out;
    for (const chart::Entry& e : chart.data()) out.emplace_back(e.label, e.value);
    return out;
  }

  // As a member it holds from before SetUp until after TearDown; the dates typed into the fields
  // and the expected texts are written in this format.
  xbase::DateFormatGuard dates_{"DD.MM.YYYY"};
  std::shared_ptr<shell::WINSHELL> shell_;
  settings::VEL_DEFINITIONS saved_;
};

// The table holds all 20 controls, and the size check ties it to the layout: a control added to
// the window needs a row here. Controls are found by name, so the order of the rows is free.
TEST_F(VelGraphSelTest, LayoutFollowsTheControlTable) {
  struct Row {
    int id;
    const char* name;
    const char* className;
    std::string caption;  // "-": not checked
    gui::Rect dlu;
  } rows[] = {
      {100, "SELGRAPHRBGRP", "RADIOBUTTONGROUP", lang::text(1800), {6, 6, 140, 80}},
      {101, "BANDSTATRB", "RADIOBUTTON", lang::text(1780), {13, 18, 120, 12}},
      {102, "QSOSTATRB", "RADIOBUTTON", lang::text(1781), {13, 30, 120, 13}},
      {103, "SWQRBSTATRB", "RADIOBUTTON", lang::text(1782), {13, 43, 120, 12}},
      {104, "VHFQRBSTATRB", "RADIOBUTTON", lang::text(1783), {13, 55, 120, 12}},
      {105, "CONTSTATRB", "RADIOBUTTON", lang::text(1784), {13, 67, 120, 13}},
      {117, "GRAPHSELXAXISGB", "GROUPBOX", "QRB Defaults X-Axis", {6, 92, 140, 31}},
      {118, "GRAPHSELKWPB", "PUSHBUTTON", "&Short wave", {13, 104, 60, 12}},
      {119, "GRAPHSELVHFPB", "PUSHBUTTON", "&VHF/SHF", {80, 104, 60, 12}},
      {106, "GRAPHSELDATEGB", "GROUPBOX", lang::text(1760), {6, 129, 140, 55}},
      {115, "GRAPHSELDATE1TEXT", "VXFIXEDTEXT", "15.03.2003", {13, 141, 47, 12}},
      {116, "GRAPHSELDATE2TEXT", "VXFIXEDTEXT", "30.06.2004", {80, 141, 46, 12}},
      {107, "GRAPHSELDATE1SLE", "DATESLE", "-", {13, 153, 63, 13}},
      {108, "GRAPHSELDATE2SLE", "DATESLE", "-", {80, 153, 63, 13}},
      {109, "GRAPHSEL1YEARCB", "CHECKBOX", lang::text(1785), {13, 166, 113, 12}},
      {110, "GRAPHSELMODEGB", "GROUPBOX", "Mode", {6, 190, 140, 31}},
      {111, "GRAPHSELMODESLE", "SLEBACKGROUND", "-", {13, 203, 53, 12}},
      {112, "GRAPHSELBANDLB", "GROUPBOX", "Band(s)", {153, 6, 73, 178}},
      {113, "GRAPHSELBANDBOX", "LISTBOX", "", {160, 18, 60, 160}},
      {114, "GRAPHSELSTARTPB", "PUSHBUTTON", lang::text(2143), {153, 196, 73, 25}},
  };
  EXPECT_TRUE(menuEnabled());
  VELGRAPHSEL& w = open();
  // An open window disables its own menu item, which keeps a second one from being opened there.
  EXPECT_FALSE(menuEnabled());
  EXPECT_EQ(w.caption(), lang::text(2180));
  EXPECT_EQ(w.layout().entries().size(), std::size(rows));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gui::Window* c = w.control(r.name);
    ASSERT_NE(c, nullptr);
    const gui::Layout::Entry* e = w.layout().entry(*c);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, r.id);
    EXPECT_EQ(e->className, Symbol(r.className));
    if (r.caption != "-") {
      EXPECT_EQ(c->caption(), r.caption);
    }
    EXPECT_EQ(e->design, gui::dluToPixels(r.dlu));
  }
  EXPECT_EQ(edit(w, "GRAPHSELDATE1SLE").currentText(), "15.03.2003");
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), "30.06.2004");
  // With no chart chosen neither axis button applies, and the value of the radio group is nil.
  // Start is enabled all the same.
  EXPECT_FALSE(enabled(w, "GRAPHSELKWPB"));
  EXPECT_FALSE(enabled(w, "GRAPHSELVHFPB"));
  EXPECT_TRUE(enabled(w, "GRAPHSELSTARTPB"));
  EXPECT_EQ(bands(w).itemCount(), 13);
  EXPECT_EQ(bands(w).itemText(0), "ALL");
  EXPECT_EQ(bands(w).itemValue(0).asNumber(), 9999999);
  EXPECT_EQ(bands(w).selectedItems(), std::vector<int>{0});
  EXPECT_TRUE(bands(w).multiSelect());
  EXPECT_TRUE(dynamic_cast<gui::RadioButtonGroup*>(w.control("SELGRAPHRBGRP"))->value().isNil());
}

TEST_F(VelGraphSelTest, TheDateAndBandRulesOfTheChoices) {
  VELGRAPHSEL& w = open();
  auto& year = *dynamic_cast<gui::Button*>(w.control("GRAPHSEL1YEARCB"));
  // QSO Stat covers twelve whole months. The start 15.03.2003 moves back to the first of its
  // month, and the end becomes the day before the same date a year later: 29.02.2004, as 2004 is a
  // leap year. The end field and the one-year box are locked, so the span cannot be changed by
  // hand.
  click(w, "QSOSTATRB");
  EXPECT_EQ(edit(w, "GRAPHSELDATE1SLE").currentText(), "01.03.2003");
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), "29.02.2004");
  EXPECT_FALSE(enabled(w, "GRAPHSELDATE2SLE"));
  EXPECT_FALSE(year.isEnabled());
  EXPECT_TRUE(year.checked());
  // Band Stat: the last QSO date back, the box free again, the start date kept.
  click(w, "BANDSTATRB");
  EXPECT_EQ(edit(w, "GRAPHSELDATE1SLE").currentText(), "01.03.2003");
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), "30.06.2004");
  EXPECT_TRUE(year.isEnabled());
  EXPECT_FALSE(year.checked());
  // The one-year box and back restores the end date that was typed.
  edit(w, "GRAPHSELDATE2SLE").setText("10.10.2003");
  // The start is still 01.03.2003, so the box gives the same end as QSO Stat did.
  click(w, "GRAPHSEL1YEARCB");
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), "29.02.2004");
  EXPECT_FALSE(enabled(w, "GRAPHSELDATE2SLE"));
  click(w, "GRAPHSEL1YEARCB");
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), "10.10.2003");
  EXPECT_TRUE(enabled(w, "GRAPHSELDATE2SLE"));
  // The distance charts: their band list and their axis button.
  click(w, "SWQRBSTATRB");
  EXPECT_TRUE(enabled(w, "GRAPHSELKWPB"));
  EXPECT_FALSE(enabled(w, "GRAPHSELVHFPB"));
  EXPECT_EQ(bands(w).itemCount(), 12);  // ALL, 160 m to 6 m
  EXPECT_EQ(bands(w).itemText(11), "6m");
  click(w, "VHFQRBSTATRB");
  EXPECT_FALSE(enabled(w, "GRAPHSELKWPB"));
  EXPECT_TRUE(enabled(w, "GRAPHSELVHFPB"));
  ASSERT_EQ(bands(w).itemCount(), 3);  // ALL, 6 m, 2 m: 50 MHz is in both lists
  EXPECT_EQ(bands(w).itemText(1), "6m");
  // A band clears ALL; the last band off brings ALL back.
  clickBand(w, 2);
  EXPECT_EQ(bands(w).selectedItems(), std::vector<int>{2});
  clickBand(w, 1);
  // The selection is reported in list order and not in the order of the clicks, which was 2, then
  // 1.
  EXPECT_EQ(bands(w).selectedItems(), (std::vector<int>{1, 2}));
  clickBand(w, 1);
  clickBand(w, 2);
  EXPECT_EQ(bands(w).selectedItems(), std::vector<int>{0});
}

TEST_F(VelGraphSelTest, StartRefusesAnEndBeforeTheStartAndNeedsAChoice) {
  addChartQsos({{.date = "20030315"}});
  VELGRAPHSEL& w = open();
  click(w, "GRAPHSELSTARTPB");  // no chart chosen: nothing happens
  EXPECT_TRUE(enabled(w, "GRAPHSELSTARTPB"));
  EXPECT_FALSE(os::fileExists(VELGRAPHSEL::indexPath()));
  click(w, "BANDSTATRB");
  edit(w, "GRAPHSELDATE1SLE").setText("15.03.2003");
  edit(w, "GRAPHSELDATE2SLE").setText("14.03.2003");
  // An end just one day before the start is already refused.
  driver_->expectMessageBox({"Error", lang::text(2179)});
  click(w, "GRAPHSELSTARTPB");
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_TRUE(enabled(w, "GRAPHSELSTARTPB"));
  EXPECT_EQ(w.chartWindow(), nullptr);
  // Nothing in the range: the no-data box, Start usable again.
  edit(w, "GRAPHSELDATE1SLE").setText("01.01.2005");
  edit(w, "GRAPHSELDATE2SLE").setText("31.12.2005");
  // This range is in order, so the refusal comes from the count: the only QSO in the log lies in
  // 2003.
  driver_->expectMessageBox({"Error", lang::text(2173)});
  click(w, "GRAPHSELSTARTPB");
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_TRUE(enabled(w, "GRAPHSELSTARTPB"));
  EXPECT_EQ(w.chartWindow(), nullptr);
}

// Started by its letter with the cursor still in the start date: the one-year span follows the
// date just typed, as when the field is left.
TEST_F(VelGraphSelTest, StartByItsLetterTakesTheStartDateStillInTheField) {
  addChartQsos({{.date = "20040315"}});
  VELGRAPHSEL& w = open();
  click(w, "QSOSTATRB");
  gui::Edit& start = edit(w, "GRAPHSELDATE1SLE");
  // The focus stays in this field, so nothing has told the window yet that the date was finished.
  // Until Start takes it over, the end still stands at 29.02.2004, one day before the new start.
  // With the span moved on, the end is 28.02.2005 and the QSO of 15.03.2004 falls inside it.
  start.setFocus();
  start.setText("01.03.2004");
  EXPECT_TRUE(driver_->pressKey('S', {.alt = true}));
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), "28.02.2005");
  EXPECT_NE(w.chartWindow(), nullptr);
}

TEST_F(VelGraphSelTest, AnIndexThatCannotBeBuiltStopsTheStartAfterItsMessage) {
  addChartQsos({{.date = "20030315"}});
  std::filesystem::create_directory(scratch_ / "$QSOSTAT.CDX");  // a folder in the way
  VELGRAPHSEL& w = open();
  click(w, "BANDSTATRB");
  // The QSO lies in the offered range, so the index alone stands in the way of a chart. The run
  // has to stop after this one box, with no no-data box behind it.
  driver_->expectMessageBox({"", ""});
  click(w, "GRAPHSELSTARTPB");
  EXPECT_TRUE(driver_->expectationsMet());
  ASSERT_EQ(driver_->messageBoxes().size(), 1u);
  EXPECT_NE(driver_->messageBoxes()[0].text().find("QSOSTAT"), std::string::npos)
      << driver_->messageBoxes()[0].text();
  EXPECT_EQ(w.chartWindow(), nullptr);
  EXPECT_TRUE(enabled(w, "GRAPHSELSTARTPB"));
}

// A log of a year and a half in scrambled order, on every band of the table and two more codes.
std::vector<ChartQso> scrambledLog() {
  // 0 and 99 are the two codes outside the band table; the expected counts leave them out.
  const int bandCodes[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2, 0, 99};
  // SSB2 shows that the filter for SSB compares the whole mode and not just its beginning.
  const char* modes[] = {"SSB", "CW", "USB", "SSB2", "FM"};
  const char* continents[] = {"EU", "AS", "NA", "AF", "OC", "SA", "AN", "", "eu"};
  std::vector<ChartQso> qsos;
  std::uint32_t seed = 12345;
  // The fixed seed and unsigned 32-bit arithmetic, which wraps, give the same log on each run. The
  // upper half of the seed is used because the low bits of such a generator repeat after short
  // cycles.
  const auto next = [&](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  // The days run from 01.01.2003 to 22.08.2004 at the latest, so the log can reach beyond both
  // ends of the ranges charted from it.
  for (int i = 0; i < 600; ++i) {
    const xbase::Date day = xbase::Date::fromYmd(2003, 1, 1) + next(600);
    // The members are evaluated in the order written and each draws the next number, so swapping
    // them or adding a draw changes the whole log. About one QSO in ten is marked deleted; the
    // expected counts do not look at that mark.
    qsos.push_back({.date = xbase::DTOS(day),
                    .band = bandCodes[next(14)],
                    .mode = modes[next(5)],
                    .cn = continents[next(9)],
                    .deleted = next(10) == 0});
  }
  return qsos;
}

TEST_F(VelGraphSelTest, BandAndMonthChartsCountTheFixtureLog) {
  const std::vector<ChartQso> log = scrambledLog();
  addChartQsos(log);
  VELGRAPHSEL& w = open();
  // Band Stat, SSB, on 20 m and 2 m.
  click(w, "BANDSTATRB");
  edit(w, "GRAPHSELDATE1SLE").setText("01.02.2003");
  edit(w, "GRAPHSELDATE2SLE").setText("31.10.2003");
  edit(w, "GRAPHSELMODESLE").setText("SSB");
  clickBand(w, 6);   // 20m
  clickBand(w, 12);  // 2m
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  // Dates as YYYYMMDD text sort like the dates themselves, so the range can be tested by comparing
  // strings. Both of its end days belong to it.
  std::map<int, int> perBand;
  for (const ChartQso& q : log)
    if (q.date >= "20030201" && q.date <= "20031031" && q.mode == "SSB") ++perBand[q.band];
  GRAPHWINDOW& chart = *w.chartWindow();
  // Only the two chosen bands get a column, in the order of the band list.
  EXPECT_EQ(entries(chart), (std::vector<std::pair<std::string, double>>{{"20m", perBand[20]},
                                                                         {"2m", perBand[2]}}));
  EXPECT_EQ(chart.caption(),
            lang::text(2174) + "01.02.2003 " + lang::text(2145) + " 31.10.2003, Mode = SSB");
  // Band Stat opens at a fixed place and without a band text in the tool bar, unlike QSO Stat
  // below, which is centred and has one.
  EXPECT_EQ(chart.frameSize(), (gui::Size{680, 400}));
  EXPECT_EQ(chart.origin(), (gui::Point{10, 10}));
  EXPECT_EQ(chart.toolBarText(), nullptr);
  EXPECT_EQ(chart.graphType(), Symbol("DRAWCOLUMN"));
  EXPECT_FALSE(enabled(w, "GRAPHSELSTARTPB"));
  // Closing the chart gives Start back.
  EXPECT_TRUE(driver_->close(chart));
  EXPECT_EQ(w.chartWindow(), nullptr);
  EXPECT_TRUE(enabled(w, "GRAPHSELSTARTPB"));

  // QSO Stat over all bands and modes from 15.03.2003: March 2003 to February 2004.
  edit(w, "GRAPHSELMODESLE").setText("");
  // The 20 m and 2 m picked above must not narrow this chart: the months are counted over all
  // bands of the table.
  click(w, "QSOSTATRB");
  edit(w, "GRAPHSELDATE1SLE").setText("15.03.2003");
  // setText() does not leave the field, so the loss of focus is reported by hand. That call moves
  // the start back to the first of the month.
  w.editFocusChange(*w.control("GRAPHSELDATE1SLE"), false);
  EXPECT_EQ(edit(w, "GRAPHSELDATE1SLE").currentText(), "01.03.2003");
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  std::vector<std::pair<std::string, double>> months;
  const char* names[] = {"Mar", "Apr", "May", "Jun", "Jul", "Aug",
                         "Sep", "Oct", "Nov", "Dec", "Jan", "Feb"};
  // m = 0 is March 2003 and m = 9 gives (9 + 2) % 12 + 1 = 12. m = 10 wraps round to January,
  // which is where the year turns to 2004.
  for (int m = 0; m < 12; ++m) {
    const int year = m < 10 ? 2003 : 2004, month = (m + 2) % 12 + 1;
    int n = 0;
    for (const ChartQso& q : log)
      if (q.band != 0 && q.band != 99 && std::stoi(q.date.substr(0, 4)) == year &&
          std::stoi(q.date.substr(4, 2)) == month)
        ++n;
    months.emplace_back(names[m], n);
  }
  EXPECT_EQ(entries(*w.chartWindow()), months);
  EXPECT_EQ(w.chartWindow()->caption(), lang::text(2176) + "01.03.2003 " + lang::text(2145) +
                                            " 29.02.2004, Mode = " + lang::text(1922));
  EXPECT_EQ(w.chartWindow()->frameSize(), (gui::Size{700, 400}));
  // Centred in the shell.
  const gui::Size area = shell_->canvasArea().size();
  // Guards the two checks below: centring leaves a margin only in a shell wider than the chart.
  ASSERT_GT(area.width, 700);
  EXPECT_EQ(w.chartWindow()->frameRect().left, (area.width - 700) / 2);
  EXPECT_EQ(w.chartWindow()->frameRect().top, (area.height - 400) / 2);
  ASSERT_NE(w.chartWindow()->toolBarText(), nullptr);
  EXPECT_EQ(w.chartWindow()->toolBarText()->caption(), lang::text(2172) + ": " + lang::text(1922));
}

TEST_F(VelGraphSelTest, ContinentsAndTheIndexOverAChangingLog) {
  // AN has no column: three QSOs go into the index, but only those from EU and OC are counted.
  // Continents without a QSO still appear, with 0.
  addChartQsos({{.date = "20030401", .cn = "EU"},
                {.date = "20030402", .band = 40, .cn = "OC"},
                {.date = "20030402", .cn = "AN"}});
  VELGRAPHSEL& w = open();
  click(w, "CONTSTATRB");
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  EXPECT_TRUE(os::fileExists(VELGRAPHSEL::indexPath()));
  ASSERT_EQ(reports_.size(), 1u);  // the index build, behind its progress dialog
  EXPECT_EQ(reports_[0].caption, "Index file for QSO Statistics");
  EXPECT_EQ(reports_[0].text, "Index file 1 of 1");
  EXPECT_EQ(reports_[0].total, 3u);
  EXPECT_EQ(entries(*w.chartWindow()),
            (std::vector<std::pair<std::string, double>>{
                {"AF", 0}, {"AS", 0}, {"EU", 1}, {"NA", 0}, {"SA", 0}, {"OC", 1}}));
  EXPECT_EQ(w.chartWindow()->frameSize(), (gui::Size{700, 400}));
  EXPECT_EQ(w.chartWindow()->toolBarText()->caption(), lang::text(2172) + ": " + lang::text(1922));
  EXPECT_EQ(w.chartWindow()->caption(), lang::text(2175) + "15.03.2003 " + lang::text(2145) +
                                            " 30.06.2004, Mode = " + lang::text(1922));
  driver_->close(*w.chartWindow());
  // An unchanged log keeps the index.
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  // The reports stand for the builds: no second progress dialog means that the index was used
  // again.
  EXPECT_EQ(reports_.size(), 1u);
  driver_->close(*w.chartWindow());
  // A QSO saved by another server after the index was built: the next Start rebuilds it.
  ASSERT_TRUE(
      data::TOUCHFILE(VELGRAPHSEL::indexPath(), xbase::Date::fromYmd(2020, 1, 1), "00:00:00"));
  // Saved right after the build, the log could carry the same file time as the index. With the
  // index set back to 2020 first, the log is plainly the newer of the two.
  addChartQsos({{.date = "20030403", .cn = "SA"}});
  clickBand(w, 6);  // 20m only
  click(w, "GRAPHSELSTARTPB");
  EXPECT_EQ(reports_.size(), 2u);
  ASSERT_NE(w.chartWindow(), nullptr);
  // The OC QSO on 40 m drops out with the band choice, while those given without a band are on 20
  // m. The SA one can be counted only if the index was rebuilt.
  EXPECT_EQ(entries(*w.chartWindow()),
            (std::vector<std::pair<std::string, double>>{
                {"AF", 0}, {"AS", 0}, {"EU", 1}, {"NA", 0}, {"SA", 1}, {"OC", 0}}));
  EXPECT_EQ(w.chartWindow()->toolBarText()->caption(), lang::text(2172) + ": 20m");
  // Closing the window ends the chart, erases the index and gives the menu item back.
  std::weak_ptr<gui::Window> chart = w.chartWindow()->weak_from_this();
  EXPECT_TRUE(driver_->close(w));
  // A weak pointer does not keep the chart in existence: either it is gone, or something still
  // holds it and it must count as ended.
  EXPECT_TRUE(chart.expired() || !chart.lock()->alive());
  EXPECT_FALSE(os::fileExists(VELGRAPHSEL::indexPath()));
  EXPECT_TRUE(menuEnabled());
}

// The statistics index belongs to the log it was built over: one left behind by a session that
// ended without closing the window, and the one of the log in use before another configuration
// switched the log, are built anew, also when the log's file is older than that index.
TEST_F(VelGraphSelTest, TheIndexIsBuiltForTheLogInUse) {
  // Each log with a few QSOs in April 2003 among many of another year.
  std::vector<ChartQso> own(40, {.date = "20030410", .cn = "EU"});
  // Adds 160 QSOs of January 2004 behind the 40 of April 2003. April comes first in this log but
  // last in the other, as records 161 to 164, so an index used over the wrong log would lead to
  // the wrong records.
  own.resize(200, {.date = "20040110", .cn = "NA"});
  addChartQsos(own);
  const std::string other = scratch_ / "OTHER.DBF";
  ASSERT_TRUE(table::createTable(other, table::structureOf(data::logFileDefinition())));
  {
    // The inner block ends this exclusive work area before the window has to open the logs.
    table::WorkArea log;
    log.use(other, "", {.shared = false});
    for (int i = 0; i < 164; ++i) {
      log.append();
      log.fieldPut("DATUM", xbase::STOD(i < 160 ? "20020110" : "20030405"));
      log.fieldPut("BAND", 20);
      log.fieldPut("CN", i < 160 ? "SA" : "AF");
    }
    // Left behind over this log by a session that ended with the window open.
    ASSERT_EQ(
        table::createOrder(log, VELGRAPHSEL::indexPath(), table::OrderSpec("QSOSTAT", "DATUM")),
        table::CreateResult::kOk);
  }
  // With both logs dated 2010 the index is newer than either, so a comparison of file times alone
  // would keep it. Only a check of which log it belongs to calls for a new one.
  for (const std::string& log : {other, data::logTablePath()})
    ASSERT_TRUE(data::TOUCHFILE(log, xbase::Date::fromYmd(2010, 1, 1), "00:00:00"));
  const auto continents = [](int af, int eu) {
    return std::vector<std::pair<std::string, double>>{{"AF", af}, {"AS", 0}, {"EU", eu},
                                                       {"NA", 0},  {"SA", 0}, {"OC", 0}};
  };
  VELGRAPHSEL& w = open();
  click(w, "CONTSTATRB");
  edit(w, "GRAPHSELDATE1SLE").setText("01.04.2003");
  edit(w, "GRAPHSELDATE2SLE").setText("30.04.2003");
  // LOG first meets the index left behind over OTHER, then OTHER meets the one just built for LOG,
  // and then LOG meets the one for OTHER. The window stays open throughout, since closing it would
  // erase the index and hide the case.
  for (const char* log : {"LOG", "OTHER", "LOG"}) {
    SCOPED_TRACE(log);
    data::setLogLocation(scratch_.str() + "/", log);
    click(w, "GRAPHSELSTARTPB");
    ASSERT_NE(w.chartWindow(), nullptr);
    EXPECT_EQ(entries(*w.chartWindow()),
              std::string(log) == "LOG" ? continents(0, 40) : continents(4, 0));
    driver_->close(*w.chartWindow());
  }
}

TEST_F(VelGraphSelTest, WindowsEndedWithoutBeingAskedStillTidyUp) {
  addChartQsos({{.date = "20030401"}});
  VELGRAPHSEL& w = open();
  click(w, "BANDSTATRB");
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  // Ends the chart directly instead of through driver_->close(). The selection window must still
  // drop its pointer and enable Start, or the next click could open no chart.
  w.chartWindow()->destroy();  // as the program's end does
  EXPECT_EQ(w.chartWindow(), nullptr);
  EXPECT_TRUE(enabled(w, "GRAPHSELSTARTPB"));
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  std::weak_ptr<gui::Window> chart = w.chartWindow()->weak_from_this();
  // The second chart is still open here, so the selection window has to take it along as it goes.
  w.destroy();
  EXPECT_TRUE(chart.expired() || !chart.lock()->alive());
  EXPECT_FALSE(os::fileExists(VELGRAPHSEL::indexPath()));
  EXPECT_TRUE(menuEnabled());
}

TEST_F(VelGraphSelTest, TheFirstDistanceChartStoresTheBuiltInClasses) {
  settings::definitions().DEF_STATSW = "";
  // Commas only count as blank here too, so both settings call for the built-in classes.
  settings::definitions().DEF_STATVHF = ",,";
  settings::definitions().DEF_CFGNBR = "1";
  settings::definitions().DEF_EIGLG = 13.375;
  settings::definitions().DEF_EIGBR = 52.52;
  // The first two values lie on either side of the last built-in short-wave class, 15000. A class
  // includes its own limit, so 15000 comes under 15K and 15001 goes to the column beyond it.
  addChartQsos({{.date = "20030401", .points = 15000},
                {.date = "20030401", .points = 15001},
                {.date = "20030402", .band = 2, .points = 120}});
  VELGRAPHSEL& w = open();
  click(w, "SWQRBSTATRB");
  click(w, "GRAPHSELSTARTPB");
  EXPECT_TRUE(driver_->expectationsMet());  // no dialog
  EXPECT_EQ(settings::definitions().DEF_STATSW, builtInClasses(true));
  // The short-wave chart stores the classes of both axes and not just its own.
  EXPECT_EQ(settings::definitions().DEF_STATVHF, builtInClasses(false));
  const std::string config = configText();
  EXPECT_NE(config.find("Shortwave=" + builtInClasses(true)), std::string::npos);
  EXPECT_NE(config.find("vhf_uhf=" + builtInClasses(false)), std::string::npos);
  ASSERT_NE(w.chartWindow(), nullptr);
  const auto& data = w.chartWindow()->data();
  // 17 classes and one column for what lies beyond the last of them.
  ASSERT_EQ(data.size(), 18u);
  EXPECT_EQ(data[16].label, "15K");
  EXPECT_EQ(data[16].value, 1);
  EXPECT_EQ(data[17].label, ">15K");
  EXPECT_EQ(data[17].value, 1);
  EXPECT_EQ(w.chartWindow()->frameSize(), (gui::Size{710, 400}));
  EXPECT_EQ(w.chartWindow()->caption(), lang::text(2177) + "15.03.2003 " + lang::text(2145) +
                                            " 30.06.2004, Mode = " + lang::text(1922));
  // The bands are named even with ALL selected, because the chart covers only the eleven of the
  // short-wave list. The 2 m QSO is not among them.
  EXPECT_EQ(w.chartWindow()->toolBarText()->caption(),
            lang::text(2172) + ": 160m,80m,60m,40m,30m,20m,17m,15m,12m,10m,6m");
  driver_->close(*w.chartWindow());
  click(w, "VHFQRBSTATRB");
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  // 120 is above the second class, 100, and within the third, 150, which is index 2.
  EXPECT_EQ(w.chartWindow()->data()[2].label, "150");
  EXPECT_EQ(w.chartWindow()->data()[2].value, 1);
}

}  // namespace
}  // namespace awards::statistics

namespace awards::statistics {
namespace {

TEST_F(VelGraphSelTest, TheVhfDistanceChartMeasuresImportedLocatorsFromTheOwnLocator) {
  // The own place by its locator only; imported QSOs carry no configuration number.
  settings::definitions().DEF_CFGNBR = "1";
  settings::definitions().DEF_LOC = "JO62QM";
  // With both coordinates at 0 the own position has to come from the locator.
  settings::definitions().DEF_EIGLG = 0;
  settings::definitions().DEF_EIGBR = 0;
  // The three JO40HC QSOs differ in letter case, date and QTH reference, none of which may matter.
  // They lie a little over 420 km from JO62QM and so come under 450. The short locator jo62 and
  // the own JO62QM fall under 50.
  addChartQsos({{.date = "20040229", .band = 2, .locator = "JO40HC", .qthref = ""},
                {.date = "20040229", .band = 2, .locator = "jo40hc", .qthref = ""},
                {.date = "20040301", .band = 2, .locator = "JO40hc", .qthref = "1"},
                {.date = "20040301", .band = 2, .locator = "jo62", .qthref = ""},
                {.date = "20040301", .band = 2, .locator = "JO62QM"},
                {.date = "20040301", .band = 2, .locator = ""}});
  VELGRAPHSEL& w = open();
  click(w, "VHFQRBSTATRB");
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  std::map<std::string, double> perClass;
  double total = 0;
  for (const chart::Entry& e : w.chartWindow()->data()) {
    // Classes with 0 stay out of the map, so the comparison below also shows that no other class
    // was hit.
    if (e.value) perClass[e.label] = e.value;
    total += e.value;
  }
  EXPECT_EQ(perClass, (std::map<std::string, double>{{"50", 2}, {"450", 3}}));
  EXPECT_EQ(total, 5);  // the QSO without a locator in no class
}

}  // namespace
}  // namespace awards::statistics

namespace awards::statistics {
namespace {

TEST_F(VelGraphSelTest, TheDatesFollowTheAmericanFormatToo) {
  // Set before the window opens, since the window fills its date fields in the format in force at
  // that time.
  xbase::DateFormatGuard american{"MM/DD/YYYY"};
  addChartQsos({{.date = "20030401"}, {.date = "20040229"}, {.date = "20040301", .band = 40}});
  VELGRAPHSEL& w = open();
  EXPECT_EQ(edit(w, "GRAPHSELDATE1SLE").currentText(), "03/15/2003");
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), "06/30/2004");
  click(w, "BANDSTATRB");
  // The last day of the range belongs to it: the QSOs of 01.04.2003 and 29.02.2004 make the 2 on
  // 20 m, and the one on 40 m a day later is left out.
  edit(w, "GRAPHSELDATE2SLE").setText("02/29/2004");
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  std::map<std::string, double> perBand;
  for (const chart::Entry& e : w.chartWindow()->data())
    if (e.value) perBand[e.label] = e.value;
  EXPECT_EQ(perBand, (std::map<std::string, double>{{"20m", 2}}));
}

// A log whose first and last records carry no date (left blank by the program that wrote them):
// the shell's range is blank, the window offers the range the dated QSOs span, and Start counts
// it instead of refusing an end before the start.
TEST_F(VelGraphSelTest, ALogWhoseEndRecordsHaveNoDateStillOffersItsRange) {
  data::setQsoDates({}, {});
  {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    // The undated records are the first and the last, so reading just the two ends of the file
    // would give no range. It has to come from the three between them.
    for (const char* date : {"", "20190305", "20210611", "20231120", ""}) {
      log.append();
      log.fieldPut("CALLSIGN", std::string("DL1ABC"));
      log.fieldPut("DATUM", xbase::STOD(date));
      log.fieldPut("BAND", 20);
    }
  }
  VELGRAPHSEL& w = open();
  const std::string first = xbase::DTOC(xbase::STOD("20190305"));
  const std::string last = xbase::DTOC(xbase::STOD("20231120"));
  EXPECT_EQ(edit(w, "GRAPHSELDATE1SLE").currentText(), first);
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), last);
  EXPECT_EQ(w.control("GRAPHSELDATE1TEXT")->caption(), first);
  EXPECT_EQ(w.control("GRAPHSELDATE2TEXT")->caption(), last);
  edit(w, "GRAPHSELDATE2SLE").setText("01.01.2020");
  // Band Stat puts the last QSO date back into the end field. Here that must be the date the
  // window found itself, as the shell's is blank.
  click(w, "BANDSTATRB");
  EXPECT_EQ(edit(w, "GRAPHSELDATE2SLE").currentText(), last);
  click(w, "GRAPHSELSTARTPB");
  ASSERT_NE(w.chartWindow(), nullptr);
  double counted = 0;
  for (const chart::Entry& e : w.chartWindow()->data()) counted += e.value;
  // Both ends of the range count, which gives the three dated QSOs; the two without a date are in
  // no column.
  EXPECT_EQ(counted, 3);
}

}  // namespace
}  // namespace awards::statistics

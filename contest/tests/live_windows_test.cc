// The live score windows and the contest-number window through the test driver, on a log in the
// program folder: layouts built with "0" in every value field, counts and updates over the contest
// period, Refresh, closing, a log that cannot be read, and the number area's text, painting and
// resizing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "contest/contestnummer.h"
#include "contest/digeval.h"
#include "contest/fdeval.h"
#include "contest/layouts/digeval_vo.h"
#include "contest/tests/contest_window_fixture.h"
#include "contest/ukweval.h"
#include "contest/wpxeval.h"
#include "data/log_location.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/recording_canvas.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace contest::testing {
namespace {

// Opens the live score windows and the contest-number window from the shell's menu and compares
// what they show with figures worked out by hand. For the score windows a test fills a log table
// in the program folder, chooses a contest type in the global settings, updates the menu and picks
// the entry. It then appends further records, sends the window its update operation and often
// checks the result against a full recount. LiveRow describes one logged QSO, and the fixture
// writes such rows and puts the shared settings back afterwards. The contest-number window is fed
// a report directly instead.
struct LiveRow {
  // The defaults form a complete QSO, so a case names just the fields it depends on. The single
  // time is stored as both AZEIT and EZEIT.
  std::string date = "20260627", time = "14:30";
  int band = 20;
  std::string dxcc = "DL", cn = "EU", wpx = "DL1", locator = "JO31AB";
  int points = 100;
  std::string dig = "";
};

// The five live windows: the contest type, the menu event that opens the window, its class, the
// operation a saved QSO calls and the band the cases log on.
struct LiveCase {
  // Goes into DEF_CTPKT, after which UPDATECONTESTMENU must run before the event is chosen.
  const char* type;
  const char* event;
  const char* className;
  // Sent after records were appended. For DIGEVALVHF this is DIGREFRESH itself, whereas the other
  // windows have an operation of their own beside the refresh.
  const char* update;
  // 20 m for the short-wave windows and 2 m for the VHF ones. A QSO on the wrong kind of band
  // would not be counted by the band-based windows.
  int band;
};
// A further window needs a row here and a branch in countedQsos, which otherwise reports 0 for it.
constexpr LiveCase kLiveCases[] = {{"FD", "_FDCONTEST", "FDEVAL", "FDPUNKTE", 20},
                                   {"WPX", "_WPXCONTEST", "WPXEVAL", "WPXPUNKTE", 20},
                                   {"UKW", "_UKWCONTEST", "UKWEVAL", "UKWPUNKTE", 2},
                                   {"DIGSW", "_DIGCONTEST", "DIGEVAL", "DIGPUNKTE", 20},
                                   {"DIGVHF", "_DIGCONTESTVHF", "DIGEVALVHF", "DIGREFRESH", 2}};

// The QSOs a live window counted (on the cases' band where it counts by band).
std::uint32_t countedQsos(gui::Window* w) {
  // The casts find out which window was passed. A null pointer fails them all and ends in the 0 at
  // the bottom, as an unknown class does.
  if (auto* fd = dynamic_cast<FDEVAL*>(w)) return fd->totals().qsos;
  if (auto* wpx = dynamic_cast<WPXEVAL*>(w)) return wpx->totals().qsos;
  // Band index 0 is 2 m, the band on which the VHF cases log. The short-wave windows are asked for
  // their total over the bands instead.
  if (auto* ukw = dynamic_cast<UKWEVAL*>(w)) return ukw->bands()[0].qsos;
  if (auto* dig = dynamic_cast<DIGEVAL*>(w)) return dig->score().totals().qsos;
  if (auto* vhf = dynamic_cast<DIGEVALVHF*>(w)) return vhf->score().bands()[0].qsos;
  return 0;
}

// Gives each test an empty log VELMARW and a field-day contest without a period. Tests that need
// another type, period or log change the settings themselves.
class LiveWindowsTest : public ContestEvalTest {
 protected:
  void SetUp() override {
    ContestEvalTest::SetUp();
    // A full copy, taken before the first change, because d below refers to the global settings
    // directly.
    saved_ = settings::definitions();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CONTST = true;
    d.DEF_CTAUTO = true;
    d.DEF_CTPKT = "FD";
    d.DEF_DXCC = "DL   ";
    d.DEF_CONT = "EU";
    // Blank dates mean that no period applies, so a test counts the whole log unless it sets
    // bounds.
    d.DEF_HQ_SDATE = d.DEF_HQ_EDATE = xbase::Date();
    d.DEF_HQ_STIME = d.DEF_HQ_ETIME = "";
    data::setLogLocation(program_, "VELMARW");
    writeContestLog(program_ + "VELMARW.DBF", {});
    shell->UPDATECONTESTMENU();
  }
  void TearDown() override {
    // The base class tears down while the test's settings are still in force. Only then is the
    // copy written back, so that no contest type or period carries over into the next test.
    ContestEvalTest::TearDown();
    settings::definitions() = saved_;
  }

  // Writes through a shared work area of its own, which allows rows to be added while a score
  // window is open on the same log. A failed append leaves this function at once, with the
  // remaining rows unwritten.
  void append(const std::vector<LiveRow>& rows) {
    table::WorkArea log;
    log.use(program_ + "VELMARW.DBF", {}, {.shared = true});
    for (const LiveRow& r : rows) {
      ASSERT_TRUE(log.append());
      log.fieldPut("DATUM", xbase::Value(xbase::STOD(r.date)));
      // The date is given as YYYYMMDD text and stored as a date value, unlike the times, which
      // stay text.
      log.fieldPut("AZEIT", xbase::Value(r.time));
      log.fieldPut("EZEIT", xbase::Value(r.time));
      log.fieldPut("BAND", xbase::Value(double(r.band)));
      log.fieldPut("DXCC", xbase::Value(r.dxcc));
      log.fieldPut("CN", xbase::Value(r.cn));
      log.fieldPut("WPX", xbase::Value(r.wpx));
      log.fieldPut("LOCATOR", xbase::Value(r.locator));
      log.fieldPut("POINTS", xbase::Value(double(r.points)));
      log.fieldPut("DIG", xbase::Value(r.dig));
    }
    // Flushes the new records so that a window reading the table through another work area finds
    // them.
    log.commit();
  }
  template <class W>
  W* openFromMenu(const char* event, const char* className) {
    // An ASSERT cannot be used in a function that returns a value, so a failed menu choice is only
    // recorded here.
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol(event)));
    // Gives null when no child of that class is open or when it is not a W; callers therefore
    // assert the pointer before using it.
    return dynamic_cast<W*>(shell->GETCHILD(Symbol(className)));
  }
  // A missing control yields "?", which matches no expected figure, so the comparison fails
  // instead of following a null pointer.
  static std::string cell(const gui::FixedText* t) { return t ? t->caption() : "?"; }

 private:
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(LiveWindowsTest, EveryLayoutShowsZeroInItsValueFields) {
  // The counts follow from the grids. Field day and WPX have 6 bands with 3 cells plus 4 sums, 22;
  // VHF has 10 rows of 5, 50; DIG short wave has 5 bands with 3 cells plus 5 sums, 20; DIG VHF has
  // 2 bands of 7, 14. The number window has no such field.
  struct Case {
    const char* className;
    int valueFields;
  } cases[] = {{"FDEVAL_VO", 22},  {"WPXEVAL_VO", 22},    {"UKWEVAL_VO", 50},
               {"DIGEVAL_VO", 20}, {"DIGEVALVHF_VO", 14}, {"CONTESTNUMMER_VO", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // The layout class is created by its registered name with the shell as owner, so the captions
    // are those the layout itself sets.
    const xbase::Value made = xbase::createInstance(Symbol(c.className), {shell->value()});
    auto* w = made.objectAs<gui::DataWindow>();
    ASSERT_NE(w, nullptr);
    int zeros = 0;
    // Only fixed texts with exactly "0" are counted; labels, buttons and blank texts drop out.
    for (gui::Window* control : w->layout().controls())
      if (dynamic_cast<gui::FixedText*>(control) && control->caption() == "0") ++zeros;
    EXPECT_EQ(zeros, c.valueFields);
    w->destroy();
  }
}

TEST_F(LiveWindowsTest, VhfLayoutMakesItsControlsInIdOrder) {
  UKWEVAL_VO w(shell.get());
  std::vector<int> ids;
  // The ids are gathered in the order of the entries and compared as a sequence, so the right 70
  // ids in another order would fail.
  for (const gui::Layout::Entry& e : w.layout().entries()) ids.push_back(e.id);
  std::vector<int> expected;
  for (int id = 100; id <= 169; ++id) expected.push_back(id);
  EXPECT_EQ(ids, expected);
  // The id order alone does not show that the rows array points to the right controls, so one cell
  // near the start and one in the last row are checked by name.
  EXPECT_EQ(w.rows[1].qsos->nameSymbol(), Symbol("UKWQ125"));
  EXPECT_EQ(w.rows[9].max->nameSymbol(), Symbol("UKWMD1"));
}

// On 20 m two QSOs give 2 x 2 = 4 points and one multiplier. On 40 m DL gives 2 and W in North
// America 3, with two multipliers. That makes 9 points x 3 multipliers = 27; the QSO at 13:59 lies
// before the start and is left out.
TEST_F(LiveWindowsTest, FieldDayCountsTheLogAndAddsWhatIsAppended) {
  settings::definitions().DEF_HQ_SDATE = xbase::STOD("20260627");
  settings::definitions().DEF_HQ_STIME = "14:00";
  append({{.band = 20, .dxcc = "DL"},
          {.band = 20, .dxcc = "DL"},
          {.band = 40, .dxcc = "DL"},
          {.band = 40, .dxcc = "W", .cn = "NA"},
          {.time = "13:59", .band = 20, .dxcc = "F"}});
  {
    // A record marked as deleted counts like any other.
    table::WorkArea log;
    log.use(program_ + "VELMARW.DBF", {}, {.shared = true});
    // Record 4 is the 40 m QSO with W. If deleted records were skipped, 40 m would show 2 points
    // and one multiplier instead of 5 and 2.
    log.goTo(4);
    // In a table opened as shared a record has to be locked before it may be marked as deleted.
    ASSERT_TRUE(log.rlock());
    log.deleteRecord();
    log.commit();
  }
  FDEVAL* fd = openFromMenu<FDEVAL>("_FDCONTEST", "FDEVAL");
  ASSERT_NE(fd, nullptr);
  // The menu entry is disabled while its window is open and enabled again once it is closed, which
  // the end of the test checks.
  EXPECT_FALSE(shell->menu()->findId(shell->menu()->idOf(Symbol("_FDCONTEST")))->enabled());
  EXPECT_EQ(cell(fd->qsoCells[3]), "2");
  EXPECT_EQ(cell(fd->pointCells[2]), "5");
  EXPECT_EQ(cell(fd->multiplierCells[2]), "2");
  EXPECT_EQ(cell(fd->qsoSum), "4");
  EXPECT_EQ(cell(fd->pointSum), "9");
  EXPECT_EQ(cell(fd->multiplierSum), "3");
  EXPECT_EQ(cell(fd->total), "27");
  // Outside the period an update adds nothing; inside it adds as a Refresh would.
  append({{.time = "13:00", .band = 10, .dxcc = "I"}, {.band = 10, .dxcc = "I"}});
  xbase::send(*fd, Symbol("FDPUNKTE"));
  EXPECT_EQ(cell(fd->qsoCells[5]), "1");
  // The one 10 m QSO inside the period adds 2 points and one multiplier: 11 x 4 = 44.
  EXPECT_EQ(cell(fd->total), "44");
  // Copied by value, since the refresh recounts the window's bands and a reference would compare
  // them with themselves.
  const auto updated = fd->bands();
  xbase::send(*fd, Symbol("FDREFRESH"));
  EXPECT_EQ(fd->bands(), updated);
  EXPECT_TRUE(fd->refreshButton->isEnabled());
  EXPECT_TRUE(driver.close(*fd));
  EXPECT_TRUE(shell->menu()->findId(shell->menu()->idOf(Symbol("_FDCONTEST")))->enabled());
}

TEST_F(LiveWindowsTest, OnePeriodForAllThreeWindows) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_HQ_SDATE = xbase::STOD("20260627");
  d.DEF_HQ_STIME = "14:00";
  d.DEF_HQ_EDATE = xbase::STOD("20260628");
  d.DEF_HQ_ETIME = "16:00";
  // In: 14:00 on the first day, 16:00 on the last; out: 13:59 and 16:01. The same on 20 m, which
  // the short-wave windows count, and on 2 m, which the VHF window counts.
  for (int band : {20, 2})
    append({{.date = "20260627", .time = "13:59", .band = band, .wpx = "A1"},
            {.date = "20260627", .time = "14:00", .band = band, .wpx = "A2", .locator = "JO31AA"},
            {.date = "20260628", .time = "16:00", .band = band, .wpx = "A3", .locator = "JO32AA"},
            {.date = "20260628", .time = "16:01", .band = band, .wpx = "A4"}});
  // The two QSOs inside the period share the DXCC DL, so field day has one multiplier. They differ
  // in prefix, A2 and A3, and in square, JO31 and JO32, so WPX and VHF have two.
  struct Case {
    const char* type;
    const char* event;
    std::uint32_t multipliers;  // DXCCs, prefixes or squares
  } cases[] = {{"FD", "_FDCONTEST", 1}, {"WPX", "_WPXCONTEST", 2}, {"UKW", "_UKWCONTEST", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    d.DEF_CTPKT = c.type;
    shell->UPDATECONTESTMENU();
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol(c.event)));
    // If none of the windows is found these stay 0, and the checks below fail.
    std::uint32_t qsos = 0, multipliers = 0;
    // Exactly one contest type is active per pass. Each window is closed here before the next type
    // is set, so the search by class finds the current one.
    if (auto* fd = dynamic_cast<FDEVAL*>(shell->GETCHILD(Symbol("FDEVAL")))) {
      qsos = fd->totals().qsos;
      multipliers = fd->totals().multipliers;
      driver.close(*fd);
    } else if (auto* wpx = dynamic_cast<WPXEVAL*>(shell->GETCHILD(Symbol("WPXEVAL")))) {
      qsos = wpx->totals().qsos;
      multipliers = wpx->totals().multipliers;
      driver.close(*wpx);
    } else if (auto* ukw = dynamic_cast<UKWEVAL*>(shell->GETCHILD(Symbol("UKWEVAL")))) {
      qsos = ukw->bands()[0].qsos;
      multipliers = ukw->bands()[0].squares;
      driver.close(*ukw);
    }
    EXPECT_EQ(qsos, 2u);
    EXPECT_EQ(multipliers, c.multipliers);
  }
  // With neither date every QSO counts.
  d.DEF_HQ_SDATE = d.DEF_HQ_EDATE = xbase::Date();
  d.DEF_CTPKT = "WPX";
  shell->UPDATECONTESTMENU();
  auto* wpx = openFromMenu<WPXEVAL>("_WPXCONTEST", "WPXEVAL");
  ASSERT_NE(wpx, nullptr);
  // Four QSOs on 20 m; the four on 2 m are in the log too but do not count for WPX.
  EXPECT_EQ(wpx->totals().qsos, 4u);
  EXPECT_EQ(cell(wpx->multiplierSum), "4");
  EXPECT_EQ(cell(wpx->total), std::to_string(wpx->totals().points * 4));
}

// A contest from Saturday 31 May 14:00 to Sunday 1 June 14:00 UTC, the desktop in New York: the
// first and the last minute count, the minutes just outside do not, in every window, at opening
// and at each saved QSO.
TEST_F(LiveWindowsTest, APeriodOverMidnightAndAMonthEndInAnotherTimeZone) {
  const char* zone = std::getenv("TZ");
  // The text is copied because changing the variable may overwrite what getenv returned. The
  // pointer itself is kept only to tell an unset variable from an empty one when restoring.
  const std::string savedZone = zone ? zone : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_HQ_SDATE = xbase::STOD("20250531");
  d.DEF_HQ_STIME = "14:00";
  d.DEF_HQ_EDATE = xbase::STOD("20250601");
  d.DEF_HQ_ETIME = "14:00";
  // A2 to A5 lie inside the period. The QSO at 00:00 on 1 June counts although its time is before
  // 14:00, and the one at 10:00 on 2 June does not although its time is before the end, so date
  // and time must be compared together.
  auto rows = [](int band) {
    return std::vector<LiveRow>{
        {.date = "20250531", .time = "13:59", .band = band, .wpx = "A1", .dig = "11"},
        {.date = "20250531", .time = "14:00", .band = band, .wpx = "A2", .dig = "12"},
        {.date = "20250531", .time = "23:59", .band = band, .wpx = "A3", .dig = "13"},
        {.date = "20250601", .time = "00:00", .band = band, .wpx = "A4", .dig = "14"},
        {.date = "20250601", .time = "14:00", .band = band, .wpx = "A5", .dig = "15"},
        {.date = "20250601", .time = "14:01", .band = band, .wpx = "A6", .dig = "16"},
        {.date = "20250602", .time = "10:00", .band = band, .wpx = "A7", .dig = "17"}};
  };
  for (const LiveCase& c : kLiveCases) {
    SCOPED_TRACE(c.type);
    writeContestLog(program_ + "VELMARW.DBF", {});
    const std::vector<LiveRow> all = rows(c.band);
    // Two of these three count when the window opens, 14:00 and 23:59. The one at 13:59 must also
    // stay out after the later updates.
    append({all[0], all[1], all[2]});
    d.DEF_CTPKT = c.type;
    shell->UPDATECONTESTMENU();
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol(c.event)));
    gui::Window* w = shell->GETCHILD(Symbol(c.className));
    ASSERT_NE(w, nullptr);
    auto qsos = [&] { return countedQsos(w); };
    EXPECT_EQ(qsos(), 2u);
    // Saved one by one during and after the contest.
    for (std::size_t i = 3; i < all.size(); ++i) {
      append({all[i]});
      xbase::send(*w, Symbol(c.update));
    }
    // Of the four updates two add a QSO, those for 00:00 and 14:00 on 1 June; 14:01 and the next
    // day add none, hence 2 + 2 = 4.
    EXPECT_EQ(qsos(), 4u);
    // The prefixes and the DIG numbers 12 to 15 all differ, so their count equals that of the QSOs
    // inside. A window that let in a row from outside would show more.
    if (auto* wpx = dynamic_cast<WPXEVAL*>(w)) EXPECT_EQ(wpx->totals().multipliers, 4u);
    if (auto* dig = dynamic_cast<DIGEVAL*>(w)) EXPECT_EQ(dig->score().digs(), 4u);
    if (auto* vhf = dynamic_cast<DIGEVALVHF*>(w)) EXPECT_EQ(vhf->score().bands()[0].digs, 4u);
    EXPECT_TRUE(driver.close(*w));
  }
  if (zone)
    setenv("TZ", savedZone.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// The operator chooses another log while a window is open: the next saved QSO shows the figures
// of the log chosen then, as a Refresh would, not the old log's counts with the new QSO left out.
TEST_F(LiveWindowsTest, AnUpdateFollowsAnotherLogChosenMeanwhile) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  for (const LiveCase& c : kLiveCases) {
    SCOPED_TRACE(c.type);
    data::setLogLocation(program_, "VELMARW");
    writeContestLog(program_ + "VELMARW.DBF", {});
    append({{.band = c.band, .wpx = "A1"},
            {.band = c.band, .wpx = "A2"},
            {.band = c.band, .wpx = "A3"}});
    d.DEF_CTPKT = c.type;
    shell->UPDATECONTESTMENU();
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol(c.event)));
    gui::Window* w = shell->GETCHILD(Symbol(c.className));
    ASSERT_NE(w, nullptr);
    auto qsos = [&] { return countedQsos(w); };
    EXPECT_EQ(qsos(), 3u);
    // Another log of one QSO, and a QSO saved into it.
    writeContestLog(program_ + "CONTEST.DBF", {});
    data::setLogLocation(program_, "CONTEST");
    table::WorkArea other;
    other.use(program_ + "CONTEST.DBF", {}, {.shared = true});
    // The first record stands for the log as it was, the second for the QSO just saved. The other
    // log is shorter than the first, so a window reading on from its old position after record 3
    // would find nothing.
    for (int n = 0; n < 2; ++n) {
      ASSERT_TRUE(other.append());
      other.fieldPut("DATUM", xbase::Value(xbase::STOD("20260627")));
      other.fieldPut("AZEIT", xbase::Value("15:00"));
      other.fieldPut("BAND", xbase::Value(double(c.band)));
      other.fieldPut("DXCC", xbase::Value("F"));
      other.fieldPut("CN", xbase::Value("EU"));
      // Needed for the VHF window, which leaves out a QSO without a locator.
      other.fieldPut("LOCATOR", xbase::Value("JN18AA"));
      other.commit();
    }
    other.close();
    xbase::send(*w, Symbol(c.update));
    // Both records of the new log and none of the three from before.
    EXPECT_EQ(qsos(), 2u);
    // And back to the first log, where one more QSO is saved.
    data::setLogLocation(program_, "VELMARW");
    append({{.band = c.band, .wpx = "A4"}});
    xbase::send(*w, Symbol(c.update));
    // Back in the first log, its three QSOs and the new one are counted, with nothing left from
    // the other log.
    EXPECT_EQ(qsos(), 4u);
    EXPECT_TRUE(driver.close(*w));
  }
}

// On 2 m the points 100, 200 and 250 add up to 550, and 550 / 3 is cut to 183. JO31AB and JO31XY
// share the square JO31, which with JN48 makes two. The QSO without a locator and the one on 6 m,
// both with 999 points, would show at once in the largest value.
TEST_F(LiveWindowsTest, VhfWindowCountsSquaresAndDistancesPerBand) {
  settings::definitions().DEF_CTPKT = "UKW";
  shell->UPDATECONTESTMENU();
  append({{.band = 2, .locator = "JO31AB", .points = 100},
          {.band = 2, .locator = "JO31XY", .points = 200},
          {.band = 2, .locator = "JN48AA", .points = 250},
          {.band = 70, .locator = "JO31AB", .points = 40},
          {.band = 2, .locator = "", .points = 999},
          {.band = 6, .locator = "JO31AB", .points = 999}});
  UKWEVAL* ukw = openFromMenu<UKWEVAL>("_UKWCONTEST", "UKWEVAL");
  ASSERT_NE(ukw, nullptr);
  const auto& row2 = ukw->rows[0];
  EXPECT_EQ(cell(row2.qsos) + " " + cell(row2.max) + " " + cell(row2.average) + " " +
                cell(row2.squares) + " " + cell(row2.sum),
            "3 250 183 2 550");
  EXPECT_EQ(cell(ukw->rows[2].squares), "1");
  append({{.band = 70, .locator = "JO31CD", .points = 60}});
  xbase::send(*ukw, Symbol("UKWPUNKTE"));
  EXPECT_EQ(cell(ukw->rows[2].qsos) + " " + cell(ukw->rows[2].squares), "2 1");
  // The added QSO lies in the same square JO31, so the squares stay at 1 while the average becomes
  // (40 + 60) / 2 = 50.
  EXPECT_EQ(cell(ukw->rows[2].average), "50");
}

// The short-wave DIG window's cells: QSOs, points and entities of 80, 40, 20, 15 and 10 m, then
// the three sums, the DIG numbers and the score.
std::string digCells(const DIGEVAL& w) {
  std::string text;
  // The three groups are walked in the order of the expected strings. Each cell is followed by a
  // blank, so those strings end with one too.
  for (const auto* cells : {&w.FDQ, &w.FDP, &w.FDD}) {
    for (const gui::FixedText* c : *cells) text += (c ? c->caption() : "?") + " ";
    text += "| ";
  }
  for (const gui::FixedText* c : {w.FDQSUM, w.FDPSUM, w.FDDSUM, w.DIGTOTAL, w.FDDTOTAL})
    text += (c ? c->caption() : "?") + " ";
  return text;
}

TEST_F(LiveWindowsTest, DigShortwaveWindowScoresThePeriodsQsos) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CTPKT = "DIGSW";
  d.DEF_HQ_SDATE = xbase::STOD("20260627");
  d.DEF_HQ_STIME = "14:00";
  shell->UPDATECONTESTMENU();
  // The score is points times the sum of entities and DIG numbers. Two QSOs with number 1234 bring
  // 10 points each, one entity and one number: 20 x (1 + 1) = 40. Without a DIG number a QSO
  // brings 1 point here, and with neither entity nor number the score is 0.
  struct Case {
    const char* what;
    std::vector<LiveRow> rows;
    const char* cells;
  } cases[] = {
      {"no QSO in the period",
       {{.time = "13:59", .dig = "12"}},
       "0 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 | 0 0 0 0 0 "},
      {"one DIG number twice, stored with other blanks",
       {{.band = 20, .dig = "1234"}, {.band = 20, .dig = " 1234 "}},
       "0 0 2 0 0 | 0 0 20 0 0 | 0 0 1 0 0 | 2 20 1 1 40 "},
      {"one entity on 20 and 40 m",
       {{.band = 20}, {.band = 40}},
       "0 1 1 0 0 | 0 1 1 0 0 | 0 1 1 0 0 | 2 2 2 0 4 "},
      {"a blank DXCC: QSO and points, no entity, no score",
       {{.band = 80, .dxcc = ""}},
       "1 0 0 0 0 | 1 0 0 0 0 | 0 0 0 0 0 | 1 1 0 0 0 "},
      {"a DIG number on 160 m counts nowhere",
       {{.band = 160, .dig = "77"}, {.band = 10, .dxcc = ""}},
       "0 0 0 0 1 | 0 0 0 0 1 | 0 0 0 0 0 | 1 1 0 0 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeContestLog(program_ + "VELMARW.DBF", {});
    append(c.rows);
    auto* w = openFromMenu<DIGEVAL>("_DIGCONTEST", "DIGEVAL");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(shell->menu()->findId(shell->menu()->idOf(Symbol("_DIGCONTEST")))->enabled());
    EXPECT_EQ(digCells(*w), c.cells);
    // The same QSOs appended once more while it is open: the update adds what a Refresh counts.
    append(c.rows);
    xbase::send(*w, Symbol("DIGPUNKTE"));
    // The text after the incremental update is kept, as the refresh that follows rewrites the same
    // cells.
    const std::string updated = digCells(*w);
    xbase::send(*w, Symbol("DIGREFRESH"));
    EXPECT_EQ(digCells(*w), updated);
    EXPECT_TRUE(w->refreshButton->isEnabled());
    EXPECT_TRUE(driver.close(*w));
    EXPECT_TRUE(shell->menu()->findId(shell->menu()->idOf(Symbol("_DIGCONTEST")))->enabled());
  }
}

// The VHF DIG window's cells of one band: QSOs, largest, average, points, squares, DIG numbers,
// total.
std::string digVhfCells(const DIGEVALVHF& w, bool twoMetres) {
  std::string text;
  // Both branches build a temporary vector, which the loop keeps alive until it ends. The cells
  // are listed in the order of the expected strings, so a change of order here has to be made
  // there as well.
  for (const gui::FixedText* c :
       twoMetres
           ? std::vector<const gui::FixedText*>{w.SUMQ2, w.MAXDIST2, w.AVGDIST2, w.SUMPKT2,
                                                w.SUMSQR2, w.SUMDIG2, w.TOTALSUM2}
           : std::vector<const gui::FixedText*>{w.SUMQ70, w.MAXDIST70, w.AVGDIST70, w.SUMPKT70,
                                                w.SUMSQR70, w.SUMDIG70, w.TOTALSUM70})
    text += (c ? c->caption() : "?") + " ";
  return text;
}

TEST_F(LiveWindowsTest, DigVhfWindowScoresEachBand) {
  settings::definitions().DEF_CTPKT = "DIGVHF";
  shell->UPDATECONTESTMENU();
  // The total is points times different DIG numbers: 100 + 300 = 400 with one number gives 400,
  // and 50 points without a number give 0. Numbers and squares count per band, so the same ones
  // score on 2 m and again on 70 cm. Unlike the VHF contest window, this one counts a QSO without
  // a locator, only without a square.
  struct Case {
    const char* what;
    std::vector<LiveRow> rows;
    const char* twoMetres;
    const char* seventyCm;
  } cases[] = {
      {"an empty log", {}, "0 0 0 0 0 0 0 ", "0 0 0 0 0 0 0 "},
      {"100 and 300 points in one square, one DIG number",
       {{.band = 2, .locator = "JO31AB", .points = 100, .dig = "12"},
        {.band = 2, .locator = "JO31XY", .points = 300}},
       "2 300 200 400 1 1 400 ",
       "0 0 0 0 0 0 0 "},
      {"one square and one DIG number on both bands",
       {{.band = 2, .points = 10, .dig = "12"}, {.band = 70, .points = 30, .dig = "12"}},
       "1 10 10 10 1 1 10 ",
       "1 30 30 30 1 1 30 "},
      {"points without DIG numbers",
       {{.band = 70, .points = 50}},
       "0 0 0 0 0 0 0 ",
       "1 50 50 50 1 0 0 "},
      {"no locator: no square, the rest counts",
       {{.band = 2, .locator = "", .points = 70, .dig = "9"}, {.band = 23, .dig = "8"}},
       "1 70 70 70 0 1 70 ",
       "0 0 0 0 0 0 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeContestLog(program_ + "VELMARW.DBF", {});
    append(c.rows);
    auto* w = openFromMenu<DIGEVALVHF>("_DIGCONTESTVHF", "DIGEVALVHF");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(shell->menu()->findId(shell->menu()->idOf(Symbol("_DIGCONTESTVHF")))->enabled());
    EXPECT_EQ(digVhfCells(*w, true), c.twoMetres);
    EXPECT_EQ(digVhfCells(*w, false), c.seventyCm);
    // DIGREFRESH, as the entry window calls it, adds the appended records; the button counts
    // from the first record and gives the same.
    append(c.rows);
    xbase::send(*w, Symbol("DIGREFRESH"));
    const std::string updated = digVhfCells(*w, true) + digVhfCells(*w, false);
    w->refreshButton->click();
    EXPECT_EQ(digVhfCells(*w, true) + digVhfCells(*w, false), updated);
    EXPECT_TRUE(w->refreshButton->isEnabled());
    EXPECT_TRUE(driver.close(*w));
    EXPECT_TRUE(shell->menu()->findId(shell->menu()->idOf(Symbol("_DIGCONTESTVHF")))->enabled());
  }
}

TEST_F(LiveWindowsTest, ALogThatCannotBeReadIsToldOnce) {
  data::setLogLocation(program_, "MISSING");
  // The expected box is registered before the menu choice, since the window reads the log while it
  // opens.
  driver.expectMessageBox(gui::test::BoxMatch{"IARU Fieldday", "The log cannot be read"});
  FDEVAL* fd = openFromMenu<FDEVAL>("_FDCONTEST", "FDEVAL");
  // The failure does not keep the window from opening; it stays with 0 in its total.
  ASSERT_NE(fd, nullptr);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(cell(fd->total), "0");
}

TEST_F(LiveWindowsTest, ContestNumberByReportAndMode) {
  // The digits shown are the trimmed report without its first three characters for CW or its first
  // two for SSB. So 59001 gives 001 in SSB but 01 in CW, and 59 leaves nothing. Without a mode
  // nothing is drawn.
  struct Case {
    const char* report;
    const char* mode;  // "" for none chosen
    const char* shown;
  } cases[] = {
      {"599001", "", ""},       {"599001", "CW", "001"},   {"59001", "SSB", "001"},
      {"59001", "CW", "01"},    {"599001", "SSB", "9001"}, {"5991000", "CW", "1000"},
      {"599002 ", "CW", "002"}, {"59", "CW", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + c.mode);
    auto* w = openFromMenu<CONTESTNUMMER>("_CONTESTNUMMER", "CONTESTNUMMER");
    ASSERT_NE(w, nullptr);
    // Without a QSO entry window the number stays blank.
    EXPECT_EQ(w->NUMBERTEXT->text(), "");
    EXPECT_FALSE(w->refreshButton->isEnabled());
    xbase::send(*w, Symbol("CONTESTNBR"), {xbase::Value(c.report)});
    if (std::string(c.mode) == "CW") w->CWRB->click();
    if (std::string(c.mode) == "SSB") w->SSBRB->click();
    // The button becomes usable with the choice of a mode, so it must still be disabled in the
    // case with an empty mode.
    EXPECT_EQ(w->refreshButton->isEnabled(), *c.mode != 0);
    // The shortened number exists only in the painting, so the control is painted onto a recording
    // canvas and the drawn text is read from there.
    gui::RecordingCanvas canvas(w->NUMBERTEXT->size());
    w->NUMBERTEXT->paintTo(canvas);
    const auto texts = canvas.opsOf(gui::OpKind::kDrawText);
    EXPECT_EQ(texts.empty() ? "" : texts.front()->text, c.shown);
    xbase::send(*w, Symbol("REFRESHPB"));
    // The control's text keeps the whole trimmed report, also after a refresh, although fewer
    // digits are drawn.
    EXPECT_EQ(w->NUMBERTEXT->text(), xbase::ALLTRIM(c.report));
    w->destroy();
  }
}

TEST_F(LiveWindowsTest, ContestNumberGrowsButNeverShrinks) {
  auto* w = openFromMenu<CONTESTNUMMER>("_CONTESTNUMMER", "CONTESTNUMMER");
  ASSERT_NE(w, nullptr);
  // Report and mode are both set before measuring: without them no text is drawn, and digitHeight
  // would take the front of an empty list.
  w->CONTESTNBR("599001");
  w->CWRB->click();
  const gui::Size first = w->size();
  const gui::Rect button = w->refreshButton->rect(), group = w->MODERBG->rect();
  auto digitHeight = [&] {
    gui::RecordingCanvas canvas(w->NUMBERTEXT->size());
    w->NUMBERTEXT->paintTo(canvas);
    return canvas.opsOf(gui::OpKind::kDrawText).front()->font.heightPx();
  };
  const int small = digitHeight();
  // The digits are as tall as the control, so they grow when the window does.
  EXPECT_EQ(small, w->NUMBERTEXT->size().height);
  w->setSize({first.width + 100, first.height + 80});
  EXPECT_GT(digitHeight(), small);
  // The button moves down by the full 80 that the window gained, while the mode group keeps its
  // place and size.
  EXPECT_EQ(w->refreshButton->rect().top, button.top + 80);
  EXPECT_EQ(w->MODERBG->rect(), group);
  // Asking for less than the opening size in both directions gives exactly that size again, so the
  // limit is the size at opening and not the largest one reached.
  w->setSize({first.width - 50, first.height - 50});
  EXPECT_EQ(w->size(), first);
}

}  // namespace
}  // namespace contest::testing

// Refresh runs through the window: the refusals before a run, the corrections every run makes,
// the wrong-frequency count, Cancel and close during a run, and the entity resolution with its
// two questions.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "data/log_index.h"
#include "framework/global_store.h"
#include "maintenance/refresh_choosers.h"
#include "maintenance/tests/refresh_fixture.h"
#include "platform/gui/error_box.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/table/order_create.h"
#include "platform/xbase/error_handler.h"
#include "radio/messages.h"

namespace maintenance {
namespace {

using testing::RefreshTest;
using testing::Row;
using xbase::Symbol;
using xbase::Value;

std::string trimmed(const std::string& s) {
  return xbase::TRIM(s);
}

TEST_F(RefreshTest, NamesThatCannotBeRefreshedAreRefusedAndChangeNothing) {
  writeLog("VELMAR.DBF", {});
  testing::writeRows(program + "NOTALOG.DBF", data::rigAntFileDefinition(), {});
  REFRESHLOGFILE& w = open();
  const struct {
    std::string typed;
    std::string text;
  } cases[] = {
      {"  ", lang::text(2332)},
      {program + "velmar", radio::ERR_MSG(1726)},
      {program + "VELMAR.DBF", radio::ERR_MSG(1726)},
      {"ROUNDQSO", radio::ERR_MSG(1726)},
      {"RUNDQSO.dbf", radio::ERR_MSG(1726)},
      {"VEL_SRCH", radio::ERR_MSG(1726)},
      {program + "MISSING", "Logfile " + program + "MISSING.dbf not found."},
      {program + "NOTALOG", radio::ERR_MSG(1728)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    driver.expectMessageBox({"", c.text});
    start(w, c.typed);
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.control("LOGFILESLE")->caption(), c.typed);
  }
}

TEST_F(RefreshTest, EveryRunCorrectsTimesReportsAndDigAndLeavesTheQsoCountAlone) {
  const std::string file =
      writeLog("MYLOG.dbf", {{{"AZEIT", "14:05"}, {"EZEIT", ""}, {"ERPT", " 59"}, {"DIG", "123"}},
                             {{"AZEIT", "14:05"}, {"EZEIT", "14:10"}, {"GRPT", "  57"}}});
  framework::SETGLOBAL(Symbol("GIQSOS"), Value(7.0));
  REFRESHLOGFILE& w = open();
  expectSummary();
  start(w, program + "MYLOG");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w.control("LOGFILESLE")->caption(), program + "MYLOG.dbf");
  EXPECT_EQ(stored(file, 1, "EZEIT"), "14:05");
  EXPECT_EQ(stored(file, 1, "ERPT"), "59     ");
  EXPECT_EQ(stored(file, 1, "DIG"), "   123");
  EXPECT_EQ(stored(file, 2, "EZEIT"), "14:10");
  EXPECT_EQ(stored(file, 2, "GRPT"), "57     ");
  EXPECT_EQ(stored(file, 2, "DIG"), "      ");
  EXPECT_EQ(w.control("QSONR")->caption(), "");
  EXPECT_EQ(w.control("QSONRMAX")->caption(), "");
  EXPECT_FALSE(w.running());
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 7.0);
  framework::AXITGLOBAL();

  // Another extension is replaced; the active log is refreshed after a notice.
  writeLog("ACTIVE.dbf", {{{"AZEIT", "09:00"}}});
  driver.expectMessageBox({lang::text(2333), lang::text(2334)});
  expectSummary();
  start(w, program + "ACTIVE");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(program + "ACTIVE.dbf", 1, "EZEIT"), "09:00");
}

TEST_F(RefreshTest, AnotherExtensionIsTestedAsATable) {
  writeLog("x.dbf", {});
  REFRESHLOGFILE& w = open();
  expectSummary();
  start(w, program + "x.txt");
  EXPECT_EQ(w.control("LOGFILESLE")->caption(), program + "x.dbf");
}

TEST_F(RefreshTest, LetterCaseFollowsTheBoxesAndTheFieldList) {
  const Row qso = {{"OP_NAME", "JOHN SMITH"}, {"BEM", "QSL VIA BURO"}, {"LOCATOR", "jo31ab"}};
  const std::string file = writeLog("CASE.DBF", {qso});
  REFRESHLOGFILE& w = open();
  auto* fields = dynamic_cast<gui::ListBox*>(w.control("FIELDSLB"));
  fields->selectItem(0);
  fields->selectItem(2);
  driver.run([&] { w.button("QSODATALOWERCB")->click(); });
  expectSummary();
  start(w, file);
  EXPECT_EQ(trimmed(stored(file, 1, "OP_NAME")), "John smith");
  EXPECT_EQ(trimmed(stored(file, 1, "BEM")), "qsl via buro");
  EXPECT_EQ(trimmed(stored(file, 1, "LOCATOR")), "jo31ab");
  driver.run([&] { w.button("QSODATAUPPERCB")->click(); });
  fields->clearSelection();
  expectSummary();
  start(w, file);
  EXPECT_EQ(trimmed(stored(file, 1, "LOCATOR")), "JO31AB");
  EXPECT_EQ(trimmed(stored(file, 1, "OP_NAME")), "John smith");
}

TEST_F(RefreshTest, WrongFrequenciesAreAskedForAndCounted) {
  const Row wrong = {{"FREQ", "99.9"}, {"BAND", 20}, {"MODE", "CW"}};
  const std::string file = writeLog("QRG.DBF", {wrong, wrong, {{"FREQ", "7.010"}}, wrong, wrong});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("BANDCB")->click(); });
  std::string mode;
  const auto answer = [&](const char* frequency) {
    driver.expectDialog(Symbol("REFRESHLOGQRG"), [&, frequency](gui::DialogWindow& d) {
      auto& q = static_cast<REFRESHLOGQRG&>(d);
      mode = q.control("MODEFT")->caption();
      EXPECT_EQ(trimmed(q.NEWQRG()), "99.9");
      q.setNEWQRG(frequency);
      q.OKPB();
    });
  };
  answer("99.9");
  answer("");
  answer("14.2");
  answer("abc");
  driver.expectMessageBox({"", lang::text(2335) + "\r\n\r\n3" + lang::text(2336)});
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(mode, "CW      ");
  EXPECT_EQ(stored(file, 3, "BAND"), "40");
  EXPECT_EQ(trimmed(stored(file, 4, "FREQ")), "14.2");
  EXPECT_EQ(stored(file, 4, "BAND"), "20");
  EXPECT_EQ(trimmed(stored(file, 5, "FREQ")), "99.9");

  // None wrong: the completion text alone.
  driver.run([&] {});
  const std::string right = writeLog("RIGHT.DBF", {{{"FREQ", "7.010"}}});
  driver.expectMessageBox({"", lang::text(2335)});
  start(w, right);
  EXPECT_EQ(driver.messageBoxes().back().text(), lang::text(2335));
}

// A German operator answers the frequency question as the entry window takes a frequency, with
// the decimal comma: the log gets the point every reader of FREQ expects, and the band.
TEST_F(RefreshTest, AFrequencyAnsweredWithTheDecimalCommaIsStoredWithThePoint) {
  const struct {
    const char* stored;
    const char* typed;  // nullptr: OK on the frequency as shown
    const char* freq;
    const char* band;
  } cases[] = {
      {"3,525", nullptr, "3.525", "80"},  // imported with the comma: 3 MHz lies in no band
      {"14025", "14,025", "14.025", "20"},
      {"1,840", "1,84", "1.84", "160"},
  };
  std::vector<Row> rows;
  for (const auto& c : cases) rows.push_back({{"FREQ", c.stored}, {"BAND", 0}, {"MODE", "CW"}});
  const std::string file = writeLog("COMMA.DBF", rows);
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("BANDCB")->click(); });
  for (const auto& c : cases)
    driver.expectDialog(Symbol("REFRESHLOGQRG"), [&c](gui::DialogWindow& d) {
      auto& q = static_cast<REFRESHLOGQRG&>(d);
      if (c.typed) q.setNEWQRG(c.typed);
      q.OKPB();
    });
  expectSummary();
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(driver.messageBoxes().back().text(), lang::text(2335));  // none counted wrong
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].stored);
    EXPECT_EQ(trimmed(stored(file, std::uint32_t(i + 1), "FREQ")), cases[i].freq);
    EXPECT_EQ(stored(file, std::uint32_t(i + 1), "BAND"), cases[i].band);
  }
}

TEST_F(RefreshTest, EquipmentFollowsTheFrequencyStoredBeforeTheBandStep) {
  for (const auto& [file, definition] : {std::pair{"station.dbf", &data::rigFileDefinition()},
                                         std::pair{"ant.dbf", &data::rigAntFileDefinition()},
                                         std::pair{"tx.dbf", &data::rigTxFileDefinition()}})
    testing::writeRows(program + file, *definition,
                       {{{"ID", "LOW"}, {"LOW_QRG", "1.8"}, {"HIGH_QRG", "7.2"}},
                        {{"ID", "HF"}, {"LOW_QRG", "7"}, {"HIGH_QRG", "30"}}});
  const std::string file = writeLog("RIG.DBF", {{{"BAND", 20}}, {{"FREQ", "7.1"}}});
  REFRESHLOGFILE& w = open();
  for (const char* box : {"RIGCB", "ANTTXCB", "BANDCB"})
    driver.run([&] { w.button(box)->click(); });
  expectSummary();
  start(w, file);
  EXPECT_EQ(trimmed(stored(file, 1, "FREQ")), "14.000");
  for (const char* field : {"RIG", "ANT", "TX"}) {
    EXPECT_EQ(stored(file, 1, field), "A   ") << field;
    EXPECT_EQ(stored(file, 2, field), "LOW ") << field;  // the first that covers it
  }
  expectSummary();
  start(w, file);
  for (const char* field : {"RIG", "ANT", "TX"}) EXPECT_EQ(stored(file, 1, field), "HF  ");
}

TEST_F(RefreshTest, CancelStopsAfterTheRecordAndStartBeginsAnew) {
  const Row blankEnd = {{"AZEIT", "10:00"}, {"FREQ", "99"}};
  const std::string file = writeLog("STOP.DBF", {{{"AZEIT", "10:00"}}, blankEnd, blankEnd});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("BANDCB")->click(); });
  driver.expectDialog(Symbol("REFRESHLOGQRG"), [&](gui::DialogWindow& d) {
    EXPECT_TRUE(w.running());
    EXPECT_FALSE(w.button("STARTPB")->isEnabled());
    static_cast<REFRESHLOGQRG&>(d).CANCELPB();
  });
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w.alive());
  EXPECT_FALSE(w.running());
  EXPECT_EQ(w.wrongFrequencies(), 1);
  EXPECT_EQ(w.control("QSONR")->caption(), "2");
  EXPECT_EQ(w.control("QSONRMAX")->caption(), "3");
  EXPECT_TRUE(w.button("STARTPB")->isEnabled());
  EXPECT_FALSE(w.button("CANCELPB")->isEnabled());
  // The record being worked on was finished; the next one was not touched.
  EXPECT_EQ(stored(file, 2, "EZEIT"), "10:00");
  EXPECT_EQ(stored(file, 3, "EZEIT"), "     ");

  // Start begins anew from the first record. The window's Cancel, pressed while the question
  // waits, is seen before the next record, which is the last one done.
  const Row plain = {{"AZEIT", "10:00"}};
  const std::string again = writeLog("AGAIN.DBF", {plain, blankEnd, plain, plain});
  driver.expectDialog(Symbol("REFRESHLOGQRG"), [&](gui::DialogWindow& d) {
    EXPECT_EQ(w.control("QSONR")->caption(), "2");
    gui::postMessage(*w.button("CANCELPB"), gui::BM_CLICK);
    static_cast<REFRESHLOGQRG&>(d).OKPB();
  });
  start(w, again);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(again, 1, "EZEIT"), "10:00");
  EXPECT_EQ(stored(again, 3, "EZEIT"), "10:00");
  EXPECT_EQ(stored(again, 4, "EZEIT"), "     ");
  EXPECT_TRUE(w.alive());
  EXPECT_FALSE(w.running());
}

TEST_F(RefreshTest, ClosingDuringARunStopsAfterTheRecordAndClosesWithoutSummary) {
  const Row wrong = {{"AZEIT", "10:00"}, {"FREQ", "99"}};
  const Row plain = {{"AZEIT", "10:00"}};
  const std::string file = writeLog("CLOSE.DBF", {wrong, plain, plain});
  REFRESHLOGFILE& w = open();
  const auto keep = w.shared_from_this();
  driver.run([&] { w.button("BANDCB")->click(); });
  driver.expectDialog(Symbol("REFRESHLOGQRG"), [&](gui::DialogWindow& d) {
    gui::postMessage(w, gui::WM_CLOSE);
    static_cast<REFRESHLOGQRG&>(d).OKPB();
  });
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(w.alive());
  EXPECT_EQ(stored(file, 2, "EZEIT"), "10:00");
  EXPECT_EQ(stored(file, 3, "EZEIT"), "     ");
}

// A step that fails with a run-time error (a table that cannot be written, a library that
// breaks) ends the run: the error box tells it, the log is let go, and Start works again.
TEST_F(RefreshTest, ARunEndedByAnErrorLetsTheLogGoAndCanStartAgain) {
  const Row wrong = {{"AZEIT", "10:00"}, {"FREQ", "99"}};
  const std::string file = writeLog("FAIL.DBF", {wrong, {{"AZEIT", "11:00"}}});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("BANDCB")->click(); });
  w.control("LOGFILESLE")->setCaption(file);
  driver.expectDialog(Symbol("REFRESHLOGQRG"), [](gui::DialogWindow&) {
    xbase::raiseError(xbase::Error{.kind = xbase::ErrorKind::kWriteFailed,
                                   .description = "no space left on the disk"});
  });
  driver.expectMessageBox({gui::kErrorBoxTitle, "no space left on the disk"});
  // As the screen calls a click: a run-time error ends at the event, in the error box.
  driver.run([&] { xbase::callAtBoundary([&] { box(w, "STARTPB").click(); }); });
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(w.running());
  EXPECT_EQ(w.log(), nullptr);
  EXPECT_TRUE(w.button("STARTPB")->isEnabled());
  EXPECT_FALSE(w.button("CANCELPB")->isEnabled());
  {
    table::WorkArea alone;  // nothing holds the log any more
    xbase::Error error;
    EXPECT_TRUE(alone.tryUse(file, "", table::OpenOptions{false, false}, &error));
  }
  // Not the first record's end time written after the error, nor anything of the next record.
  EXPECT_EQ(stored(file, 2, "EZEIT"), "     ");

  driver.expectDialog(Symbol("REFRESHLOGQRG"),
                      [](gui::DialogWindow& d) { static_cast<REFRESHLOGQRG&>(d).OKPB(); });
  expectSummary();
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(file, 1, "EZEIT"), "10:00");
  EXPECT_EQ(stored(file, 2, "EZEIT"), "11:00");
}

TEST_F(RefreshTest, AnEmptyLogShowsTotalZeroAndTheSummary) {
  const std::string file = writeLog("EMPTY.DBF", {});
  REFRESHLOGFILE& w = open();
  driver.expectMessageBox({"", lang::text(2335)});
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(RefreshTest, RecordsHeldElsewhereAreSkippedAndCounted) {
  const std::string file = writeLog("HELD.DBF", {{{"ERPT", " 59"}}, {{"ERPT", " 59"}}});
  table::WorkArea other;
  other.use(file, "", table::OpenOptions{true, false});
  ASSERT_TRUE(other.rlock(2));
  REFRESHLOGFILE& w = open();
  driver.expectMessageBox({"", "\r\n\r\n1" + lang::text(3975)});
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  other.unlock();
  EXPECT_EQ(stored(file, 1, "ERPT"), "59     ");
  EXPECT_EQ(stored(file, 2, "ERPT"), " 59    ");
}

// --- Entity resolution ---

Row qso(const char* call, const char* suffix = "", xbase::Date date = testing::day(2020, 5, 1),
        const char* prefix = "") {
  return {{"CALLSIGN", call},   {"SUFFIX", suffix}, {"PREFIX", prefix}, {"DATUM", date},
          {"DXCC", "XX"},       {"ZONE", "99"},     {"WAE", "XX"},      {"WPX", "XXXXX"},
          {"ORT", "Somewhere"}, {"BEM", "note"}};
}

TEST_F(RefreshTest, TheCountryValidOnTheDateIsWrittenAsTicked) {
  const std::string file =
      writeLog("DX.DBF", {qso("DL1ABC"), qso("W1AW", "4"), qso("SV1ABC", "A"),
                          qso("UA3ABC", "", testing::day(1990, 1, 1)), qso("UA3ABC"),
                          qso("Y21AB", "", testing::day(1989, 1, 1)), qso("Y21AB"),
                          qso("Y21AB", "", {}), qso("ZZ1AA"), qso("QQ1AA")});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("DXCCCB")->click(); });
  driver.run([&] { w.button("ZONECB")->click(); });
  expectSummary();
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  const struct {
    const char* dxcc;
    const char* wae;
    const char* wpx;
  } expected[] = {
      {"DL   ", "DL", "DL1  "}, {"K    ", "  ", "W4   "}, {"SV/A ", "SY", "     "},
      {"U    ", "U ", "UA3  "}, {"UA   ", "UA", "UA3  "}, {"Y2   ", "Y2", "Y21  "},
      {"DL   ", "DL", "Y21  "}, {"Y2   ", "Y2", "Y21  "}, {"XX   ", "XX", "ZZ1  "},
      {"XX   ", "XX", "QQ1  "},
  };
  for (std::uint32_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(stored(file, i + 1, "DXCC"), expected[i].dxcc);
    EXPECT_EQ(trimmed(stored(file, i + 1, "WAE")), trimmed(expected[i].wae));
    EXPECT_EQ(stored(file, i + 1, "WPX"), expected[i].wpx);
    EXPECT_EQ(stored(file, i + 1, "ZONE"), "99");  // ZONECB unticked
  }
}

// A callsign with an entity of its own takes it from the special-callsign table, as the entry
// window gives it, instead of the country its prefix names.
TEST_F(RefreshTest, ACallOfTheSpecialCallsignTableKeepsItsOwnEntity) {
  testing::writeReference(program, data::lasLayout(),
                          {{{"CALLSIGN", "DL0GVN"}, {"DXCC", "CE9"}, {"ZN", "38"}, {"CN", "AN"}},
                           {{"CALLSIGN", "W1AW/4"}, {"DXCC", "KG4"}, {"ZN", "08"}}});
  const std::string file =
      writeLog("SPECIAL.DBF", {qso("DL0GVN"), qso("DL0ABC"), qso("W1AW", "4"), qso("W1AW", "5")});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("DXCCCB")->click(); });
  expectSummary();
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  const struct {
    const char* dxcc;
    const char* zone;
    const char* wae;
    const char* wpx;
  } expected[] = {{"CE9  ", "38", "", "DL0  "},
                  {"DL   ", "14", "DL", "DL0  "},
                  {"KG4  ", "08", "", "W4   "},
                  {"K    ", "05", "", "W5   "}};
  for (std::uint32_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(stored(file, i + 1, "DXCC"), expected[i].dxcc);
    EXPECT_EQ(stored(file, i + 1, "ZONE"), expected[i].zone);
    EXPECT_EQ(trimmed(stored(file, i + 1, "WAE")), expected[i].wae);
    EXPECT_EQ(stored(file, i + 1, "WPX"), expected[i].wpx);
  }
}

TEST_F(RefreshTest, TheOblastGoesIntoDokWithOnlyDxccTicked) {
  const std::string file = writeLog("OBLAST.DBF", {qso("UA3ABC"), qso("DL1ABC")});
  REFRESHLOGFILE& w = open();
  for (const char* box : {"DXCCCB", "WAECB", "ZONECB", "ITUCB", "CNCB", "WPXCB"})
    driver.run([&] { w.button(box)->click(); });
  expectSummary();
  start(w, file);
  EXPECT_EQ(trimmed(stored(file, 1, "DOK")), "13");
  EXPECT_EQ(stored(file, 1, "DXCC"), "UA   ");
  EXPECT_EQ(trimmed(stored(file, 1, "WAE")), "XX");
  EXPECT_EQ(stored(file, 1, "WPX"), "XXXXX");
  EXPECT_EQ(trimmed(stored(file, 2, "DOK")), "");
}

TEST_F(RefreshTest, AGroupAsksForTheEntityOfEachRecord) {
  const std::string file = writeLog("GROUP.DBF", {qso("VK0ABC"), qso("VK0ABC", "P")});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("DXCCCB")->click(); });
  std::vector<std::string> shown;
  int asked = 0;
  w.setChooserWaitHook([&](gui::Window& c) {
    auto& chooser = static_cast<REFRESHLOGADDDXCC&>(c);
    EXPECT_EQ(chooser.caption(), "QSO Import additional DXCCs");
    EXPECT_EQ(chooser.grid()->findColumn(Symbol("LAND"))->captionText(), lang::text(1120));
    EXPECT_EQ(chooser.grid()->findColumn(Symbol("BREITE"))->captionText(), lang::text(1122));
    bool closeItem = false;
    for (int i = 0; gui::MenuItem* item = chooser.systemMenu().at(nullptr, i); ++i)
      closeItem = closeItem || item->id() == gui::SC_CLOSE;
    EXPECT_FALSE(closeItem);
    shown.push_back(chooser.control("CALLSIGNVAR")->caption() + " " +
                    chooser.control("DATEVAR")->caption() + " " +
                    trimmed(chooser.control("QTHVAR")->caption()));
    if (++asked == 2) chooser.server()->skip();
    gui::postMessage(*chooser.grid(), gui::WM_KEYDOWN, gui::VK_F12);
  });
  expectSummary();
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(asked, 2);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].substr(0, 9), "VK0ABC/P ");
  EXPECT_EQ(stored(file, 1, "DXCC"), "VK0H ");
  EXPECT_EQ(stored(file, 1, "ZONE"), "39");
  EXPECT_EQ(stored(file, 1, "CN"), "AF");
  EXPECT_EQ(stored(file, 2, "DXCC"), "VK0M ");
}

// While the run waits for the operator, another process reaches the log's orders: the run lets
// them go before it asks, though it holds them over the QSOs it writes.
TEST_F(RefreshTest, AnotherProcessReadsTheOrdersWhileTheChooserWaits) {
  const std::string file = writeLog("GROUP.DBF", {qso("DL1ABC"), qso("VK0ABC")});
  {
    table::WorkArea area;
    area.use(file, "", table::OpenOptions{false, false});
    ASSERT_EQ(table::createOrders(area, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }
  // Started before the run opens the log, so that it shares nothing of it with the run; it reads
  // the orders when told to.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    char c = 0;
    if (::read(go[0], &c, 1) != 1) ::_exit(2);
    table::WorkArea r;
    r.use(file, "", table::OpenOptions{true, true});
    ::_exit(r.orderKeyCount(1) == 2 ? 0 : 1);
  }
  ASSERT_GT(reader, 0);
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("DXCCCB")->click(); });
  int code = -1;  // the reader's exit code; -1 while it has not ended
  w.setChooserWaitHook([&](gui::Window& c) {
    EXPECT_EQ(::write(go[1], "1", 1), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (code == -1 && std::chrono::steady_clock::now() < deadline) {
      if (::waitpid(reader, &status, WNOHANG) == reader)
        code = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
      else
        ::usleep(10000);
    }
    gui::postMessage(*static_cast<REFRESHLOGADDDXCC&>(c).grid(), gui::WM_KEYDOWN, gui::VK_F12);
  });
  expectSummary();
  start(w, file);
  if (code == -1) ::waitpid(reader, nullptr, 0);  // let in at the run's end
  for (int fd : go) ::close(fd);
  EXPECT_EQ(code, 0) << "the reader waited for the run";
  EXPECT_EQ(stored(file, 1, "DXCC"), "DL   ");
}

TEST_F(RefreshTest, CancelWhileTheChooserWaitsWritesTheCountryAndStops) {
  const std::string file = writeLog("GROUP.DBF", {qso("VK0ABC"), qso("VK0ABC")});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("DXCCCB")->click(); });
  w.setChooserWaitHook(
      [&](gui::Window&) { gui::postMessage(*w.button("CANCELPB"), gui::BM_CLICK); });
  start(w, file);
  EXPECT_TRUE(w.alive());
  EXPECT_FALSE(w.running());
  EXPECT_EQ(stored(file, 1, "DXCC"), "VK   ");
  EXPECT_EQ(stored(file, 2, "DXCC"), "XX   ");
}

// The entity choice is asked after the pass has written every other record, in the log's order,
// each answer written with the rest of its record; a stop in the pass asks none of them.
TEST_F(RefreshTest, TheEntityChoicesComeAfterThePassInTheLogsOrder) {
  const auto wrongFrequency = [](Row row) {
    row["AZEIT"] = Value("10:00");
    row["FREQ"] = Value("99");
    return row;
  };
  const std::string file = writeLog("LATER.DBF", {wrongFrequency(qso("VK0ABC")), qso("DL1ABC"),
                                                  wrongFrequency(qso("W1AW")), qso("VK0ABC", "P")});
  REFRESHLOGFILE& w = open();
  for (const char* box : {"DXCCCB", "BANDCB"}) driver.run([&] { w.button(box)->click(); });
  std::vector<std::string> asked;
  const auto answerFrequency = [&] {
    driver.expectDialog(Symbol("REFRESHLOGQRG"), [&](gui::DialogWindow& d) {
      asked.push_back("frequency " + w.control("QSONR")->caption());
      static_cast<REFRESHLOGQRG&>(d).OKPB();
    });
  };
  answerFrequency();  // the W1AW QSO, in the pass
  answerFrequency();  // the first VK0 QSO, once its entity is chosen
  w.setChooserWaitHook([&](gui::Window& c) {
    auto& chooser = static_cast<REFRESHLOGADDDXCC&>(c);
    asked.push_back("entity " + w.control("QSONR")->caption() + " " +
                    chooser.control("CALLSIGNVAR")->caption());
    // The pass has written the QSOs that ask nothing.
    EXPECT_EQ(stored(file, 2, "DXCC"), "DL   ");
    EXPECT_EQ(stored(file, 3, "EZEIT"), "10:00");
    if (asked.size() == 4) chooser.server()->skip();
    gui::postMessage(*chooser.grid(), gui::WM_KEYDOWN, gui::VK_F12);
  });
  expectSummary(lang::text(2335) + "\r\n\r\n2" + lang::text(2336));
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(asked, (std::vector<std::string>{"frequency 3", "entity 1 VK0ABC", "frequency 1",
                                             "entity 4 VK0ABC/P"}));
  EXPECT_EQ(stored(file, 1, "DXCC"), "VK0H ");
  EXPECT_EQ(stored(file, 1, "EZEIT"), "10:00");
  EXPECT_EQ(stored(file, 4, "DXCC"), "VK0M ");
  EXPECT_EQ(w.control("QSONR")->caption(), "");

  // Cancel in the pass's frequency question: the QSOs before it that wait for their entity stay
  // as they were, and the run stops without asking.
  const std::string stop =
      writeLog("STOP.DBF", {qso("VK0ABC"), wrongFrequency(qso("DL1ABC")), qso("DL1ABC")});
  int chooserShown = 0;
  w.setChooserWaitHook([&](gui::Window&) { ++chooserShown; });
  driver.expectDialog(Symbol("REFRESHLOGQRG"),
                      [](gui::DialogWindow& d) { static_cast<REFRESHLOGQRG&>(d).CANCELPB(); });
  start(w, stop);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(chooserShown, 0);
  EXPECT_EQ(stored(stop, 1, "DXCC"), "XX   ");
  EXPECT_EQ(stored(stop, 1, "WPX"), "XXXXX");
  EXPECT_EQ(stored(stop, 2, "DXCC"), "DL   ");
  EXPECT_EQ(stored(stop, 3, "DXCC"), "XX   ");
  EXPECT_TRUE(w.alive());
  EXPECT_FALSE(w.running());
}

TEST_F(RefreshTest, AnUnusualSuffixIsAskedOncePerRunWhenTheSuffixIsChosen) {
  const std::string file =
      writeLog("ASK.DBF", {qso("K1ABC", "DL"), qso("K1ABC", "DL"), qso("DL1ABC", "W"),
                           qso("DL1ABC", "W"), qso("W1AW", "DL")});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("DXCCCB")->click(); });
  std::vector<std::string> offered;
  const auto pick = [&](int i) {
    driver.expectDialog(Symbol("DLGPREFIX"), [&, i](gui::DialogWindow& d) {
      auto& choice = static_cast<testing::PrefixChoice&>(d);
      offered.push_back(trimmed(choice.entries.at(0)) + "," + trimmed(choice.entries.at(1)));
      choice.pick(i);
    });
  };
  pick(1);  // the suffix DL: the next DL is not asked
  pick(0);  // the callsign: the next W is asked again
  pick(0);
  expectSummary();
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(offered, (std::vector<std::string>{"K1ABC,DL", "DL1ABC,W", "DL1ABC,W"}));
  EXPECT_EQ(w.chosenSuffixes(), (std::vector<std::string>{"DL    "}));
  for (std::uint32_t r : {1u, 2u, 3u, 4u, 5u}) EXPECT_EQ(stored(file, r, "DXCC"), "DL   ") << r;
}

TEST_F(RefreshTest, CancelInThePrefixChoiceWritesTheWpxAndStops) {
  const std::string file = writeLog("ASK.DBF", {qso("K1ABC", "DL"), qso("K1ABC", "DL")});
  REFRESHLOGFILE& w = open();
  driver.run([&] { w.button("DXCCCB")->click(); });
  driver.expectDialog(Symbol("DLGPREFIX"), [](gui::DialogWindow& d) {
    static_cast<testing::PrefixChoice&>(d).cancelRun();
  });
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(file, 1, "WPX"), "K1   ");
  EXPECT_EQ(stored(file, 1, "DXCC"), "XX   ");
  EXPECT_EQ(stored(file, 2, "WPX"), "XXXXX");
}

}  // namespace
}  // namespace maintenance

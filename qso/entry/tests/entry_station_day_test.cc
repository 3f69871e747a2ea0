// A day at the station with the program as its first start sets it up: the machine's clock in
// a zone far from UTC, contacts that run past midnight UTC, a rig on the bands above and below
// the usual ones, data-mode reports, and what each contact leaves in the log file.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/zone_guard.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/ccutczeit.h"
#include "qso/entry/tests/dbf_read_back.h"
#include "qso/entry/tests/entry_program_fixture.h"
#include "qso/pages/postpone_page.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"

namespace qso::testing {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

class EntryStationDayTest : public EntryProgramTest {
 protected:
  // The clock runs for `seconds`, painted as a screen paints it.
  void runClock(CALLINPUT& w, int seconds) {
    auto* clock = dynamic_cast<CCUTCZEIT*>(gui::test::Driver::findChild(w, 191));
    ASSERT_NE(clock, nullptr);
    for (int s = 0; s < seconds; ++s) {
      driver.advance(1000);
      gui::RecordingCanvas canvas({80, 21});
      clock->paintTo(canvas);
    }
    driver.advance(200);
  }
  void pressF4() {
    ASSERT_TRUE(driver.pressKey(gui::VK_F4));
    driver.drain();
  }
  std::map<std::string, std::string> logged(int recno) {
    std::string skipped;
    auto got = readWithDbfread(folder.str(), "VELMARW.DBF", recno, &skipped);
    if (!skipped.empty()) ADD_FAILURE() << skipped;
    return got;
  }
};

// Fields of record `recno` as an independent reader sees them; only those named in `want`.
void expectLogged(const std::map<std::string, std::string>& got,
                  const std::map<std::string, std::string>& want, int recno) {
  for (const auto& [field, value] : want) {
    const auto it = got.find(field);
    EXPECT_EQ(it == got.end() ? "<missing>" : it->second, value)
        << "record " << recno << " " << field;
  }
}

// Newfoundland at 20:28 local time is 23:58 UTC: the contact starts on the 17th and is saved on
// the 18th; the next one, typed at once, starts afresh on the 18th.
TEST_F(EntryStationDayTest, AContactOverMidnightUtcAndTheNextOne) {
  os::testing::ZoneGuard zone("America/St_Johns");
  os::testing::ZoneClock local(driver.clock());
  xbase::ClockGuard localClock(local);
  driver.clock().set({2026, 12, 17, 23, 58, 10});
  CALLINPUT& w = startAndOpenEntry();
  typeOver(w.QSO_CALL_VAR, "dl1zzx/p");
  typeOver(w.QSO_QRG_VAR, "5,3515");
  typeOver(w.QSO_MODE_VAR, "FT8");
  typeOver(w.QSO_ERPT_VAR, "-12");
  typeOver(w.QSO_GRPT_VAR, "+05");
  typeOver(w.QSO_LOCATOR_VAR, "jo31nk");
  runClock(w, 4 * 60);
  EXPECT_EQ(w.QSO_EZEIT_VAR->currentText(), "00:02");
  driver.expectMessageBox(BoxMatch{"End time", "00:02 lies before the start time 23:58"},
                          gui::IDNO);
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());

  typeOver(w.QSO_CALL_VAR, "w9zzq");
  typeOver(w.QSO_QRG_VAR, "144.174");
  typeOver(w.QSO_MODE_VAR, "FT8");
  runClock(w, 60);
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());

  expectLogged(logged(1),
               {{"CALLSIGN", "'DL1ZZX'"},
                {"PREFIX", "''"},
                {"SUFFIX", "'P'"},
                {"DATUM", "'2026-12-17'"},
                {"AZEIT", "'23:58'"},
                {"EZEIT", "'00:02'"},
                {"FREQ", "'5.3515'"},
                {"BAND", "60"},
                {"MODE", "'FT8'"},
                {"ERPT", "'-12'"},
                {"GRPT", "'+05'"},
                {"LOCATOR", "'JO31NK'"},
                {"DXCC", "'DL'"},
                {"QSONBR", "1"}},
               1);
  expectLogged(logged(2),
               {{"CALLSIGN", "'W9ZZQ'"},
                {"SUFFIX", "''"},
                {"DATUM", "'2026-12-18'"},
                {"AZEIT", "'00:02'"},
                {"EZEIT", "'00:03'"},
                {"FREQ", "'144.174'"},
                {"BAND", "2"},
                {"ERPT", "''"},
                {"GRPT", "''"},
                {"LOCATOR", "''"},
                {"DXCC", "'K'"},
                {"QSONBR", "2"}},
               2);
}

// Set aside at 23:40 UTC on the 17th and taken back the next evening, after a contact of the
// 18th was logged: the contact keeps its own day.
TEST_F(EntryStationDayTest, APostponedContactTakenBackTheNextDayKeepsItsDay) {
  os::testing::ZoneGuard zone("Europe/Berlin");
  os::testing::ZoneClock local(driver.clock());
  xbase::ClockGuard localClock(local);
  driver.clock().set({2026, 12, 17, 23, 40, 5});
  CALLINPUT& w = startAndOpenEntry();
  typeOver(w.QSO_CALL_VAR, "ea8/dl1zzx");
  typeOver(w.QSO_QRG_VAR, "14,074");
  typeOver(w.QSO_MODE_VAR, "FT8");
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 1));  // F2: postponed
  driver.drain();

  driver.clock().set({2026, 12, 18, 0, 10, 5});
  typeOver(w.QSO_CALL_VAR, "w9zzq");
  typeOver(w.QSO_QRG_VAR, "14.074");
  typeOver(w.QSO_MODE_VAR, "FT8");
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());

  driver.clock().set({2026, 12, 18, 20, 0, 5});
  auto* page = dynamic_cast<TABQSOPOSTPONE*>(w.tabPage(9));
  ASSERT_NE(page, nullptr);
  page->server()->goTop();
  page->ONPF12();
  driver.drain();
  EXPECT_EQ(w.QSO_DATUM_VAR->currentText(), "17.12.2026");
  typeOver(w.QSO_CALL_VAR, xbase::TRIM(w.QSO_CALL_VAR->currentText()));
  driver.expectMessageBox(BoxMatch{"End time", "lies before the start time 23:40"}, gui::IDNO);
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());

  expectLogged(logged(1), {{"CALLSIGN", "'W9ZZQ'"}, {"PREFIX", "''"}, {"DATUM", "'2026-12-18'"}},
               1);
  expectLogged(logged(2),
               {{"CALLSIGN", "'DL1ZZX'"},
                {"PREFIX", "'EA8'"},
                {"DATUM", "'2026-12-17'"},
                {"AZEIT", "'23:40'"},
                {"FREQ", "'14.074'"},
                {"BAND", "20"},
                {"MODE", "'FT8'"},
                {"DXCC", "'EA8'"},
                {"QSONBR", "2"}},
               2);
}

// A contest run typed into the fast-input line alone, Return after each entry: the report typed
// right after a callsign reaches the contact, each contact has its own serial number, and
// nothing of one contact is left in the next.
TEST_F(EntryStationDayTest, FastInputOfSeveralContactsInARow) {
  driver.clock().set({2026, 12, 17, 14, 31, 5});
  startProgram();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_FASTIN = d.DEF_CONTST = d.DEF_QSONR = true;
  d.DEF_CTPKT = "WPX";
  d.DEF_SQRG = d.DEF_SMOD = 1;
  d.DEF_VQRG = "7.025";
  d.DEF_VMOD = "CW";
  CALLINPUT* w = &openEntry();
  ASSERT_EQ(gui::focusWindow(), w->QSO_FASTIN_VAR);
  // Typed where the focus is, as the operator types: fast input keeps it on the line.
  auto line = [&](const std::string& text) {
    ASSERT_TRUE(driver.typeKeys(text));
    ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
    driver.drain();
    ASSERT_EQ(gui::focusWindow(), w->QSO_FASTIN_VAR) << text;
  };
  struct Contact {
    std::vector<std::string> lines;
    const char *call, *suffix, *received, *sent;
  };
  const Contact contacts[] = {
      {{"dl1zzx", "579"}, "'DL1ZZX'", "''", "'579'", "'599001'"},
      {{"w9zzq/mm", "559"}, "'W9ZZQ'", "'MM'", "'559'", "'599002'"},
      {{"ja1zzv", "r 599", "/p"}, "'JA1ZZV'", "'P'", "'599'", "'599003'"},
      {{"ea8/dl1zzx"}, "'DL1ZZX'", "''", "''", "'599004'"},
  };
  for (const Contact& c : contacts) {
    for (const std::string& text : c.lines) line(text);
    pressF4();
    EXPECT_TRUE(driver.expectationsMet()) << c.call;
  }
  for (int n = 1; n <= 4; ++n) {
    const Contact& c = contacts[n - 1];
    expectLogged(logged(n),
                 {{"CALLSIGN", c.call},
                  {"SUFFIX", c.suffix},
                  {"ERPT", c.received},
                  {"GRPT", c.sent},
                  {"FREQ", "'7.025'"},
                  {"BAND", "40"},
                  {"MODE", "'CW'"}},
                 n);
  }
}
// The log keeps the distance the window shows for a typed locator: whole kilometres, rounded as
// the display rounds them (JN58TD to KN29AA is 917.5 km, to JN58TE 4.6 km).
TEST_F(EntryStationDayTest, TheLoggedDistanceIsTheOneShown) {
  driver.clock().set({2026, 12, 17, 14, 31, 5});
  CALLINPUT& w = startAndOpenEntry();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_LOC = "JN58TD";
  d.DEF_EIGLG = d.DEF_EIGBR = 0;
  d.DEF_S_QRB = 1;
  struct Case {
    const char* locator;
    const char* shown;
  };
  const Case cases[] = {{"jo31nk", "  488"}, {"kn29aa", "  918"}, {"jn58te", "    5"}};
  int recno = 0;
  for (const Case& c : cases) {
    typeOver(w.QSO_CALL_VAR, "DL1ZZX");
    typeOver(w.QSO_QRG_VAR, "144.174");
    typeOver(w.QSO_MODE_VAR, "FT8");
    typeOver(w.QSO_LOCATOR_VAR, c.locator);
    EXPECT_EQ(w.QSO_STAT_QRB_VAR->caption(), c.shown) << c.locator;
    pressF4();
    ASSERT_TRUE(driver.expectationsMet()) << c.locator;
    ++recno;
    expectLogged(logged(recno), {{"POINTS", xbase::ALLTRIM(c.shown)}}, recno);
  }
}

// Saved with F4 right in the locator field, which was never left: the contact is logged with the
// locator's distance; a locator that names no square is said and keeps the contact.
TEST_F(EntryStationDayTest, ALocatorTypedJustBeforeF4IsCheckedAndLoggedWithItsDistance) {
  driver.clock().set({2026, 12, 17, 14, 31, 5});
  CALLINPUT& w = startAndOpenEntry();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_LOC = "JN58TD";
  d.DEF_EIGLG = d.DEF_EIGBR = 0;
  d.DEF_S_QRB = 1;
  for (const char* typed : {"zz99zz", "kn29aa"}) {
    SCOPED_TRACE(typed);
    typeOver(w.QSO_CALL_VAR, "DL1ZZX");
    typeOver(w.QSO_QRG_VAR, "144.174");
    typeOver(w.QSO_MODE_VAR, "FT8");
    w.QSO_LOCATOR_VAR->setFocus();
    driver.drain();
    w.QSO_LOCATOR_VAR->setSelection({0, w.QSO_LOCATOR_VAR->textLength()});
    ASSERT_TRUE(driver.typeKeys(typed));
    if (typed[0] == 'z') driver.expectMessageBox(BoxMatch{"LOCATOR", "Invalid"});
    pressF4();
    ASSERT_TRUE(driver.expectationsMet());
  }
  ASSERT_EQ(w.tables.oLogServer->lastRec(), 1u);
  expectLogged(logged(1), {{"LOCATOR", "'KN29AA'"}, {"POINTS", "918"}}, 1);
}

// A time the picture took only in part is no HH:MM: "2:30" comes out as "23:0 ", "213" as
// "21:3 ". It is refused on leaving and on saving, and kept for correcting.
TEST_F(EntryStationDayTest, ATimeTypedOnlyInPartIsRefusedAndKept) {
  driver.clock().set({2026, 12, 18, 7, 30, 5});
  CALLINPUT& w = startAndOpenEntry();
  settings::definitions().DEF_REAL = false;  // a contact of last night, typed in afterwards
  typeOver(w.QSO_CALL_VAR, "ja1zzv");
  typeOver(w.QSO_QRG_VAR, "1296,2");
  typeOver(w.QSO_MODE_VAR, "CW");
  struct Case {
    const char *keys, *shown;
  };
  for (const Case& c : {Case{"2:30", "23:0 "}, Case{"213", "21:3 "}, Case{"21:3", "21:3 "}}) {
    driver.expectMessageBox(BoxMatch{"Time", "Invalid time"});
    typeOver(w.QSO_AZEIT_VAR, c.keys);
    EXPECT_TRUE(driver.expectationsMet()) << c.keys;
    EXPECT_EQ(w.QSO_AZEIT_VAR->currentText(), c.shown);
    driver.expectMessageBox(BoxMatch{"Time", "Invalid time"});
    pressF4();
    EXPECT_TRUE(driver.expectationsMet()) << c.keys;
    EXPECT_EQ(w.tables.oLogServer->lastRec(), 0u) << c.keys;
    EXPECT_EQ(gui::focusWindow(), w.QSO_AZEIT_VAR);
  }
  typeOver(w.QSO_AZEIT_VAR, "2130");
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());
  expectLogged(logged(1), {{"CALLSIGN", "'JA1ZZV'"}, {"AZEIT", "'21:30'"}, {"EZEIT", "'21:30'"}},
               1);
}
// In a contest with serial numbers the sent report is the number the operator gives out: the
// rig's S-meter reading must not replace it, or the contact and the counter lose the number.
TEST_F(EntryStationDayTest, TheSMeterLeavesAContestSerialNumberAlone) {
  driver.clock().set({2026, 12, 17, 14, 31, 5});
  startProgram();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CONTST = d.DEF_QSONR = true;
  d.DEF_CTPKT = "UKW";
  d.DEF_SQRG = d.DEF_SMOD = 1;
  d.DEF_VQRG = "144.050";
  d.DEF_VMOD = "CW";
  folder.write("qsonr2.nbr", "599012 ");
  CALLINPUT* w = &openEntry();
  typeOver(w->QSO_CALL_VAR, "dl1zzx/p");
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "599012 ");
  xbase::send(*w, Symbol("PUTSMETERVALUE"), {xbase::Value("59")});
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "599012 ");
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());
  expectLogged(logged(1), {{"CALLSIGN", "'DL1ZZX'"}, {"GRPT", "'599012'"}, {"BAND", "2"}}, 1);
  EXPECT_EQ(folder.read("qsonr2.nbr"), "599013 ");
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "599013 ");
}
// In the VHF/UHF contest each band counts on its own, and the form is cleared to a blank
// frequency that the rig fills in afterwards: the report to send follows the band of the
// frequency that arrives, so the second contact on 2 m gives out 002, not 001 again; a report
// the operator typed is kept.
TEST_F(EntryStationDayTest, TheSerialToSendFollowsTheBandTheRigReportsAfterASave) {
  driver.clock().set({2026, 12, 17, 14, 31, 5});
  startProgram();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CONTST = d.DEF_QSONR = true;
  d.DEF_CTPKT = "UKW";
  d.DEF_SQRG = 0;
  d.DEF_SMOD = 1;
  d.DEF_VMOD = "USB";
  CALLINPUT* w = &openEntry();
  const auto rig = [&](const char* qrg) {
    xbase::send(*w, Symbol("PUTQRGVALUE"), {xbase::Value(qrg), xbase::Value(false)});
  };
  rig("144.300");
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "59001  ");
  typeOver(w->QSO_CALL_VAR, "dl1zzx");
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(folder.read("qsonr2.nbr"), "59002  ");
  EXPECT_EQ(xbase::ALLTRIM(w->QSO_QRG_VAR->currentText()), "");
  rig("144.300");
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "59002  ");
  rig("432.200");  // 70 cm: no contact there yet
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "59001  ");
  rig("144.300");
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "59002  ");
  typeOver(w->QSO_CALL_VAR, "ok1zzy");
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());
  expectLogged(logged(1), {{"CALLSIGN", "'DL1ZZX'"}, {"GRPT", "'59001'"}, {"BAND", "2"}}, 1);
  expectLogged(logged(2), {{"CALLSIGN", "'OK1ZZY'"}, {"GRPT", "'59002'"}, {"BAND", "2"}}, 2);
  EXPECT_EQ(folder.read("qsonr2.nbr"), "59003  ");
  // A report typed over is the operator's: a reading of the rig leaves it.
  rig("144.300");
  typeOver(w->QSO_GRPT_VAR, "57123");
  rig("432.200");
  EXPECT_EQ(xbase::ALLTRIM(w->QSO_GRPT_VAR->currentText()), "57123");
}

// The entry window opens before the rig has told its mode: the first report of a CW contest is
// the CW one once the rig (or the operator) gives CW, so the contest does not run on "59001" in
// CW; with a count under way the file's report stays whatever the mode.
TEST_F(EntryStationDayTest, TheFirstSerialTakesTheModeThatArrivesAfterTheWindowOpened) {
  driver.clock().set({2026, 12, 17, 14, 31, 5});
  startProgram();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CONTST = d.DEF_QSONR = true;
  d.DEF_CTPKT = "WPX";
  d.DEF_SQRG = d.DEF_SMOD = 0;
  CALLINPUT* w = &openEntry();
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "59001  ");
  xbase::send(*w, Symbol("PUTQRGVALUE"), {xbase::Value("14.025"), xbase::Value(false)});
  xbase::send(*w, Symbol("PUTMODEVALUE"), {xbase::Value("CW")});
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "599001 ");
  typeOver(w->QSO_CALL_VAR, "k1zzx");
  typeOver(w->QSO_MODE_VAR, "SSB");  // typed by the operator
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "59001  ");
  typeOver(w->QSO_MODE_VAR, "CW");
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "599001 ");
  EXPECT_EQ(xbase::ALLTRIM(w->QSO_QRG_VAR->currentText()), "14.025");
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());
  expectLogged(logged(1), {{"CALLSIGN", "'K1ZZX'"}, {"GRPT", "'599001'"}, {"MODE", "'CW'"}}, 1);
  EXPECT_EQ(folder.read("qsonr.nbr"), "599002 ");
  // The count runs on in the file: another mode does not change the next number's form.
  xbase::send(*w, Symbol("PUTMODEVALUE"), {xbase::Value("USB")});
  EXPECT_EQ(w->QSO_GRPT_VAR->currentText(), "599002 ");
}

// Asked at saving whether to correct an end time before the begin time, the operator types the
// right one while the contact's end time follows the clock, and saves from the field: the clock
// does not write over the typing.
TEST_F(EntryStationDayTest, AnEndTimeBeingCorrectedIsNotOverwrittenByTheClock) {
  driver.clock().set({2026, 12, 17, 23, 58, 10});
  CALLINPUT& w = startAndOpenEntry();
  typeOver(w.QSO_CALL_VAR, "dl1zzx");
  typeOver(w.QSO_QRG_VAR, "14.074");
  typeOver(w.QSO_MODE_VAR, "FT8");
  runClock(w, 4 * 60);
  driver.expectMessageBox(BoxMatch{"End time", "00:02 lies before the start time 23:58"},
                          gui::IDYES);
  pressF4();
  ASSERT_EQ(gui::focusWindow(), w.QSO_EZEIT_VAR);
  ASSERT_TRUE(driver.typeKeys("23"));
  runClock(w, 1);
  ASSERT_TRUE(driver.typeKeys("59"));
  runClock(w, 1);
  EXPECT_EQ(w.QSO_EZEIT_VAR->currentText(), "23:59");
  pressF4();
  EXPECT_TRUE(driver.expectationsMet());
  expectLogged(logged(1), {{"AZEIT", "'23:58'"}, {"EZEIT", "'23:59'"}, {"DATUM", "'2026-12-17'"}},
               1);
}

}  // namespace
}  // namespace qso::testing

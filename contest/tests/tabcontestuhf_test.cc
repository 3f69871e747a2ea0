// The VHF/UHF page of the contest evaluation window through the test driver: the evaluation group
// following band and operator mode, the checks of Start, and the log file written from a contest
// log with its own index left alone.
#include "contest/tabcontestuhf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contest/tests/contest_window_fixture.h"
#include "framework/controls/slebackground.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/xbase/settings.h"

namespace contest {
namespace {

namespace fs = std::filesystem;
using xbase::Symbol;

// Adds to the shared window fixture the way to the VHF/UHF page, the caption of its evaluation
// group and a band selection by keyboard. Tests open the window, fetch the page through page() and
// only then use the other helpers, because keys go to whatever has the focus.
class UhfPageTest : public testing::ContestEvalTest {
 protected:
  // The page with its tab selected, so that it takes clicks and keys.
  TABCONTESTUHF* page(CONTESTEVAL& w) {
    // The page is the entry at zero-based position 2 of the window's list. Another page type there
    // makes the cast return null, which the first test asserts against.
    w.TABCONTROL->selectTab(Symbol("TABCONTESTUHF"));
    return dynamic_cast<TABCONTESTUHF*>(w.GETTABPAGES().at(2).objectAs<gui::Window>());
  }
  std::string group(TABCONTESTUHF& p) { return p.UHFGROUPTXT->caption(); }
  // Selects the band of `index` in the list by keyboard, as the operator does.
  void chooseBand(TABCONTESTUHF& p, int index) {
    // Home goes to the first entry before the counted Down keys, so the result does not depend on
    // the band chosen earlier. The index counts from zero: 0 is 144 MHz, 6 is 10 GHz and 12 is the
    // last of the 13 entries.
    p.UHFCONTESTBANDLB->setFocus();
    driver.pressKey(gui::VK_HOME);
    for (int i = 0; i < index; ++i) driver.pressKey(gui::VK_DOWN);
  }
};

// The expected groups follow 2 * index + 1 for a single operator and 2 * index + 2 for several.
// Index 6 therefore gives 13 and 14, index 12 with several operators gives 26, and index 1 gives
// 4. Band and mode are changed in turn, so each control has to refresh the group by itself.
TEST_F(UhfPageTest, TheGroupFollowsBandAndOperatorMode) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  TABCONTESTUHF* p = page(*w);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->UHFCONTESTBANDLB->itemCount(), 13);
  EXPECT_EQ(p->UHFCONTESTBANDLB->itemText(p->UHFCONTESTBANDLB->selectedIndex()), "144 MHz");
  EXPECT_EQ(p->operatorMode(), 1);
  EXPECT_EQ(group(*p), "1");
  EXPECT_EQ(p->layout().control(107)->caption(), lang::text(2000));

  p->UHFMULTIOPRB->click();
  EXPECT_EQ(group(*p), "2");
  chooseBand(*p, 6);
  EXPECT_EQ(p->UHFCONTESTBANDLB->itemText(p->UHFCONTESTBANDLB->selectedIndex()), "10 GHz");
  EXPECT_EQ(group(*p), "14");
  p->UHFSINGLEOPRB->click();
  EXPECT_EQ(group(*p), "13");
  chooseBand(*p, 12);
  p->UHFMULTIOPRB->click();
  EXPECT_EQ(group(*p), "26");
  chooseBand(*p, 1);
  EXPECT_EQ(group(*p), "4");
}

TEST_F(UhfPageTest, StartChecksTheLogBeforeTheLocator) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  TABCONTESTUHF* p = page(*w);
  // No log and no locator: the log is named first.
  driver.expectMessageBox({"Contest Evaluation", "No Log file selected!"});
  // Log and locator are both missing at this point, so the message also proves the order of the
  // two checks.
  p->UHFCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w->CONTESTPATHSLE->hasFocus());

  testing::writeContestLog(folder / "contest.dbf", {});
  accept(*w, folder / "contest.dbf");
  // A locator of four characters, one of the right length made of blanks, and none at all. The log
  // has no rows, yet the message is about the locator, so that check also comes before the QSOs
  // are looked at.
  for (const char* locator : {"JO31", "      ", ""}) {
    p->UHFCONTESTLOCATORSLE->setText(locator);
    // Moves the focus off the page first; otherwise the locator field could still have it from the
    // pass before and the check below would prove nothing.
    w->CONTESTPATHSLE->setFocus();
    driver.expectMessageBox({"Contest Evaluation", "No 6 digit Locator given!"});
    p->UHFCONTESTSTARTPB();
    EXPECT_TRUE(driver.expectationsMet()) << locator;
    EXPECT_TRUE(p->UHFCONTESTLOCATORSLE->hasFocus()) << locator;
  }
  settings::definitions().DEF_LANGUAGE = 1;
  xbase::settings().language = xbase::Language::kGerman;
  // The locator is still empty from the last pass, so the same check fails again and only the
  // language of its message differs.
  driver.expectMessageBox({"Contest Evaluation", "Kein 6-stelliger Locator eingetragen!"});
  p->UHFCONTESTSTARTPB();
  xbase::settings().language = xbase::Language::kEnglish;
  EXPECT_TRUE(driver.expectationsMet());
  // None of the refused starts may have created even the output folder.
  EXPECT_FALSE(fs::exists(program_ + "contest"));
}

TEST_F(UhfPageTest, StartWritesTheBandLogInUpperCaseLocator) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  // Two QSOs on 2 m with one on 70 cm between them, so that a missing band filter would show in
  // the middle of the list. The last row has the suffix P and should appear as F5AB/P.
  testing::writeContestLog(folder / "contest.dbf", {{"10:00", "DL1AA", 2, "DL", "EU"},
                                                    {"10:05", "ON4AA", 70, "ON", "EU"},
                                                    {"10:07", "F5AB", 2, "F", "EU", "P"}});
  {
    // The block limits the life of this work area, which opens the log for exclusive use, to the
    // preparation of the rows, before the index is read and the page starts.
    table::WorkArea area;
    area.use(folder / "contest.dbf", {}, {.shared = false});
    // Needed before the loop, which relies on the records coming in the order they were written.
    // DL1AA gets JO31AA with 120 points, ON4AA gets JO20BB with 500 and F5AB gets JN18AA with 880.
    area.clearIndex();
    int points = 120;
    for (const char* locator : {"JO31AA", "JO20BB", "JN18AA"}) {
      area.fieldPut("LOCATOR", xbase::Value(locator));
      area.fieldPut("POINTS", xbase::Value(static_cast<double>(points)));
      points += 380;
      area.skip();
    }
  }
  // Taken after the rows are changed and before the page sees the log, so any difference found
  // later comes from the evaluation.
  const std::string index = read(folder / "contest.cdx");
  accept(*w, folder / "contest.dbf");
  w->CONTESTDATESLE->setText("02.05.2026");
  TABCONTESTUHF* p = page(*w);
  p->UHFCONTESTLOCATORSLE->setFocus();
  driver.typeKeys("jo31ab");
  EXPECT_EQ(p->UHFCONTESTLOCATORSLE->currentText(), "JO31AB");

  const std::string file = program_ + "contest/UHF144M.txt";
  driver.expectMessageBox({"VELMAR Contest", "File " + file + " created."});
  p->UHFCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  const std::string text = read(file);
  // A search backwards from position 0 can only match at the very start, so this checks that the
  // file begins with the header and not merely that it contains it.
  EXPECT_EQ(text.rfind("LOG sheet for UHF/VHF - Contests\r\n\r\n"
                       "Call sign: DL0FD               Locator: JO31AB\r\n"
                       "Evaluation Group: 1               Band: 144 MHz\r\n",
                       0),
            0u);
  // Both lines are searched as one text, so the 70 cm QSO of 10:05 cannot stand between them.
  EXPECT_NE(text.find("\r\n10:00 DL1AA                599001    579        JO31AA        120\r\n"
                      "10:07 F5AB/P               599001    579        JN18AA        880\r\n"),
            std::string::npos);
  // Counts are kept by the first four characters of the locator and listed in alphabetical order.
  // JO20 is absent because its QSO is on the other band.
  EXPECT_NE(text.find("JN18 (1)   JO31 (1)\r\n"), std::string::npos);
  // The distance is the highest points value among the 2 m rows, 880 against 120, and the call
  // sign stands here without the suffix that the list shows.
  EXPECT_NE(text.find("Maximum distance (Km) :       880 with callsign 'F5AB'\r\n"),
            std::string::npos);
  // Byte equality shows that the evaluation neither rebuilt nor extended the index that belongs to
  // the log.
  EXPECT_EQ(read(folder / "contest.cdx"), index);

  // 432 MHz goes to UHF430M.txt with "430 MHz" in the headers.
  chooseBand(*p, 1);
  const std::string file70 = program_ + "contest/UHF430M.txt";
  driver.expectMessageBox({"VELMAR Contest", "File " + file70 + " created."});
  p->UHFCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_NE(read(file70).find("Evaluation Group: 3               Band: 430 MHz\r\n"),
            std::string::npos);

  // Declining to overwrite keeps the file and says nothing more.
  std::ofstream(file70, std::ios::binary) << "earlier";
  driver.expectMessageBox(
      {"Contest Evaluation", "File " + file70 + " already exists.\r\n\r\nOverwrite ?"}, gui::IDNO);
  p->UHFCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(read(file70), "earlier");

  // ">300 GHz" has no band in the log: told, nothing written.
  chooseBand(*p, 12);
  // The last entry of the list passes the checks for log and locator and is only then turned down,
  // so the page must not leave a file whose name lacks the band.
  driver.expectMessageBox({"Contest Evaluation", "There is no evaluation for this band."});
  p->UHFCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(fs::exists(program_ + "contest/UHF.txt"));
}

// A VHF contest from Saturday 14:00 to Sunday 14:00 UTC over a month end, taken from a whole log
// written by another program: the date field picks the contest's two days, as on the other
// pages, and the QSOs come in time order; the desktop's time zone plays no part.
TEST_F(UhfPageTest, TheDateFieldPicksTheContestDaysOfAWholeLog) {
  const char* zone = std::getenv("TZ");
  // Copied at once, because a later setenv may invalidate the text that getenv points to. The
  // pointer itself serves below only to tell whether the variable was set.
  const std::string savedZone = zone ? zone : "";
  // Set before the window opens, and tzset makes the C library take it over. New York is four
  // hours behind UTC in summer, so a conversion to local time would move the QSO of 01:00 on 1
  // June to 21:00 on 31 May and upset days and order.
  setenv("TZ", "America/New_York", 1);
  tzset();
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  // The rows are stored out of time order. DL1AA, ON4AA and OK1AA belong to the contest; PA3AA is
  // a day too early, G4AA a day too late, and F5AB has the right day but the wrong band.
  testing::writeContestLog(folder / "contest.dbf", {{.time = "01:00",
                                                     .call = "OK1AA",
                                                     .band = 2,
                                                     .date = "20250601",
                                                     .locator = "jo60aa",
                                                     .points = 300},
                                                    {.time = "18:00",
                                                     .call = "PA3AA",
                                                     .band = 2,
                                                     .date = "20250530",
                                                     .locator = "JO22AA",
                                                     .points = 400},
                                                    {.time = "14:00",
                                                     .call = "DL1AA",
                                                     .band = 2,
                                                     .date = "20250531",
                                                     .locator = "JO31",
                                                     .points = 100},
                                                    {.time = "23:59",
                                                     .call = "ON4AA",
                                                     .band = 2,
                                                     .date = "20250531",
                                                     .locator = "JO20AB",
                                                     .points = 200},
                                                    {.time = "15:00",
                                                     .call = "F5AB",
                                                     .band = 70,
                                                     .date = "20250531",
                                                     .locator = "JN18AA",
                                                     .points = 500},
                                                    {.time = "09:00",
                                                     .call = "G4AA",
                                                     .band = 2,
                                                     .date = "20250602",
                                                     .locator = "IO91AA",
                                                     .points = 600}});
  accept(*w, folder / "contest.dbf");
  // Only the first day is entered. The page has to add the following one by itself, here across
  // the end of the month.
  w->CONTESTDATESLE->setText("31.05.2025");
  TABCONTESTUHF* p = page(*w);
  p->UHFCONTESTLOCATORSLE->setText("JO31AB");
  const std::string file = program_ + "contest/UHF144M.txt";
  driver.expectMessageBox({"VELMAR Contest", "File " + file + " created."});
  p->UHFCONTESTSTARTPB();
  // Puts the process back before the checks, since other tests share the environment. An unset
  // variable is removed and not set to an empty text, because an empty TZ does not mean the
  // system's default zone.
  if (zone)
    setenv("TZ", savedZone.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_TRUE(driver.expectationsMet());
  const std::string text = read(file);
  // The dashes on both sides prove that exactly these three rows are listed. Sorting goes by date
  // and then time, so 01:00 of the second day follows 23:59 of the first. Locators appear as
  // stored, the short JO31 and the lower-case jo60aa included.
  EXPECT_NE(text.find("-----\r\n"
                      "14:00 DL1AA                599001    579        JO31          100\r\n"
                      "23:59 ON4AA                599001    579        JO20AB        200\r\n"
                      "01:00 OK1AA                599001    579        jo60aa        300\r\n"
                      "-----"),
            std::string::npos)
      << text;
  // For the count the locator is cut to four characters and put in upper case, so jo60aa is
  // counted under JO60.
  EXPECT_NE(text.find("\r\nJO20 (1)   JO31 (1)   JO60 (1)\r\n"), std::string::npos);
  EXPECT_EQ(text.find("PA3AA"), std::string::npos);
  EXPECT_EQ(text.find("G4AA"), std::string::npos);
  // 100 + 200 + 300 = 600, so the points of the three rows left out would show in the sum at once.
  EXPECT_NE(text.find(std::string(53, ' ') + "Sum :    600\r\n"), std::string::npos);
  EXPECT_NE(text.find("Number of QSOs        :         3\r\n"), std::string::npos);
  EXPECT_NE(text.find("Total points          :       600\r\n"), std::string::npos);
}

TEST_F(UhfPageTest, ALogThatCannotBeOpenedEndsStartWithoutAFile) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", {{"10:00", "DL1AA", 2, "DL", "EU"}});
  accept(*w, folder / "contest.dbf");
  // Removed only after the window has accepted it: the check for a selected log still passes, and
  // the failure comes when Start opens the table.
  fs::remove(folder / "contest.dbf");
  TABCONTESTUHF* p = page(*w);
  p->UHFCONTESTLOCATORSLE->setText("JO31AB");
  driver.expectMessageBox(
      {"Contest Evaluation", "The log file " + folder / "contest.dbf" + " cannot be opened: "});
  p->UHFCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(fs::exists(program_ + "contest/UHF144M.txt"));
  // A failed opening must not leave a work area behind under this name, just as it must not leave
  // an output file.
  EXPECT_EQ(table::findArea("fd_log"), nullptr);
}

}  // namespace
}  // namespace contest

#include "qso/entry/contest_numbers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/settings.h"

namespace qso {
namespace {

TEST(ContestReport, Advances) {
  struct Case {
    const char* report;
    const char* next;
  };
  for (const Case& c : {
           Case{"599001 ", "599002 "}, Case{"  599001", "599002 "},  // leading blanks do not count
           Case{"59009  ", "59010  "},
           Case{"599999 ", "5991000"},  // the serial passes to four digits behind the report
           Case{"59999  ", "591000 "}, Case{"5991000", "5991001"},
           Case{"5999   ", "51000  "},  // a one-digit report keeps its digit in front too
           Case{"5991999", "5992000"},  // a four-digit serial counts on, it does not fall back
           Case{"       ", "1      "}, Case{"A59001 ", "1      "},
           Case{"5A9001 ", "6      "},  // only the digits up to the letter are read
       }) {
    EXPECT_EQ(nextContestReport(c.report), c.next) << c.report;
  }
}

TEST(ContestReport, SerialIsWhatFollowsTheReportOfTheMode) {
  EXPECT_EQ(contestSerial("599012 ", true), 12);
  EXPECT_EQ(contestSerial(" 59012 ", false), 12);
  EXPECT_EQ(contestSerial("5991000", true), 1000);
  EXPECT_EQ(contestSerial("599    ", true), 0);
  EXPECT_EQ(firstContestReport(true), "599001 ");
  EXPECT_EQ(firstContestReport(false), "59001  ");
  EXPECT_EQ(firstContestReport(true).size(), std::size_t(kContestReportWidth));
}

class ContestFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = settings::definitions();
    previousFolder_ = os::programFolder();
    os::setProgramFolder(program_.str());
    // The files belong to the program folder even when the working folder is elsewhere.
    previousCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(cwd_.path());
  }
  void TearDown() override {
    std::filesystem::current_path(previousCwd_);
    os::setProgramFolder(previousFolder_);
    settings::definitions() = saved_;
  }
  std::string file(const char* name) const {
    return std::filesystem::exists(program_.path() / name) ? program_.read(name) : "<none>";
  }

  os::testing::ScratchFolder program_;
  os::testing::ScratchFolder cwd_;
  settings::VEL_DEFINITIONS saved_;
  std::string previousFolder_;
  std::filesystem::path previousCwd_;
};

TEST_F(ContestFileTest, FirstContactWithoutFileThenEachSaveAdvancesTheFile) {
  settings::definitions().DEF_CTPKT = "WPX";
  EXPECT_EQ(readContestReport(14, true), "599001 ");
  EXPECT_EQ(readContestReport(14, false), "59001  ");
  EXPECT_EQ(advanceContestReport("599001 ", 14, true), "599002 ");
  EXPECT_EQ(file("qsonr.nbr"), "599002 ");
  EXPECT_FALSE(std::filesystem::exists(cwd_.path() / "qsonr.nbr"));
  EXPECT_EQ(readContestReport(14, true), "599002 ");
  EXPECT_EQ(advanceContestReport(readContestReport(14, true), 14, true), "599003 ");
  EXPECT_EQ(file("qsonr.nbr"), "599003 ");
}

TEST_F(ContestFileTest, FileIsReadByItsFirstSevenBytesAndOverwrittenInPlace) {
  settings::definitions().DEF_CTPKT = "";
  program_.write("qsonr.nbr", "59041  trailing");
  EXPECT_EQ(readContestReport(7, false), "59041  ");
  EXPECT_EQ(advanceContestReport("59041", 7, false), "59042  ");
  EXPECT_EQ(file("qsonr.nbr"), "59042  trailing");
  program_.write("qsonr.nbr", "5902");
  EXPECT_EQ(readContestReport(7, false), "5902   ");
  // A name written in other case by an older installation is still found.
  std::filesystem::remove(program_.path() / "qsonr.nbr");
  program_.write("QSONR.NBR", "599077 ");
  EXPECT_EQ(readContestReport(7, true), "599077 ");
}

TEST_F(ContestFileTest, VhfContestKeepsOneFilePerBandFieldDayItsOwn) {
  settings::definitions().DEF_CTPKT = " UKW ";
  advanceContestReport("59001", 5, false);
  advanceContestReport("59002", 5, false);
  advanceContestReport("59001", 7, false);
  EXPECT_EQ(file("qsonr5.nbr"), "59003  ");
  EXPECT_EQ(file("qsonr7.nbr"), "59002  ");
  EXPECT_EQ(readContestReport(9, false), "59001  ");
  settings::definitions().DEF_CTPKT = "FD";
  advanceContestReport("599010", 5, true);
  EXPECT_EQ(file("qsonrfd.nbr"), "599011 ");
  EXPECT_EQ(file("qsonr.nbr"), "<none>");
}

TEST_F(ContestFileTest, TakenBackContactNeverSendsTheCountBack) {
  settings::definitions().DEF_CTPKT = "";
  program_.write("qsonr.nbr", "599010 ");
  // Postponed as 599004 earlier and saved now: the stored next number stays.
  EXPECT_EQ(advanceContestReport("599004 ", 3, true), "599010 ");
  EXPECT_EQ(file("qsonr.nbr"), "599010 ");
  // The contact that holds the stored number itself advances it, as does a higher one.
  EXPECT_EQ(advanceContestReport("599010 ", 3, true), "599011 ");
  EXPECT_EQ(advanceContestReport("599020 ", 3, true), "599021 ");
  EXPECT_EQ(file("qsonr.nbr"), "599021 ");
  // Outside CW the report has two digits.
  EXPECT_EQ(advanceContestReport("59950  ", 3, false), "599021 ");
}

TEST_F(ContestFileTest, MixedModesKeepCountingWhateverReportTheContestBeganWith) {
  settings::definitions().DEF_CTPKT = "";
  // Begun in phone: a CW contact sends 59099 and passes to 59100, not read as 590|99 -> 591|00.
  program_.write("qsonr.nbr", "59099  ");
  EXPECT_EQ(advanceContestReport("59099", 3, true), "59100  ");
  program_.write("qsonr.nbr", "59999  ");
  EXPECT_EQ(advanceContestReport("59999", 3, true), "591000 ");
  EXPECT_EQ(advanceContestReport("59042", 3, true), "591000 ");
  // Begun in CW: a phone contact counts on, a taken-back one leaves the file.
  program_.write("qsonr.nbr", "599010 ");
  EXPECT_EQ(advanceContestReport("599010", 3, false), "599011 ");
  EXPECT_EQ(advanceContestReport("599004", 3, false), "599011 ");
  // A report changed by the operator is a count of its own: the contact's number is stored.
  EXPECT_EQ(advanceContestReport("579005", 3, true), "579006 ");
}

TEST_F(ContestFileTest, UnopenableFileBlanksTheNewReportAndKeepsTheAdvancedOne) {
  settings::definitions().DEF_CTPKT = "";
  std::filesystem::create_directory(program_.path() / "qsonr.nbr");
  EXPECT_EQ(advanceContestReport("599001", 3, true), "599002 ");
  // Only a missing file starts the contest over; one that is there but refused gives no report.
  EXPECT_EQ(readContestReport(3, true), "       ");
}

}  // namespace
}  // namespace qso

// Refresh runs over a log shaped like one taken over from other programs: blank fields, small
// letters, portable calls, 60 m and 4 m, FT4 and FT8, dates across years, deleted records.
#include <gtest/gtest.h>

#include <set>

#include "maintenance/tests/refresh_fixture.h"

namespace maintenance {
namespace {

using testing::RefreshTest;
using testing::Row;

// The record `recno` (1-based) of a dBase table file, deletion flag included.
std::string recordBytes(const std::string& bytes, int recno) {
  const auto u = [&](int at) { return static_cast<unsigned char>(bytes.at(std::size_t(at))); };
  const int header = u(8) | u(9) << 8, width = u(10) | u(11) << 8;
  return bytes.substr(std::size_t(header + (recno - 1) * width), std::size_t(width));
}

std::vector<Row> importedLog() {
  return {
      {{"CALLSIGN", "dl1zzx"},
       {"SUFFIX", "P"},
       {"FREQ", "5.357"},
       {"MODE", "FT8"},
       {"DATUM", testing::day(2019, 12, 31)},
       {"AZEIT", "23:59"},
       {"OP_NAME", "jürgen"},
       {"ORT", "Köln"},
       {"LOCATOR", "jo30"},
       {"BEM", "tnx fer qso"}},
      {{"CALLSIGN", "W9ZZQ"},
       {"PREFIX", "DL"},
       {"FREQ", "70.154"},
       {"MODE", "FT4"},
       {"DATUM", testing::day(2020, 1, 1)},
       {"AZEIT", "00:01"},
       {"EZEIT", "00:02"},
       {"ERPT", "-12"},
       {"GRPT", "+03"}},
      {{"CALLSIGN", "JA1ZZV"},
       {"FREQ", ""},
       {"BAND", 60},
       {"MODE", "cw"},
       {"DATUM", testing::day(2021, 6, 5)},
       {"AZEIT", "12:00"},
       {"EZEIT", ""}},
      {{"CALLSIGN", ""}, {"FREQ", "14.074"}},
  };
}

TEST_F(RefreshTest, ARunWithNoOptionChangesOnlyTheFieldsEveryRunCorrects) {
  const std::string file = writeLog("IMPORT.DBF", importedLog());
  {
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    a.goTo(3);
    a.deleteRecord();
  }
  const std::string before = os::testing::ScratchFolder::readFile(file);
  REFRESHLOGFILE& w = open();
  expectSummary();
  start(w, file);
  ASSERT_TRUE(driver.expectationsMet());
  const std::string after = os::testing::ScratchFolder::readFile(file);
  folder.write("BEFORE.DBF", before);
  table::WorkArea a, b;
  a.use(file, "", table::OpenOptions{true, true});
  b.use(program + "BEFORE.DBF", "", table::OpenOptions{true, true});
  const std::set<std::string> corrected = {"EZEIT", "ERPT", "GRPT", "DIG"};
  for (int rec = 1; rec <= 4; ++rec) {
    SCOPED_TRACE(rec);
    EXPECT_EQ(recordBytes(after, rec)[0], recordBytes(before, rec)[0]);  // deletion flag
    a.goTo(std::uint32_t(rec));
    b.goTo(std::uint32_t(rec));
    for (int pos = 1; pos <= a.fcount(); ++pos) {
      const std::string name = a.fieldInfo(pos)->name;
      if (corrected.count(name)) continue;
      EXPECT_EQ(std::string(a.fieldBytes(pos)), std::string(b.fieldBytes(pos))) << name;
    }
  }
  EXPECT_EQ(stored(file, 1, "EZEIT"), "23:59");
  EXPECT_EQ(stored(file, 3, "EZEIT"), "12:00");
  EXPECT_EQ(stored(file, 2, "ERPT"), "-12    ");
  EXPECT_EQ(xbase::TRIM(stored(file, 1, "OP_NAME")), "jürgen");
}

// The structure test takes a log of an older layout, with 26 fields only: every step does
// without the fields it lacks, and the run ends as usual.
TEST_F(RefreshTest, ALogOfTheOlderLayoutIsRefreshedWithoutTheFieldsItLacks) {
  std::vector<table::FieldSpec> fields = table::structureOf(data::logFileDefinition());
  fields.resize(26);
  const std::string file = program + "OLD.DBF";
  ASSERT_TRUE(table::createTable(file, fields));
  {
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    a.append();
    a.fieldPut("CALLSIGN", xbase::Value(std::string("DL1ZZX")));
    a.fieldPut("AZEIT", xbase::Value(std::string("10:00")));
    a.fieldPut("FREQ", xbase::Value(std::string("14.074")));
    a.fieldPut("BEM", xbase::Value(std::string("qsl via mgr.w9zzq")));
  }
  REFRESHLOGFILE& w = open();
  for (const char* box :
       {"DXCCCB", "BANDCB", "RIGCB", "ANTTXCB", "QSLMGRCB", "DISCB", "DIGCB", "INCMGDCB"})
    driver.run([&] { w.button(box)->click(); });
  driver.run([&] { w.button("QSODATAUPPERCB")->click(); });
  expectSummary();
  start(w, file);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_FALSE(w.running());
  EXPECT_TRUE(w.button("STARTPB")->isEnabled());
  EXPECT_EQ(stored(file, 1, "EZEIT"), "10:00");
  EXPECT_EQ(stored(file, 1, "DXCC"), "DL   ");
  EXPECT_EQ(stored(file, 1, "BAND"), "20");
  EXPECT_EQ(stored(file, 1, "RIG"), "A   ");
  EXPECT_EQ(stored(file, 1, "MODE"), "        ");
  // The remarks name a manager; the log has no field for it.
  EXPECT_EQ(xbase::TRIM(stored(file, 1, "BEM")), "qsl via mgr.w9zzq");
}

}  // namespace
}  // namespace maintenance

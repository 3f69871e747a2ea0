/*
 * Checks reading and setting a file's last-write time in local time, and the conversion between
 * local time and UTC instants. Stamps are fourteen digits with the year first, so comparing them
 * as text compares the times. Conversion follows the process time zone, so tests that depend on
 * daylight saving set it with ZoneGuard before doing anything else.
 */
#include "platform/os/file_times.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

// Runs the test in a given time zone and puts the old one back.
class ZoneGuard {
 public:
  // The old value is copied before setenv, which may invalidate the string getenv returned. tzset
  // then makes the C library take up the new zone.
  explicit ZoneGuard(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneGuard() {
    if (had_)
      ::setenv("TZ", old_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Tells an unset TZ from an empty one, which the destructor must put back differently.
  bool had_ = false;
  std::string old_;
};

class FileTimes : public testing::FileFixture {
 protected:
  // Asks stat directly, so the check does not lean on the functions under test. The file must
  // exist.
  timespec accessTime(const std::string& relative) {
    struct stat st;
    ::stat(at(relative).c_str(), &st);
    return st.st_atim;
  }
};

TEST_F(FileTimes, MissingFileGivesZeros) {
  // The zeros sort below the stamp of any real file time, so a missing file compares as the
  // oldest.
  EXPECT_EQ(fileTimeStamp("nothing.cdx"), "00000000000000");
  EXPECT_FALSE(lastWriteTime("nothing.cdx"));
  EXPECT_FALSE(setLastWriteTime("nothing.cdx", 2024, 1, 2, "10:00:00"));
}

TEST_F(FileTimes, SetKeepsTheAccessTimeAndReadsBackEqual) {
  ZoneGuard zone("Europe/Berlin");
  write("VELMARW.CDX");
  timespec atime = {1000000000, 0};
  // UTIME_OMIT leaves the write time alone; just the access time is moved to a known second far in
  // the past, where an unwanted update would show.
  timespec times[2] = {atime, {0, UTIME_OMIT}};
  ::utimensat(AT_FDCWD, at("VELMARW.CDX").c_str(), times, 0);

  ASSERT_TRUE(setLastWriteTime("velmarw.cdx", 2023, 12, 31, "23:59:58"));
  EXPECT_EQ(fileTimeStamp("VELMARW.CDX"), "20231231235958");
  EXPECT_EQ(accessTime("VELMARW.CDX").tv_sec, atime.tv_sec);
}

TEST_F(FileTimes, StampsRoundTripOnBothSidesOfDaylightSaving) {
  ZoneGuard zone("Europe/Berlin");
  write("log.dbf");
  // On 27 October 02:30 occurs twice, and either instant reads back as the same stamp. On 31 March
  // the clock jumps from 02:00 to 03:00, so 02:30 does not exist and becomes 03:30. Parts may have
  // one digit, and missing minutes and seconds count as zero, so "18" is 18:00:00.
  struct {
    int y, m, d;
    const char* time;
    const char* stamp;
  } cases[] = {
      {2024, 1, 15, "12:00:00", "20240115120000"},   // standard time
      {2024, 7, 15, "12:00:00", "20240715120000"},   // daylight time
      {2024, 10, 27, "02:30:00", "20241027023000"},  // the repeated hour
      {2024, 3, 31, "01:59:59", "20240331015959"},   // just before the gap
      {2024, 3, 31, "02:30:00", "20240331033000"},   // inside the gap: moved on by an hour
      {2024, 2, 29, "0:5:7", "20240229000507"},     {2024, 6, 1, "18", "20240601180000"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(setLastWriteTime("log.dbf", c.y, c.m, c.d, c.time)) << c.time;
    EXPECT_EQ(fileTimeStamp("log.dbf"), c.stamp);
  }
}

TEST_F(FileTimes, ConversionUsesTheOffsetValidAtTheDate) {
  ZoneGuard zone("Europe/Berlin");
  // 2024-07-15 10:00 UTC is 12:00 in summer; 2024-01-15 10:00 UTC is 11:00 in winter.
  EXPECT_EQ(stampText(localFromInstant({1721037600, 0})), "20240715120000");
  EXPECT_EQ(stampText(localFromInstant({1705312800, 0})), "20240115110000");
  // The way back: 12:00 on a summer day, two hours ahead of UTC, must give the instant of the
  // first check.
  xbase::LocalDateTime summer;
  summer.year = 2024;
  summer.month = 7;
  summer.day = 15;
  summer.hour = 12;
  EXPECT_EQ(instantFromLocal(summer).tv_sec, 1721037600);
}

TEST_F(FileTimes, InvalidTimeTextIsRefused) {
  write("x");
  // Hours end at 23, minutes and seconds at 59. Parts may be left out, but a colon with nothing
  // after it or a fourth part is refused.
  for (const char* bad : {"", "24:00:00", "12:60:00", "12:00:60", "1200", "12:00:00:00", "ab",
                          "12:00:", "-1:00:00", "123:00:00"})
    EXPECT_FALSE(setLastWriteTime("x", 2024, 1, 1, bad)) << bad;
}

TEST_F(FileTimes, IndexOlderThanItsTableComparesLowerAsText) {
  write("LOG.DBF");
  write("LOG.CDX");
  ASSERT_TRUE(setLastWriteTime("LOG.DBF", 2024, 5, 1, "10:00:02"));
  ASSERT_TRUE(setLastWriteTime("LOG.CDX", 2024, 5, 1, "10:00:00"));
  EXPECT_LT(fileTimeStamp("LOG.CDX"), fileTimeStamp("LOG.DBF"));
  auto table = lastWriteTime("LOG.DBF");
  ASSERT_TRUE(table);
  // Passing on the value read from the table makes both stamps equal, so the index no longer
  // counts as older.
  ASSERT_TRUE(setLastWriteTime("LOG.CDX", *table));
  EXPECT_EQ(fileTimeStamp("LOG.CDX"), fileTimeStamp("LOG.DBF"));
}

}  // namespace
}  // namespace os

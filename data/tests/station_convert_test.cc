#include "data/station_convert.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error_handler.h"

namespace data {
namespace {

using xbase::Value;

class StationConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = os::programFolder();
    os::setProgramFolder(dir_.str());
  }
  void TearDown() override { os::setProgramFolder(previous_); }

  void makeStation(int fields, int records) {
    std::vector<table::FieldSpec> structure(stationStructure().begin(),
                                            stationStructure().begin() + fields);
    ASSERT_TRUE(table::createTable(dir_ / "STATION.DBF", structure));
    table::WorkArea area;
    area.use(dir_ / "STATION.DBF", {}, {.shared = false});
    for (int i = 1; i <= records; ++i) {
      area.append();
      area.fieldPut("ID", Value("ID" + std::to_string(i)));
      area.fieldPut("STATION", Value("Rig " + std::to_string(i)));
      if (fields >= 6) area.fieldPut("POWER", Value("100"));
    }
  }

  os::testing::ScratchFolder dir_;
  std::string previous_;
  xbase::ErrorRecorder errors_;
};

TEST_F(StationConvertTest, CurrentTableIsNotTouched) {
  makeStation(8, 2);
  dir_.write("STATION.CDX", "index");
  const std::string before = dir_.read("STATION.DBF");
  EXPECT_TRUE(CONVERT_STATION_STRUCT());
  EXPECT_EQ(dir_.read("STATION.DBF"), before);
  EXPECT_TRUE(os::fileExists(dir_ / "STATION.CDX"));
  EXPECT_FALSE(os::fileExists(dir_ / "_STATION.DBF"));
}

TEST_F(StationConvertTest, SixFieldsBecomeEightWithTheSameRecords) {
  makeStation(6, 3);
  dir_.write("STATION.CDX", "index");
  dir_.write("_STN_.DBF", "left over from an interrupted run");
  EXPECT_TRUE(CONVERT_STATION_STRUCT());
  EXPECT_FALSE(os::fileExists(dir_ / "STATION.CDX"));
  EXPECT_FALSE(os::fileExists(dir_ / "_STN_.DBF"));

  table::WorkArea station;
  station.use(dir_ / "STATION.DBF");
  ASSERT_EQ(station.fcount(), 8);
  ASSERT_EQ(station.lastRec(), 3u);
  station.goTo(3);
  EXPECT_EQ(station.fieldGet("ID"), Value("ID3 "));
  EXPECT_EQ(station.fieldGet("POWER"), Value("100 "));
  EXPECT_EQ(station.fieldGet("ALL_CFG"), Value(" "));
  EXPECT_EQ(station.fieldGet("HOME_QTH"), Value("  "));

  table::WorkArea backup;
  backup.use(dir_ / "_STATION.DBF");
  EXPECT_EQ(backup.fcount(), 6);
  EXPECT_EQ(backup.lastRec(), 3u);
  EXPECT_TRUE(errors_.empty()) << errors_.summary();
}

TEST_F(StationConvertTest, MissingTableIsNothingToConvert) {
  EXPECT_TRUE(CONVERT_STATION_STRUCT());
  EXPECT_FALSE(os::fileExists(dir_ / "STATION.DBF"));
  EXPECT_TRUE(errors_.empty()) << errors_.summary();
}

TEST_F(StationConvertTest, FailedBackupKeepsTheOldTable) {
  makeStation(4, 1);
  std::filesystem::create_directory(dir_ / "_STATION.DBF");
  const std::string before = dir_.read("STATION.DBF");
  EXPECT_TRUE(CONVERT_STATION_STRUCT());
  EXPECT_EQ(dir_.read("STATION.DBF"), before);
  EXPECT_EQ(errors_.take().size(), 1u);
}

}  // namespace
}  // namespace data

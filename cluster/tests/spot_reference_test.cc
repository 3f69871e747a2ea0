// The spot look-ups on small reference tables in a scratch program folder: the special
// callsign over its prefix, the country record valid today, the entity list and the status file.
#include "cluster/spot_reference.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cluster/testing/spot_tables.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/strings.h"
#include "radio/spot_line.h"

namespace cluster {
namespace {

using xbase::Date;

class SpotReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = os::programFolder();
    folder_ = dir_.str() + "/";
    ASSERT_TRUE(testing::writeSpotTables(folder_, today_));
    os::setProgramFolder(folder_);
  }
  void TearDown() override { os::setProgramFolder(saved_); }

  SpotLookup look(const char* spotted, int band, SpotReference& tables) {
    return lookUpSpotCall(radio::SEPCALL(std::string(" ") + spotted), band, "14.0250", {}, tables);
  }

  os::testing::ScratchFolder dir_;
  std::string folder_, saved_;
  Date today_ = Date::fromYmd(2026, 12, 18);
};

TEST_F(SpotReferenceTest, ResolvesOnTheTablesOfToday) {
  SpotReference tables(today_);
  struct Case {
    const char* call;
    int band;
    const char* dxcc;
    const char* land;
    int status;
  };
  const Case cases[] = {
      {"DL1ABC", 20, "DL   ", "GERMANY", kWorked},
      {"DL1ABC", 40, "DL   ", "GERMANY", kNew},
      {"DL1ABC", 80, "DL   ", "GERMANY", kNoBandField},
      {"DL0XX", 20, "JW   ", "SVALBARD", kConfirmed},  // the special entry wins over "DL"
      {"F/DL1ABC", 20, "F    ", "FRANCE", kNew},       // the record valid today; not in the file
      {"DL1ABC/P", 20, "DL   ", "GERMANY", kWorked},
      {"JW5AB", 20, "     ", "", kNew},  // valid only from tomorrow
      {"OH2AB", 20, "     ", "", kNew},  // expired yesterday
  };
  for (const Case& c : cases) {
    const SpotLookup found = look(c.call, c.band, tables);
    EXPECT_EQ(found.dxcc, c.dxcc) << c.call;
    EXPECT_EQ(xbase::TRIM(found.land), c.land) << c.call;
    EXPECT_EQ(found.status, c.status) << c.call;
  }
  EXPECT_EQ(spotterDxcc("OH2AB", tables), "     ");
  EXPECT_EQ(spotterDxcc("F5XX", tables), "F    ");
}

TEST_F(SpotReferenceTest, MissingFilesLeaveTheCallNew) {
  std::filesystem::remove(folder_ + "PACKDXCC.DBF");
  std::filesystem::remove(folder_ + "LAS.DBF");
  SpotReference tables(today_);
  const SpotLookup found = look("DL0XX", 20, tables);
  EXPECT_EQ(found.dxcc, "DL   ");
  EXPECT_EQ(found.status, kNew);
}

}  // namespace
}  // namespace cluster

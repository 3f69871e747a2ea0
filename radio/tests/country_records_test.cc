// The country records a run keeps per prefix pointer: what the relation and the walk along the
// reference read, and read again once the country table changed.
#include "radio/country_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"
#include "radio/prefix.h"
#include "radio/tests/prefix_tables.h"

namespace radio {
namespace {

TEST(CountryRecordsTest, KeptUntilTheCountryTableChanges) {
  const std::filesystem::path shipped = VELMAR_REFDATA_DIR;
  ASSERT_TRUE(std::filesystem::exists(shipped / "laz.dbf"))
      << "No generated reference tables in " << shipped;
  // A copy: the test writes into the country table.
  os::testing::ScratchFolder dir;
  for (const char* file :
       {"synonym.dbf", "synonym.cdx", "laz.dbf", "laz.cdx", "lan.dbf", "lan.cdx"})
    std::filesystem::copy_file(shipped / file, dir.path() / file);
  testing::PrefixServers servers;
  ASSERT_TRUE(servers.open(dir.path().string() + "/"));
  table::DbServer &laz = servers.laz, &la = servers.la;
  bool moved = true;
  const std::uint32_t recno = findPrefixRecord("DL1ABC", servers.synonym, laz, moved);
  ASSERT_NE(recno, 0u);
  // What the search with its move gives.
  ASSERT_EQ(SRCH_DXC("DL1ABC", servers.synonym, laz), recno);
  const std::uint32_t first = la.recNo();
  const std::string dxcc = la.fieldGet("DXCC").asString();

  CountryRecords records;
  const std::vector<CountryRecord>& read = records.of(recno, moved, laz, la);
  ASSERT_FALSE(read.empty());
  EXPECT_EQ(read.front().dxcc.asString(), dxcc);
  la.goTop();  // kept: neither server moves
  const std::uint32_t top = la.recNo(), lazAt = laz.recNo();
  EXPECT_EQ(records.of(recno, false, laz, la).front().zone.asString(),
            read.front().zone.asString());
  EXPECT_EQ(la.recNo(), top);
  EXPECT_EQ(laz.recNo(), lazAt);

  {
    table::WorkArea other;
    other.use((dir.path() / "lan.dbf").string(), "", {.shared = true});
    other.goTo(first);
    ASSERT_TRUE(other.rlock());
    other.fieldPut("ZN", xbase::Value("77"));
    other.unlock();
  }
  la.goTop();  // away from the record: only a fresh read finds it again
  const std::vector<CountryRecord>& again = records.of(recno, false, laz, la);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front().zone.asString(), "77");
  EXPECT_EQ(again.front().dxcc.asString(), dxcc);
}

}  // namespace
}  // namespace radio

// The country table's rebuild on tables as operators keep them for years: written by other
// programs in a DOS code page or none, named in capitals, with lower-case and duplicate
// references, validity dates and records marked deleted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/ref_servers.h"
#include "data/reference_layouts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "reference/country_rebuild.h"

namespace reference {
namespace {

using xbase::Value;

struct Record {
  const char* ref;
  const char* wpr;
  const char* land;  // stored bytes, in the table's code page
  xbase::Date from, until;
  bool deleted = false;
};

using Fields = std::vector<std::string>;  // the stored bytes of every field

// Every record's field bytes in record order, deleted ones included.
std::vector<Fields> storedRecords(const std::string& file) {
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{true, true});
  area.setDeletedShown(true);
  std::vector<Fields> records;
  for (std::uint32_t recno = 1; recno <= area.lastRec(); ++recno) {
    area.goTo(recno);
    Fields fields;
    for (int pos = 1; pos <= area.fcount(); ++pos) fields.push_back(area.fieldGetRaw(pos));
    records.push_back(fields);
  }
  return records;
}

std::vector<std::string> fileNames(const os::testing::ScratchFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

char languageByte(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(29);
  return char(in.get());
}

TEST(CountryRebuild, KeepsTheTablesOwnBytesAndCodePageAndOnlySortsAndPacks) {
  const xbase::Date reunification = xbase::Date::fromYmd(1990, 10, 3);
  const xbase::Date dayBefore = xbase::Date::fromYmd(1990, 10, 2);
  const Record records[] = {
      {"OE", "", "\x99sterreich", {}, {}},  // Ö in the DOS code pages
      {"DL", "", "Deutschland", reunification, {}},
      {"DL", "K", "Bundesrepublik", {}, dayBefore},
      {"dl", "", "typed by hand", {}, {}},
      {"DL", "", "Deutschland twice", reunification, {}},
      {"F", "", "deleted long ago", {}, {}, true},
      {"DL", "E", "DDR", {}, dayBefore},
  };
  // Record numbers (1-based) in the order the rebuild gives: by reference, coded records in code
  // order before uncoded ones, equal keys as they stood; the deleted record packed away.
  const std::size_t expectedOrder[] = {7, 3, 2, 5, 1, 4};

  const struct {
    const char* table;
    const char* index;
    char language;  // 0x03 Windows-1252, 0x02 DOS 850, 0x01 DOS 437, 0 none
  } cases[] = {{"lan.dbf", "LAN.CDX", 0x03},
               {"lan.dbf", "lan.cdx", 0x02},
               {"LAN.DBF", "LAN.CDX", 0x01},
               {"LAN.DBF", "LAN.CDX", 0x00}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " language " + std::to_string(int(c.language)));
    os::testing::ScratchFolder folder;
    const std::string file = folder / c.table;
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::laDefinition())));
    {
      table::WorkArea area;
      area.use(file, "", table::OpenOptions{false, false});
      for (const Record& r : records) {
        ASSERT_TRUE(area.append());
        area.fieldPut("REF_LA", Value(r.ref));
        area.fieldPut("WPR", Value(r.wpr));
        area.fieldPutRaw(area.fieldPos("LAND"), r.land);
        area.fieldPut("VON_DATUM", Value(r.from));
        area.fieldPut("BIS_DATUM", Value(r.until));
        if (r.deleted) area.deleteRecord();
      }
      ASSERT_EQ(table::createOrders(area, folder / c.index, data::orderSpecs(data::lanLayout())),
                table::CreateResult::kOk);
    }
    {
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(29);
      f.put(c.language);
    }
    const std::vector<Fields> before = storedRecords(file);
    const std::vector<std::string> filesBefore = fileNames(folder);

    ASSERT_EQ(rebuildCountryTable(folder.path()), RebuildResult::kDone);

    EXPECT_EQ(languageByte(file), c.language);
    std::vector<Fields> expected;
    for (std::size_t recno : expectedOrder) expected.push_back(before[recno - 1]);
    EXPECT_EQ(storedRecords(file), expected);
    EXPECT_EQ(fileNames(folder), filesBefore);  // no work file left, no name changed

    // The rebuilt index finds every reference at the record a look-up must meet first.
    table::WorkArea area;
    area.use(file, "", table::OpenOptions{true, true});
    ASSERT_TRUE(area.setIndex(folder / c.index));
    area.setDeletedShown(false);
    for (const auto& [ref, land] : {std::pair{"DL", "DDR"}, std::pair{"OE", "\x99sterreich"},
                                    std::pair{"dl", "typed by hand"}}) {
      ASSERT_TRUE(area.seek(Value(ref), false)) << ref;
      EXPECT_EQ(xbase::TRIM(area.fieldGetRaw(area.fieldPos("LAND"))), land);
    }
    EXPECT_FALSE(area.seek(Value("F"), false));
  }
}

}  // namespace
}  // namespace reference

#include "data/award_tables.h"

#include <gtest/gtest.h>

#include "data/dbcreate.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/structure_copy.h"
#include "platform/table/work_area.h"

namespace data {
namespace {

std::string describe(const table::FieldSpec& f) {
  return f.name + " " + f.type + std::to_string(f.width) + "." + std::to_string(f.decimals);
}

// Field `pos` (1-based) of a layout as "NAME Tw.d".
std::string at(const std::vector<table::FieldSpec>& fields, std::size_t pos) {
  return pos >= 1 && pos <= fields.size() ? describe(fields[pos - 1]) : "none";
}

TEST(AwardTables, LayoutsHoldTheirFieldsAtTheirPositions) {
  struct Case {
    const char* table;
    std::vector<table::FieldSpec> fields;
    std::size_t count;
    std::vector<std::pair<std::size_t, const char*>> expected;
  };
  const Case cases[] = {
      {"DXCC_DPL",
       dxccResultLayout(),
       11,
       {{1, "DXCC C5.0"},
        {2, "LAND_ C38.0"},
        {3, "DEL_CTRY N1.0"},
        {4, "PREFIX_ C8.0"},
        {5, "CALL_ C10.0"},
        {6, "SUFFIX_ C6.0"},
        {7, "DATE_ D8.0"},
        {8, "TIME_ C5.0"},
        {9, "BAND_ N3.0"},
        {10, "MODE_ C8.0"},
        {11, "DSTATUS C10.0"}}},
      {"DXCCMBND 5",
       dxccMultiBandLayout(kFiveBands),
       44,
       {{4, "PREFIX80 C8.0"},
        {11, "DSTATUS80 C10.0"},
        {19, "DSTATUS40 C10.0"},
        {27, "DSTATUS20 C10.0"},
        {35, "DSTATUS15 C10.0"},
        {42, "MODE10 C8.0"},
        {43, "DSTATUS10 C10.0"},
        {44, "STATUSMB C1.0"}}},
      {"DXCCMBND 9",
       dxccMultiBandLayout(kNineBands),
       76,
       {{4, "PREFIX160 C8.0"},
        {7, "DATE160 D8.0"},
        {9, "BAND160 N3.0"},
        {11, "DSTATUS160 C10.0"},
        {75, "DSTATUS10 C10.0"},
        {76, "STATUSMB C1.0"}}},
      {"IOTA_DPL",
       iotaResultLayout(),
       11,
       {{1, "IOTA C5.0"}, {2, "DXCC C10.0"}, {3, "IOTANAME C78.0"}, {11, "DSTATUS C10.0"}}},
      {"IOTAMBND",
       iotaMultiBandLayout(),
       76,
       {{3, "IOTANAME C78.0"},
        {11, "DSTATUS160 C10.0"},
        {75, "DSTATUS10 C10.0"},
        {76, "STATUSMB C1.0"}}},
      {"wazsb",
       wazTemplateLayout(false),
       11,
       {{1, "WAZ C2.0"}, {2, "WAZNAME C30.0"}, {3, "DEL_CTRY N1.0"}, {11, "DSTATUS C10.0"}}},
      {"wazmb",
       wazTemplateLayout(true),
       44,
       {{2, "WAZNAME C30.0"},
        {3, "DEL_CTRY N1.0"},
        {11, "DSTATUS80 C10.0"},
        {43, "DSTATUS10 C10.0"},
        {44, "STATUSMB C1.0"}}},
      {"wassb",
       wasTemplateLayout(false),
       11,
       {{1, "WAS C2.0"}, {2, "WASNAME C20.0"}, {3, "DISTRICT C1.0"}, {9, "BAND_ N3.0"}}},
      {"wasmb",
       wasTemplateLayout(true),
       44,
       {{3, "DISTRICT C1.0"}, {11, "DSTATUS80 C10.0"}, {44, "STATUSMB C1.0"}}},
      {"wacsb",
       wacTemplateLayout(false),
       10,
       {{1, "WAC C2.0"}, {2, "WACNAME C20.0"}, {3, "PREFIX_ C8.0"}, {10, "DSTATUS C10.0"}}},
      {"wacmb",
       wacTemplateLayout(true),
       43,
       {{10, "DSTATUS80 C10.0"},
        {18, "DSTATUS40 C10.0"},
        {42, "DSTATUS10 C10.0"},
        {43, "STATUSMB C1.0"}}},
      {"WAE_DPL",
       waeResultLayout(),
       12,
       {{1, "WAE C5.0"}, {3, "DEL_WAE N1.0"}, {4, "PUNKTE N2.0"}, {12, "DSTATUS C10.0"}}},
      {"WAEMBND",
       waeMultiBandLayout(),
       101,
       {{4, "PUNKTE N2.0"},
        {5, "PREFIX160 C8.0"},
        {12, "DSTATUS160 C10.0"},
        {4 + 8 * 10, "DSTATUS6 C10.0"},
        {100, "DSTATUS70 C10.0"},
        {101, "PUNKTE4 N2.0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    EXPECT_EQ(c.fields.size(), c.count);
    for (const auto& [pos, text] : c.expected) EXPECT_EQ(at(c.fields, pos), text) << pos;
  }
}

TEST(AwardTables, DbCreateMakesTheTableItsStructureTableDescribesAndOpensIt) {
  os::testing::ScratchFolder folder;
  const std::string source = folder / "DXCC_DPL.DBF";
  ASSERT_TRUE(table::createTable(source, dxccResultLayout()));
  table::WorkArea area;
  area.use(source, "", {.shared = false});
  ASSERT_TRUE(table::copyStructureExtended(area, folder / "__TEMP__.DBF"));
  _DBCREATE(folder / "COPY.DBF", folder / "__TEMP__.DBF", area, "DPL");
  EXPECT_EQ(area.alias(), "DPL");
  ASSERT_EQ(area.fcount(), 11);
  EXPECT_EQ(area.fieldName(7), "DATE_");
  EXPECT_EQ(area.fieldInfo(9)->width, 3);
  area.close();
  EXPECT_THROW(_DBCREATE(folder / "X.DBF", folder / "MISSING.DBF", area, "X"), xbase::RuntimeError);
}

}  // namespace
}  // namespace data

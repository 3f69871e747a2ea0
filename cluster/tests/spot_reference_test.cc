// The spot look-ups on small reference tables in a scratch program folder: the special
// callsign over its prefix, the country record valid today, the entity list and the status file.
#include "cluster/spot_reference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "data/dxcc_list_file.h"
#include "data/reference_layouts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/spot_line.h"

namespace cluster {
namespace {

using Row = std::map<std::string, xbase::Value>;
using xbase::Date;

void writeTable(const std::string& folder, const table::ServerDefinition& definition,
                const std::vector<Row>& rows, const std::string& index = {},
                const std::vector<table::OrderSpec>& orders = {}) {
  const std::string file = folder + std::string(definition.fileName);
  ASSERT_TRUE(table::createTable(file, table::structureOf(definition)));
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const Row& row : rows) {
    area.append();
    for (const auto& [name, value] : row) area.fieldPut(name, value);
  }
  if (!index.empty()) {
    ASSERT_EQ(table::createOrders(area, folder + index, orders), table::CreateResult::kOk);
  }
}

void writeReference(const std::string& folder, const data::ReferenceLayout& layout,
                    const std::vector<Row>& rows) {
  writeTable(folder, layout.definition, rows, std::string(layout.indexFile),
             data::orderSpecs(layout));
}

Row country(const char* ref, const char* dxcc, const char* land, Date from = {}, Date until = {}) {
  return {{"REF_LA", ref},      {"DXCC", dxcc},    {"ZN", "14"},     {"ITU", "28"},
          {"LAND", land},       {"LAENGE", "0"},   {"BREITE", "10"}, {"VON_DATUM", from},
          {"BIS_DATUM", until}, {"FIRST_LAND", 1}, {"DEL_CTRY", 0}};
}

class SpotReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = os::programFolder();
    folder_ = dir_.str() + "/";
    const Date yesterday = today_ - 1, tomorrow = today_ + 1;
    writeReference(folder_, data::lanLayout(),
                   {country("1", "DL", "GERMANY"), country("2", "F", "FRANCE (OLD)", {}, yesterday),
                    country("2", "F", "FRANCE"), country("3", "JW", "SVALBARD", tomorrow),
                    country("4", "OH", "FINLAND", {}, yesterday)});
    writeReference(folder_, data::lazLayout(),
                   {{{"PREFIX", "DL"}, {"REF_LA", "1"}},
                    {{"PREFIX", "F"}, {"REF_LA", "2"}},
                    {{"PREFIX", "JW"}, {"REF_LA", "3"}},
                    {{"PREFIX", "OH"}, {"REF_LA", "4"}}});
    writeReference(folder_, data::synonymLayout(), {});
    writeReference(folder_, data::la1nLayout(), {});
    writeReference(folder_, data::lasLayout(), {{{"CALLSIGN", "DL0XX"}, {"DXCC", "JW"}}});
    data::CREATEDXCCFILE(folder_);
    static constexpr table::FieldRow kPackFields[] = {
        {"DXCC", 'C', 5, 0, "", ""}, {"B20", 'C', 2, 0, "", ""}, {"B40", 'C', 2, 0, "", ""}};
    table::ServerDefinition pack;
    pack.fileName = "PACKDXCC.DBF";
    pack.fields = kPackFields;
    writeTable(folder_, pack,
               {{{"DXCC", "DL"}, {"B20", "03"}, {"B40", "00"}},
                {{"DXCC", "JW"}, {"B20", "11"}, {"B40", "  "}}},
               "PackDXCC", {{"PackDXCC", "DXCC"}});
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

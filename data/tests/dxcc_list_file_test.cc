#include "data/dxcc_list_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "data/reference_layouts.h"
#include "platform/os/process.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace data {
namespace {

using Fields = std::map<std::string, xbase::Value>;
using xbase::Value;

void makeTable(const std::string& path, const ReferenceLayout& layout,
               const std::vector<Fields>& rows) {
  ASSERT_TRUE(table::createTable(path, table::structureOf(layout.definition)));
  table::WorkArea area;
  area.use(path, "", {.shared = false});
  for (const Fields& row : rows) {
    ASSERT_TRUE(area.append());
    for (const auto& [name, value] : row) area.fieldPut(name, value);
  }
}

Fields entity(const char* dxcc, const char* land, double firstLand, double deleted = 0) {
  return {{"DXCC", Value(dxcc)},        {"LAND", Value(land)}, {"FIRST_LAND", Value(firstLand)},
          {"DEL_CTRY", Value(deleted)}, {"ZN", Value("14")},   {"CN", Value("EU")}};
}

class DxccListFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fields ua9 = entity("UA9", "Asiatic Russia", 1);
    ua9["OBLAST"] = Value("SV");
    ua9["OBLASTNAME"] = Value("Sverdlovsk");
    makeTable(folder / "lan.dbf", lanLayout(),
              {entity("DL", "Germany", 1), entity("F", "France, not first", 0),
               entity("", "No prefix", 1), ua9, entity("Y2", "German Democratic Republic", 1, 1),
               entity("DL", "Germany again", 1)});
    Fields kg4 = entity("KG4", "Guantanamo Bay", 1);
    makeTable(folder / "la1n.dbf", la1nLayout(),
              {entity("DL", "Germany, special", 1), kg4, entity("JW", "Svalbard", 2)});
  }

  std::string dir() const { return folder.str() + "/"; }

  os::testing::ScratchFolder folder;
};

TEST_F(DxccListFileTest, TakesTheFirstLandRecordsOfBothTablesAndSeeksTheCountryTablesOne) {
  // A list of the previous start, with an index in another letter case, is replaced entirely.
  makeTable(folder / "LADXCC.DBF", lanLayout(), {entity("ZZ", "Stale", 1)});
  folder.write("ladxcc.cdx", "not an index");
  CREATEDXCCFILE(dir());

  EXPECT_FALSE(std::filesystem::exists(folder / "ladxcc.cdx"));
  table::WorkArea list;
  list.use(folder / "LADXCC.DBF", "", {.shared = true, .readOnly = true});
  const std::vector<std::string> names = {"DXCC",       "DEL_CTRY", "LAND",   "ZN",
                                          "CN",         "ZEIT",     "ITU",    "OBLAST",
                                          "OBLASTNAME", "WAE",      "LAENGE", "BREITE"};
  ASSERT_EQ(list.fcount(), int(names.size()));
  for (int i = 1; i <= list.fcount(); ++i) EXPECT_EQ(list.fieldName(i), names[i - 1]);
  EXPECT_EQ(list.fieldInfo(3)->width, 38);
  EXPECT_EQ(list.fieldInfo(2)->type, 'N');

  struct Row {
    std::string dxcc, land, oblast, oblastName;
    double deleted;
  };
  const std::vector<Row> expected = {
      {"DL", "Germany", "", "", 0},
      {"UA9", "Asiatic Russia", "SV", "Sverdlovsk", 0},
      {"Y2", "German Democratic Republic", "", "", 1},
      {"DL", "Germany again", "", "", 0},
      {"DL", "Germany, special", "", "", 0},
      {"KG4", "Guantanamo Bay", "", "", 0},
  };
  list.setOrder(0);
  ASSERT_EQ(list.lastRec(), expected.size());
  auto trimmed = [&](const char* field) {
    std::string s = list.fieldGet(field).asString();
    return s.erase(s.find_last_not_of(' ') + 1);
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    list.goTo(std::uint32_t(i + 1));
    SCOPED_TRACE(expected[i].land);
    EXPECT_EQ(trimmed("DXCC"), expected[i].dxcc);
    EXPECT_EQ(trimmed("LAND"), expected[i].land);
    EXPECT_EQ(trimmed("OBLAST"), expected[i].oblast);
    EXPECT_EQ(trimmed("OBLASTNAME"), expected[i].oblastName);
    EXPECT_EQ(list.fieldGet("DEL_CTRY").asNumber(), expected[i].deleted);
  }

  // One key per prefix; each seek lands on the first record with it.
  ASSERT_TRUE(list.setOrder("LADXCC"));
  EXPECT_EQ(list.orderKeyCount(), 4u);
  ASSERT_TRUE(list.seek(Value("DL")));
  EXPECT_EQ(list.recNo(), 1u);
  ASSERT_TRUE(list.seek(Value("KG4")));
  EXPECT_EQ(list.recNo(), 6u);
  EXPECT_FALSE(list.seek(Value("JW")));
  EXPECT_FALSE(list.seek(Value("F")));
  EXPECT_FALSE(list.seek(Value("ZZ")));
}

TEST_F(DxccListFileTest, WithoutFirstLandRecordsTheListIsAnEmptyIndexedTable) {
  makeTable(folder / "lan.dbf", lanLayout(), {entity("F", "France", 0)});
  makeTable(folder / "la1n.dbf", la1nLayout(), {});
  CREATEDXCCFILE(dir());
  table::WorkArea list;
  list.use(folder / "LADXCC.DBF", "", {.shared = true, .readOnly = true});
  EXPECT_EQ(list.lastRec(), 0u);
  ASSERT_TRUE(list.setOrder("LADXCC"));
  EXPECT_EQ(list.orderKeyCount(), 0u);
}

// Field layout and records as an independent dBase reader sees them; exit status 3 when
// dbfread is missing.
constexpr const char* kReader = R"(
import sys
try:
    import dbfread
except ImportError:
    sys.exit(3)
t = dbfread.DBF(sys.argv[1], encoding='cp1252', load=True)
print(' '.join('%s:%s%d' % (f.name, f.type, f.length) for f in t.fields))
for r in t.records:
    print('%s|%s|%s|%s' % (r['DXCC'].strip(), r['DEL_CTRY'], r['LAND'].strip(), r['OBLAST'].strip()))
)";

TEST_F(DxccListFileTest, AnIndependentReaderSeesTheSameTable) {
  CREATEDXCCFILE(dir());
  const std::string out = folder / "read.txt";
  int status = -1;
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    os::Process p =
        os::startProcess({"/bin/sh", "-c", std::string(python) + " -c \"$0\" \"$1\" > \"$2\"",
                          kReader, folder / "LADXCC.DBF", out},
                         dir());
    if (!p.started()) continue;
    status = p.wait();
    if (status == 0) break;
  }
  if (status == 3)
    GTEST_SKIP() << "python3-dbfread is not installed: the independent read is "
                    "skipped";
  ASSERT_EQ(status, 0);
  EXPECT_EQ(os::testing::ScratchFolder::readFile(out),
            "DXCC:C5 DEL_CTRY:N1 LAND:C38 ZN:C2 CN:C2 ZEIT:C6 ITU:C2 OBLAST:C2 OBLASTNAME:C30 "
            "WAE:C5 LAENGE:C7 BREITE:C7\n"
            "DL|0|Germany|\n"
            "UA9|0|Asiatic Russia|SV\n"
            "Y2|1|German Democratic Republic|\n"
            "DL|0|Germany again|\n"
            "DL|0|Germany, special|\n"
            "KG4|0|Guantanamo Bay|\n");
}

}  // namespace
}  // namespace data

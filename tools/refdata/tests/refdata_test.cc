// The generator on a small cty.csv: the tables' structures, the country records field by field
// (signs of position and offset, zones, WAE codes, override records), the pointers with their
// conflicts and skips, and every index file's tag, key length and order.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/ref_servers.h"
#include "data/reference_layouts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/orders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "tools/refdata/cty.h"
#include "tools/refdata/mapping.h"
#include "tools/refdata/writer.h"

namespace refdata {
namespace {

using os::testing::ScratchFolder;

// Germany, Scotland with its WAE-only Shetland (in another ITU zone), the US and Australia with
// zone, position and offset overrides, Spain and the Balearics and Hawaii sharing texts as prefix
// and as exact callsign, a code too long for an override record of its own, Nepal's quarter-hour
// offset and a long name in Windows-1252.
constexpr char kFixture[] =
    "DL,Fed. Rep. of Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DL =DF0XY =DL0ABCDEF "
    "=DL0AF~-2.0~{AF} "
    "=DL0ABCDEFGHIJKLMNOPQRSTU;\n"
    "GM,Scotland,279,EU,14,27,56.82,4.18,0.0,GM MM GM0Z =GB0SI =GB2ABCDEFG;\n"
    "*GM/s,Shetland Islands,279,EU,14,18,60.50,1.50,0.0,GM0Z =GB0SI =2M0ZET;\n"
    "K,United States,291,NA,5,8,37.60,91.87,5.0,K N W K0(4)[7] =K0T(4)[7] KA0(4)[7] K6(3)[6] "
    "=N2NL/MM(7);\n"
    "KH6,Hawaii,110,OC,31,61,21.12,157.48,10.0,KH6 =K0T;\n"
    "VK,Australia,150,OC,30,59,-23.70,-132.33,-10.0,VK VK6(29)[58] =VK6XYZ(29)[58] "
    "VK8<-12.4/-130.8>~-9.5~{OC};\n"
    "UA9,Asiatic Russia,15,AS,17,30,55.88,-84.08,-7.0,R9 UA9 UA9 RA0(19)[33] R0F(40)[75] "
    "=R0FK(40)[75];\n"
    "EA,Spain,281,EU,14,37,40.37,4.88,-1.0,EA =EF6;\n"
    "EA6,Balearic Islands,21,EU,14,37,39.60,-2.95,-1.0,EA6 EF6;\n"
    "3D2/c,Conway Reef,489,OC,32,56,-22.00,-175.00,-12.0,=3D2C(32)[56] =3D2CR;\n"
    "HK0/a,San Andres & Providencia,216,NA,7,11,12.55,81.72,5.0,HK0 5J0(8);\n"
    "9N,Nepal,369,AS,22,42,27.70,-85.33,-5.75,9N;\n"
    "PJ2,Cura\xe7"
    "ao and a name too long for its field,517,SA,9,11,12.17,69.00,4.0,PJ2;\n";

using Record = std::map<std::string, std::string>;  // field -> value, text trimmed

std::string trimmed(std::string s) {
  s.resize(xbase::trimRight(s).size());
  return s;
}

// Every record of a table, by field name; numbers as whole-number text, dates as DTOS.
std::vector<Record> readTable(const std::string& path) {
  table::WorkArea area;
  area.use(path, "", table::OpenOptions{true, true});
  std::vector<Record> records;
  for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
    area.goTo(r);
    Record rec;
    for (int i = 1; i <= area.fcount(); ++i) {
      xbase::Value v = area.fieldGet(i);
      rec[area.fieldName(i)] = v.isNumber()   ? std::to_string(static_cast<long>(v.asNumber()))
                               : v.isString() ? trimmed(v.asString())
                                              : trimmed(area.fieldGetRaw(i));
    }
    records.push_back(rec);
  }
  return records;
}

const Record* findBy(const std::vector<Record>& records, const std::string& field,
                     const std::string& value) {
  for (const Record& r : records)
    if (r.at(field) == value) return &r;
  return nullptr;
}

class Generated : public ::testing::Test {
 protected:
  void SetUp() override {
    CtyFile cty = parseCty(kFixture);
    ASSERT_TRUE(cty.errors.empty()) << cty.errors[0].line << ": " << cty.errors[0].message;
    data_ = mapCty(cty.entities);
    std::string error;
    ASSERT_TRUE(writeReferenceData(data_, dir_.str(), &error)) << error;
    lan_ = readTable(dir_ / "lan.dbf");
    laz_ = readTable(dir_ / "laz.dbf");
  }

  std::string refOf(const std::string& prefix) const {
    const Record* p = findBy(laz_, "PREFIX", prefix);
    return p ? p->at("REF_LA") : "<none>";
  }
  const Record& country(const std::string& ref) const {
    const Record* r = findBy(lan_, "REF_LA", ref);
    if (!r) throw std::runtime_error("no country record " + ref);
    return *r;
  }

  ScratchFolder dir_;
  ReferenceData data_;
  std::vector<Record> lan_, laz_;
};

TEST_F(Generated, TablesHaveTheLayoutsStructure) {
  struct Field {
    const char* name;
    char type;
    int width;
  };
  const std::map<std::string, std::vector<Field>> expected = {
      {"laz.dbf", {{"PREFIX", 'C', 6}, {"REF_LA", 'C', 6}}},
      {"lan.dbf",
       {{"REF_LA", 'C', 6},    {"LAND", 'C', 38},      {"BREITE", 'C', 7},     {"LAENGE", 'C', 7},
        {"ZEIT", 'C', 6},      {"CN", 'C', 2},         {"ZN", 'C', 2},         {"DXCC", 'C', 5},
        {"ITU", 'C', 2},       {"WAE", 'C', 5},        {"WPR", 'C', 4},        {"DEL_CTRY", 'N', 1},
        {"BIS_DATUM", 'D', 8}, {"VON_DATUM", 'D', 8},  {"FIRST_LAND", 'N', 1}, {"ADIF_NBR", 'N', 5},
        {"FIRST_WAE", 'N', 1}, {"DEL_WAE", 'N', 1},    {"WAE_BIS", 'D', 8},    {"WAE_VON", 'D', 8},
        {"OBLAST", 'C', 2},    {"OBLASTNAME", 'C', 30}}},
      {"la1n.dbf",
       {{"LAND", 'C', 38},
        {"BREITE", 'C', 7},
        {"LAENGE", 'C', 7},
        {"ZEIT", 'C', 6},
        {"CN", 'C', 2},
        {"ZN", 'C', 2},
        {"DXCC", 'C', 5},
        {"ITU", 'C', 2},
        {"WAE", 'C', 5},
        {"WPR", 'C', 4},
        {"DEL_CTRY", 'N', 1},
        {"FIRST_LAND", 'N', 1},
        {"ADIF_NBR", 'N', 5},
        {"FIRST_WAE", 'N', 1},
        {"DEL_WAE", 'N', 1},
        {"WAE_BIS", 'D', 8},
        {"WAE_VON", 'D', 8}}},
      {"la2.dbf",
       {{"DXCC", 'C', 5}, {"ADD_DXCC", 'C', 5}, {"FROM_DATE", 'D', 8}, {"TO_DATE", 'D', 8}}},
      {"synonym.dbf", {{"SYNONYME", 'C', 2}, {"ERSATZ", 'C', 3}}},
      {"LAS.DBF",
       {{"CALLSIGN", 'C', 20}, {"DXCC", 'C', 5}, {"ZN", 'C', 2}, {"ITU", 'C', 2}, {"CN", 'C', 2}}},
  };
  for (const auto& [file, fields] : expected) {
    table::WorkArea area;
    area.use(dir_ / file, "", table::OpenOptions{true, true});
    ASSERT_EQ(area.fcount(), static_cast<int>(fields.size())) << file;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const table::FieldDescriptor* d = area.fieldInfo(static_cast<int>(i) + 1);
      EXPECT_EQ(area.fieldName(static_cast<int>(i) + 1), fields[i].name) << file;
      EXPECT_EQ(d->type, fields[i].type) << file << " " << fields[i].name;
      EXPECT_EQ(d->width, fields[i].width) << file << " " << fields[i].name;
      EXPECT_EQ(d->decimals, 0) << file << " " << fields[i].name;
    }
  }
  EXPECT_EQ(readTable(dir_ / "la1n.dbf").size(), 0u);
  EXPECT_EQ(readTable(dir_ / "la2.dbf").size(), 0u);
  EXPECT_EQ(readTable(dir_ / "synonym.dbf").size(), 0u);
}

TEST_F(Generated, CountryRecordsTakeTheProgramsSignsAndCodes) {
  struct Row {
    const char* ref;
    const char* land;
    const char* breite;
    const char* laenge;
    const char* zeit;
    const char* cn;
    const char* zn;
    const char* dxcc;
    const char* itu;
    const char* wae;
    const char* firstLand;
    const char* adif;
    const char* firstWae;
  };
  // Berlin lies east and Germany runs an hour ahead of UTC; the US lies west and behind;
  // Australia south and ahead.
  const Row rows[] = {
      {"DL", "Fed. Rep. of Germany", "51.00", "10.00", "1.0", "EU", "14", "DL", "28", "DL", "1",
       "230", "1"},
      {"K", "United States", "37.60", "-91.87", "-5.0", "NA", "05", "K", "08", "", "1", "291", "0"},
      {"VK", "Australia", "-23.70", "132.33", "10.0", "OC", "30", "VK", "59", "", "1", "150", "0"},
      {"GM/S", "Shetland Islands", "60.50", "-1.50", "0.0", "EU", "14", "GM", "18", "GM/S", "0",
       "279", "1"},
      {"3D2/C", "Conway Reef", "-22.00", "175.00", "12.0", "OC", "32", "3D2/C", "56", "", "1",
       "489", "0"},
      {"9N", "Nepal", "27.70", "85.33", "5.75", "AS", "22", "9N", "42", "", "1", "369", "0"},
      // Override records: the entity's record with the overridden values, never first.
      {"K#1", "United States", "37.60", "-91.87", "-5.0", "NA", "04", "K", "07", "", "0", "291",
       "0"},
      {"K#2", "United States", "37.60", "-91.87", "-5.0", "NA", "03", "K", "06", "", "0", "291",
       "0"},
      {"VK#1", "Australia", "-23.70", "132.33", "10.0", "OC", "29", "VK", "58", "", "0", "150",
       "0"},
      {"VK#2", "Australia", "-12.40", "130.80", "9.5", "OC", "30", "VK", "59", "", "0", "150", "0"},
      {"UA9#2", "Asiatic Russia", "55.88", "84.08", "7.0", "AS", "40", "UA9", "75", "", "0", "15",
       "0"},
      {"#1", "San Andres & Providencia", "12.55", "-81.72", "-5.0", "NA", "08", "HK0/A", "11", "",
       "0", "216", "0"},
  };
  for (const Row& row : rows) {
    const Record& r = country(row.ref);
    EXPECT_EQ(r.at("LAND"), row.land) << row.ref;
    EXPECT_EQ(r.at("BREITE"), row.breite) << row.ref;
    EXPECT_EQ(r.at("LAENGE"), row.laenge) << row.ref;
    EXPECT_EQ(r.at("ZEIT"), row.zeit) << row.ref;
    EXPECT_EQ(r.at("CN"), row.cn) << row.ref;
    EXPECT_EQ(r.at("ZN"), row.zn) << row.ref;
    EXPECT_EQ(r.at("DXCC"), row.dxcc) << row.ref;
    EXPECT_EQ(r.at("ITU"), row.itu) << row.ref;
    EXPECT_EQ(r.at("WAE"), row.wae) << row.ref;
    EXPECT_EQ(r.at("FIRST_LAND"), row.firstLand) << row.ref;
    EXPECT_EQ(r.at("ADIF_NBR"), row.adif) << row.ref;
    EXPECT_EQ(r.at("FIRST_WAE"), row.firstWae) << row.ref;
    EXPECT_EQ(r.at("WPR"), "") << row.ref;
    EXPECT_EQ(r.at("DEL_CTRY"), "0") << row.ref;
    EXPECT_EQ(r.at("DEL_WAE"), "0") << row.ref;
    EXPECT_EQ(r.at("BIS_DATUM"), "") << row.ref;
    EXPECT_EQ(r.at("OBLAST"), "") << row.ref;
  }
  // One record per entity plus one per distinct override, stored in REF_LA order.
  EXPECT_EQ(lan_.size(), 13u + 7u);
  EXPECT_EQ(country("PJ2").at("LAND"),
            "Cura\u00e7"
            "ao and a name too long for its fi");
  for (std::size_t i = 1; i < lan_.size(); ++i)
    EXPECT_LT(lan_[i - 1].at("REF_LA"), lan_[i].at("REF_LA"));
}

TEST_F(Generated, PointersResolveAliasesAndSkipWhatTheTableCannotHold) {
  const std::pair<const char*, const char*> pointers[] = {
      {"DA", "DL"},
      {"K", "K"},
      {"K0", "K#1"},
      {"KA0", "K#1"},
      {"K6", "K#2"},
      {"VK6", "VK#1"},
      {"VK8", "VK#2"},
      {"RA0", "UA9#1"},
      {"R0F", "UA9#2"},
      {"UA9", "UA9"},
      {"5J0", "#1"},
      // The WAE-only entity takes a prefix from its DXCC entity; a prefix that is also an exact
      // callsign stays a prefix.
      {"GM0Z", "GM/S"},
      {"EF6", "EA6"},
      {"KH6", "KH6"},
  };
  for (const auto& [prefix, ref] : pointers) EXPECT_EQ(refOf(prefix), ref) << prefix;
  // Exact callsigns are never pointers: each would capture the calls beginning with it.
  for (const char* call : {"DF0XY", "K0T", "VK6XYZ", "R0FK", "3D2C", "GB0SI", "N2NL/MM"})
    EXPECT_EQ(refOf(call), "<none>") << call;

  std::map<std::string, std::string> skipped;  // item -> reason
  for (const Skipped& s : data_.skipped) skipped[s.entity + " " + s.item] = s.reason;
  const std::map<std::string, std::string> expected = {
      {"DL =DL0ABCDEFGHIJKLMNOPQRSTU", "callsign longer than 20 characters"},
      {"DL =DL0AF", "callsign's own position or offset not kept"},
      {"GM GM0Z", "pointer replaced"},
      {"KH6 =K0T", "callsign already taken"},
  };
  EXPECT_EQ(skipped, expected);  // the doubled UA9 is one pointer, not a skip

  EXPECT_EQ(laz_.size(), data_.pointers.size());
  for (std::size_t i = 1; i < laz_.size(); ++i)
    EXPECT_LT(laz_[i - 1].at("PREFIX"), laz_[i].at("PREFIX"));
  for (const Record& p : laz_)
    EXPECT_TRUE(findBy(lan_, "REF_LA", p.at("REF_LA"))) << p.at("PREFIX");
}

TEST_F(Generated, IndexFilesHoldOneOrderedTagEach) {
  struct Expected {
    const char* index;
    const char* table;
    const char* tag;
    const char* key;
    const char* field;
    std::size_t keyLength;
  };
  const Expected files[] = {
      {"laz.cdx", "laz.dbf", "LAZ", "PREFIX", "PREFIX", 6},
      {"lan.cdx", "lan.dbf", "LA", "REF_LA", "REF_LA", 6},
      {"lawprn.cdx", "la1n.dbf", "LA1", "WPR", "WPR", 4},
      {"la2.cdx", "la2.dbf", "LA2", "DXCC", "DXCC", 5},
      {"synonym.cdx", "synonym.dbf", "SYNONYM", "SYNONYME", "SYNONYME", 2},
      {"LAS.CDX", "LAS.DBF", "LAS", "CALLSIGN", "CALLSIGN", 20},
  };
  for (const Expected& e : files) {
    auto tags = table::bagOrders(dir_ / e.index);
    ASSERT_TRUE(tags) << e.index;
    ASSERT_EQ(tags->size(), 1u) << e.index;
    const table::OrderInfo& tag = (*tags)[0];
    EXPECT_EQ(tag.name, e.tag);
    EXPECT_EQ(tag.keyExpr, e.key);
    EXPECT_EQ(tag.forExpr, "");
    EXPECT_FALSE(tag.unique);
    EXPECT_EQ(tag.keyLength, e.keyLength) << e.index;
    // Other engines open a structural index (the table's own name) only when the table says so.
    const bool structural = xbase::UPPER(std::filesystem::path(e.index).stem().string()) ==
                            xbase::UPPER(std::filesystem::path(e.table).stem().string());
    EXPECT_EQ(dir_.read(e.table).at(28), structural ? 1 : 0) << e.table;

    // The walk meets every record once, in the stored byte order of the keyed field.
    std::vector<Record> records = readTable(dir_ / e.table);
    table::WorkArea area;
    area.use(dir_ / e.table, "", table::OpenOptions{true, true});
    ASSERT_TRUE(area.setIndex(dir_ / e.index)) << e.index;
    const int field = area.fieldPos(e.field);
    std::vector<bool> seen(records.size(), false);
    std::string previous;
    std::size_t walked = 0;
    for (area.goTop(); !area.eof(); area.skip(), ++walked) {
      std::string key = area.fieldGetRaw(field);
      ASSERT_GE(area.recNo(), 1u);
      ASSERT_LE(area.recNo(), records.size());
      EXPECT_FALSE(seen[area.recNo() - 1]);
      seen[area.recNo() - 1] = true;
      EXPECT_LE(previous, key) << e.index;
      previous = key;
    }
    EXPECT_EQ(walked, records.size()) << e.index;
  }

  // The look-up pads the prefix to the key length and seeks it exactly.
  table::WorkArea laz;
  laz.use(dir_ / "laz.dbf", "", table::OpenOptions{true, true});
  ASSERT_TRUE(laz.setIndex(dir_ / "laz.cdx"));
  ASSERT_TRUE(laz.seek(xbase::Value("KA0   ")));
  std::vector<Record> records = readTable(dir_ / "laz.dbf");
  EXPECT_EQ(records[laz.recNo() - 1].at("REF_LA"), "K#1");
}

// The program's servers read the generated tables through their own index files.
TEST_F(Generated, ServersResolvePrefixesThroughTheShippedIndexes) {
  std::string previous = os::programFolder();
  os::setProgramFolder(dir_.str());
  {
    data::LAZ laz;
    data::LA la;
    data::SYNONYM synonym;
    ASSERT_TRUE(laz.used() && la.used() && synonym.used());
    ASSERT_TRUE(data::relateCountries(laz, la));
    const std::pair<const char*, const char*> cases[] = {
        {"DA    ", "DL"}, {"KA0   ", "K"}, {"VK8   ", "VK"}, {"5J0   ", "HK0/A"}};
    for (const auto& [prefix, dxcc] : cases) {
      ASSERT_TRUE(laz.seek(xbase::Value(prefix))) << prefix;
      EXPECT_EQ(trimmed(la.get("DXCC").asString()), dxcc) << prefix;
    }
  }
  os::setProgramFolder(previous);
}

TEST_F(Generated, ExactCallsignsGoToTheSpecialCallsignTable) {
  std::vector<std::string> las;
  for (const Record& r : readTable(dir_ / "LAS.DBF"))
    las.push_back(r.at("CALLSIGN") + " " + r.at("DXCC") + " " + r.at("ZN") + "/" + r.at("ITU") +
                  "/" + r.at("CN"));
  // In CALLSIGN order, each with its DXCC entity: a WAE-only entity's callsign counts for its
  // DXCC entity, and of two entities listing one callsign the first stays. Zones and continent
  // are the callsign's own where they differ from those of its DXCC entity.
  const std::vector<std::string> expected = {
      "2M0ZET GM /18/",   "3D2C 3D2/C //", "3D2CR 3D2/C //", "DF0XY DL //",
      "DL0ABCDEF DL //",  "DL0AF DL //AF", "EF6 EA //",      "GB0SI GM //",
      "GB2ABCDEFG GM //", "K0T K 04/07/",  "N2NL/MM K 07//", "R0FK UA9 40/75/",
      "VK6XYZ VK 29/58/",
  };
  EXPECT_EQ(las, expected);
}

TEST(DecimalText, SignsAndDecimals) {
  EXPECT_EQ(degreesText(-0.001), "0.00");
  EXPECT_EQ(degreesText(-177.92), "-177.92");
  EXPECT_EQ(hoursText(-0.0), "0.0");
  EXPECT_EQ(hoursText(5.75), "5.75");
  EXPECT_EQ(hoursText(-3.5), "-3.5");
  EXPECT_EQ(hoursText(12), "12.0");
}

}  // namespace
}  // namespace refdata

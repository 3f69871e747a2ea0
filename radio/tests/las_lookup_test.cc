// The look-ups before and after the prefix search: the special-callsign table, and the country
// record valid on a QSO's date; then whole callsigns of the real list resolved through the
// generated tables as a reader does it, today and on dates of deleted entities.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/reference_layouts.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "radio/prefix.h"
#include "radio/tests/prefix_tables.h"
#include "radio/tests/reference_fixture.h"

namespace radio {
namespace {

using os::testing::ScratchFolder;
using xbase::Date;

TEST(FndSpecialcall, MatchesWholeCallsignsOnly) {
  ScratchFolder dir;
  EXPECT_EQ(FND_SPECIALCALL("EF6", dir.str()), std::nullopt);  // no table: no special calls
  testing::writeTable(dir, data::lasLayout(),
                      {{"KL7ABC", "K"},
                       {"EF6", "EA"},
                       {"EF6", "EA6"},
                       {"4U1ITU", ""},
                       {"ABCDEFGHIJKLMNOPQRST", "DL"}});
  struct Case {
    const char* call;
    std::optional<std::string> dxcc;
  };
  const Case cases[] = {
      {"KL7ABC", "K"},
      {"KL7ABC   ", "K"},
      {"KL7AB", std::nullopt},    // a shorter call is no match
      {"KL7ABCD", std::nullopt},  // nor is a longer one
      {"EF6", "EA"},              // the first entry in index order counts
      {"4U1ITU", ""},
      {"ABCDEFGHIJKLMNOPQRST", "DL"},
      {"ABCDEFGHIJKLMNOPQRSTU", std::nullopt},  // not cut to the key's 20 characters
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FND_SPECIALCALL(c.call, dir.str()), c.dxcc) << c.call;
}

TEST(FndSpecialcall, ATableThatCannotBeOpenedIsSkipped) {
  ScratchFolder dir;
  dir.write("LAS.DBF", "not a table");
  EXPECT_EQ(FND_SPECIALCALL("EF6", dir.str()), std::nullopt);
}

// LAS.DBF of `fields` with `rows` (as many values as fields), and optionally its index.
void writeLas(const ScratchFolder& dir, const std::vector<table::FieldSpec>& fields,
              const std::vector<std::vector<std::string>>& rows, bool indexed = true) {
  ASSERT_TRUE(table::createTable(dir / "LAS.DBF", fields));
  table::WorkArea area;
  area.use(dir / "LAS.DBF", "", table::OpenOptions{false, false});
  for (const auto& row : rows) {
    area.append();
    for (std::size_t i = 0; i < row.size(); ++i) area.fieldPut(static_cast<int>(i) + 1, row[i]);
  }
  if (indexed) {
    ASSERT_EQ(table::createOrders(area, dir / "LAS.CDX", data::orderSpecs(data::lasLayout())),
              table::CreateResult::kOk);
  }
}

TEST(FindSpecialCall, CarriesTheCallsignsOwnZonesAndContinent) {
  ScratchFolder dir;
  writeLas(dir, table::structureOf(data::lasLayout().definition),
           {{"7O2A", "7O", "37", "48", ""}, {"R3TT/UF6V", "4L"}, {"KC4AAA", "CE9", "", "", "AN"}});
  EXPECT_EQ(findSpecialCall("7O2A", dir.str()), (SpecialCallsign{"7O", "37", "48", "  "}));
  EXPECT_EQ(findSpecialCall("R3TT/UF6V", dir.str()), (SpecialCallsign{"4L"}));
  EXPECT_EQ(findSpecialCall("KC4AAA", dir.str()), (SpecialCallsign{"CE9", "  ", "  ", "AN"}));

  // A table of CALLSIGN and DXCC only (as the editor made them) names the entity alone.
  ScratchFolder older;
  writeLas(older, {{"CALLSIGN", 'C', 20}, {"DXCC", 'C', 5}}, {{"7O2A", "7O"}});
  EXPECT_EQ(findSpecialCall("7O2A", older.str()), (SpecialCallsign{"7O"}));
}

// A run that handles no events between records reads the table once; a change made meanwhile is
// seen from the next hold on, and another folder is looked up afresh.
TEST(FindSpecialCall, AHoldReadsTheTableOnceAndAChangeIsSeenAfterIt) {
  ScratchFolder dir, other;
  const auto las = table::structureOf(data::lasLayout().definition);
  writeLas(dir, las, {{"7O2A", "7O"}});
  writeLas(other, las, {{"7O2A", "4W"}});
  {
    SpecialCallsHeld hold;
    EXPECT_EQ(FND_SPECIALCALL("7O2A", dir.str()), "7O");
    std::filesystem::remove(dir / "LAS.CDX");
    writeLas(dir, las, {{"7O2A", "JY"}, {"KH6M", "K"}});
    EXPECT_EQ(FND_SPECIALCALL("7O2A", dir.str()), "7O") << "read once in a hold";
    EXPECT_EQ(FND_SPECIALCALL("KH6M", dir.str()), std::nullopt);
    EXPECT_EQ(FND_SPECIALCALL("7O2A", other.str()), "4W");
  }
  EXPECT_EQ(FND_SPECIALCALL("7O2A", dir.str()), "JY");
  EXPECT_EQ(FND_SPECIALCALL("KH6M", dir.str()), "K");
}

// LAS.CDX of another table: one of another CALLSIGN width seeks keys cut to its own width, one of
// the same width points to records that hold other callsigns.
TEST(FindSpecialCall, AnIndexOfAnotherTableNeverGivesAnotherCallsignsEntity) {
  for (int width : {10, 20}) {
    ScratchFolder other;
    writeLas(other, {{"CALLSIGN", 'C', width}, {"DXCC", 'C', 5}}, {{"DL1ABC", "DL"}, {"G4X", "G"}});
    ScratchFolder dir;
    writeLas(dir, table::structureOf(data::lasLayout().definition),
             {{"KL7XX", "K"}, {"3D2CR", "3D2/C"}, {"G4X", "GM"}}, false);
    const std::filesystem::path built = os::resolvePath(other / "LAS.CDX");
    std::filesystem::copy_file(built, dir / built.filename());
    EXPECT_EQ(FND_SPECIALCALL("DL1ABC", dir.str()), std::nullopt) << width;
    if (width != 20) {
      // The table is read through instead: its callsigns are still found.
      EXPECT_EQ(FND_SPECIALCALL("KL7XX", dir.str()), "K");
      EXPECT_EQ(FND_SPECIALCALL("G4X", dir.str()), "GM");
    }
  }
}

// A country table with an undated reference and dated ones, on its REF_LA order.
class CountryOnDate : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string file = dir_ / "lan.dbf";
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::lanLayout().definition)));
    {
      table::WorkArea area;
      area.use(file, "", table::OpenOptions{false, false});
      struct Row {
        const char *ref, *dxcc, *wpr, *from, *until;
      };
      const Row rows[] = {
          {"@Y2", "Y2", "Y2", "", "19901002"}, {"@Y2", "DL", "Y2", "19901003", ""},
          {"DL", "DL", "", "", "19000101"},    {"@X", "A", "X", "19800101", "19700101"},
          {"@X", "B", "X", "19800101", ""},    {"@Z", "Z", "Z", "20000101", "20001231"},
      };
      for (const Row& r : rows) {
        area.append();
        area.fieldPut("REF_LA", r.ref);
        area.fieldPut("DXCC", r.dxcc);
        area.fieldPut("WPR", r.wpr);
        area.fieldPut("VON_DATUM", xbase::STOD(r.from));
        area.fieldPut("BIS_DATUM", xbase::STOD(r.until));
      }
      ASSERT_EQ(table::createOrders(area, dir_ / "lan.cdx", data::orderSpecs(data::lanLayout())),
                table::CreateResult::kOk);
    }
    la_.init(file, true, true);
    ASSERT_TRUE(la_.setIndex(dir_ / "lan.cdx"));
  }

  // The DXCC of the record that counts for `ref` on `date`; "" for none.
  std::string on(const char* ref, Date date) {
    EXPECT_TRUE(la_.seek(xbase::Value(xbase::PADR(ref, 6)), false)) << ref;
    return COUNTRY_ON_DATE(la_, date) ? xbase::RTRIM(la_.fieldGet("DXCC").asString()) : "";
  }

  ScratchFolder dir_;
  table::DbServer la_;
};

TEST_F(CountryOnDate, TakesTheRecordWhoseDatesAdmitTheQso) {
  struct Case {
    const char* ref;
    Date date;
    const char* dxcc;
  };
  const Case cases[] = {
      {"@Y2", Date::fromYmd(1990, 10, 2), "Y2"},
      {"@Y2", Date::fromYmd(1990, 10, 3), "DL"},
      {"@Y2", Date(), "Y2"},
      // A blank WPR is taken without looking at its dates.
      {"DL", Date::fromYmd(2024, 1, 1), "DL"},
      // An until-date before the from-date: valid from the until-date to the day before.
      {"@X", Date::fromYmd(1969, 12, 31), ""},
      {"@X", Date::fromYmd(1970, 1, 1), "A"},
      {"@X", Date::fromYmd(1979, 12, 31), "A"},
      {"@X", Date::fromYmd(1980, 1, 1), "B"},
      // Outside the only record's period nothing counts.
      {"@Z", Date::fromYmd(1999, 12, 31), ""},
      {"@Z", Date::fromYmd(2000, 12, 31), "Z"},
      {"@Z", Date::fromYmd(2001, 1, 1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(on(c.ref, c.date), c.dxcc) << c.ref << " " << DTOS(c.date);
}

// The generated tables of the build, resolved as the QSO entry does it: special callsigns first,
// then the prefix search on the callsign rewritten for the date, then the record valid on it. A
// special callsign names its entity, whose first record stands for it.
class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::string(VELMAR_REFDATA_DIR) + "/";
    ASSERT_TRUE(std::filesystem::exists(folder_ + "LAS.DBF"))
        << "No generated reference tables in " << folder_
        << ": install hamradio-files (cty.csv) and build the target refdata_tables";
    ASSERT_TRUE(servers_.open(folder_));
  }

  struct Found {
    std::string dxcc, itu;
    bool special = false;
  };
  Found resolve(const std::string& call, Date date) {
    table::DbServer& la = servers_.la;
    Found found;
    if (auto code = FND_SPECIALCALL(call, folder_)) {
      found.special = true;
      if (!la.seek(xbase::Value(xbase::PADR(*code, 6)), false)) return found;
    } else {
      bool changed = false;
      std::string text = GUS_KA(call, xbase::DTOC(date), changed);
      if (!SRCH_DXC(text, servers_.synonym, servers_.laz) || !COUNTRY_ON_DATE(la, date))
        return found;
    }
    found.dxcc = xbase::RTRIM(la.fieldGet("DXCC").asString());
    found.itu = la.fieldGet("ITU").asString();
    return found;
  }

  std::string folder_;
  testing::PrefixServers servers_;
};

TEST_F(ShippedData, ExactCallsignsOfTheListAreNoPrefixes) {
  const Date today = Date::fromYmd(2024, 6, 1);
  struct Case {
    const char* call;
    const char* dxcc;
    bool special;
  };
  const Case cases[] = {
      // Ordinary calls that an exact callsign of the list used to capture.
      {"KL7ABC", "KL", false},
      {"3D2CAB", "3D2", false},
      {"DX0KAB", "DU", false},
      {"KH6UVX", "KH6", false},
      {"NH0CZ", "KH0", false},
      {"VP6DAZ", "VP6", false},
      // Texts that are a prefix of one entity and an exact callsign of another.
      {"EF6", "EA", true},
      {"EF6ABC", "EA6", false},
      {"WH7K", "KH6", true},
      {"WH7KAB", "KH7K", false},
      // Exact callsigns longer than a prefix can be.
      {"KC4AAA", "CE9", true},
  };
  for (const Case& c : cases) {
    Found f = resolve(c.call, today);
    EXPECT_EQ(f.dxcc, c.dxcc) << c.call;
    EXPECT_EQ(f.special, c.special) << c.call;
  }
  // Exact callsigns whose prefix carries another ITU zone take their entity's.
  EXPECT_EQ(resolve("RC4I", today).itu, "29");
  EXPECT_EQ(resolve("RC4IAB", today).itu, "30");
  EXPECT_EQ(resolve("RL1O", today).itu, "29");
  EXPECT_EQ(resolve("RL1OAB", today).itu, "19");
  EXPECT_EQ(resolve("RA9J", today).dxcc, "UA9");
  EXPECT_EQ(resolve("RA9JAB", today).itu, "20");
}

TEST_F(ShippedData, ExactCallsignsKeepTheListsOwnZones) {
  struct Case {
    const char* call;
    SpecialCallsign entry;
  };
  const Case cases[] = {
      {"7O2A", {"7O", "37", "48", "  "}},
      {"7O/DL7ZM", {"7O", "37", "48", "  "}},  // whole callsigns with a "/" as well
      {"R3TT/UF6V", {"4L"}},
  };
  for (const Case& c : cases) EXPECT_EQ(findSpecialCall(c.call, folder_), c.entry) << c.call;
}

TEST_F(ShippedData, OldQsosFindTheEntitiesOfTheirTime) {
  struct Case {
    const char* call;
    Date date;
    const char* dxcc;
  };
  const Case cases[] = {
      {"UA9ABC", Date::fromYmd(1990, 6, 1), "UA9"},
      {"UA3ABC", Date::fromYmd(1990, 6, 1), "UA"},
      {"UA2FAB", Date::fromYmd(1990, 6, 1), "UA2"},
      {"UB5ABC", Date::fromYmd(1990, 6, 1), "UR"},
      {"UR2ABC", Date::fromYmd(1990, 6, 1), "ES"},
      {"UP2ABC", Date::fromYmd(1990, 6, 1), "LY"},
      {"UQ2ABC", Date::fromYmd(1990, 6, 1), "YL"},
      {"UC2ABC", Date::fromYmd(1990, 6, 1), "EU"},
      {"UL7ABC", Date::fromYmd(1990, 6, 1), "UN"},
      {"4K1A", Date::fromYmd(1985, 1, 1), "CE9"},
      {"4K2ABC", Date::fromYmd(1985, 1, 1), "R1FJ"},
      // The key the callsign analysis gives a call ending in "/FJL".
      {"R1FJ", Date::fromYmd(1990, 6, 1), "R1FJ"},
      {"R1FJ", Date::fromYmd(1995, 6, 1), "R1FJ"},
      {"UN1AB", Date::fromYmd(1960, 6, 30), "UN1"},
      {"UN1AB", Date::fromYmd(1960, 7, 1), "UA"},
      {"Y24ABC", Date::fromYmd(1990, 10, 2), "Y2"},
      {"Y24ABC", Date::fromYmd(1990, 10, 3), "DL"},
      {"DM2ABC", Date::fromYmd(1975, 1, 1), "Y2"},
      {"OK1ABC", Date::fromYmd(1992, 12, 31), "OK/OL"},
      {"OK1ABC", Date::fromYmd(1993, 1, 1), "OK"},
      {"7O1ABC", Date::fromYmd(1990, 5, 21), "7O/S"},
      {"7O1ABC", Date::fromYmd(1990, 5, 22), "7O"},
      {"PJ2ABC", Date::fromYmd(2010, 10, 9), "PJ/BC"},
      {"PJ2ABC", Date::fromYmd(2010, 10, 10), "PJ2"},
      {"KR6AB", Date::fromYmd(1970, 1, 1), "KR6"},
      // Undated prefixes and callsigns after 1993 are what the list says.
      {"UA9ABC", Date::fromYmd(1994, 1, 1), "UA9"},
      {"DL1ABC", Date::fromYmd(1980, 1, 1), "DL"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resolve(c.call, c.date).dxcc, c.dxcc) << c.call << " " << DTOS(c.date);
}

TEST_F(ShippedData, DeletedEntitiesAreListedWithTheirLastDay) {
  table::DbServer& la = servers_.la;
  ASSERT_TRUE(la.seek(xbase::Value(xbase::PADR("Y2", 6)), false));
  EXPECT_EQ(la.fieldGet("DEL_CTRY").asNumber(), 1);
  EXPECT_EQ(la.fieldGet("FIRST_LAND").asNumber(), 1);
  EXPECT_EQ(la.fieldGet("ADIF_NBR").asNumber(), 229);
  EXPECT_EQ(la.fieldGet("BIS_DATUM").asDate(), Date::fromYmd(1990, 10, 2));
  EXPECT_EQ(xbase::RTRIM(la.fieldGet("WPR").asString()), "");

  // The alternatives of the dated prefix are both entities.
  table::DbServer la1;
  la1.init(folder_ + "la1n.dbf", true, true);
  ASSERT_TRUE(la1.setIndex(folder_ + "lawprn.cdx"));
  ASSERT_TRUE(la1.seek(xbase::Value(xbase::PADR("Y2", 4)), false));
  std::vector<std::string> codes;
  for (; !la1.eof() && xbase::RTRIM(la1.fieldGet("WPR").asString()) == "Y2"; la1.skip(1))
    codes.push_back(xbase::RTRIM(la1.fieldGet("DXCC").asString()));
  EXPECT_EQ(codes, (std::vector<std::string>{"Y2", "DL"}));
}

}  // namespace
}  // namespace radio

#include "radio/prefix.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/reference_layouts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "radio/tests/prefix_tables.h"
#include "radio/tests/reference_fixture.h"

namespace radio {
namespace {

using testing::Rows;
using testing::writeTable;

// Counts the look-ups and keeps their keys.
class CountingTables : public PrefixTables {
 public:
  explicit CountingTables(PrefixTables& inner) : inner_(inner) {}
  std::optional<std::string_view> seekSynonym(std::string_view key) override {
    synonymKeys.emplace_back(key);
    return inner_.seekSynonym(key);
  }
  std::uint32_t seekPrefix(std::string_view prefix) override {
    prefixKeys.emplace_back(prefix);
    return inner_.seekPrefix(prefix);
  }
  std::vector<std::string> synonymKeys, prefixKeys;

 private:
  PrefixTables& inner_;
};

class SrchDxcTest : public ::testing::Test {
 protected:
  void open(const Rows& synonyms, const Rows& prefixes) {
    writeTable(dir_, data::synonymLayout(), synonyms);
    writeTable(dir_, data::lazLayout(), prefixes);
    // The country table is not searched; an empty one serves the relation.
    ASSERT_TRUE(
        table::createTable(dir_ / "lan.dbf", table::structureOf(data::lanLayout().definition)));
    {
      table::WorkArea area;
      area.use(dir_ / "lan.dbf", "", table::OpenOptions{false, false});
      ASSERT_EQ(table::createOrder(area, dir_ / "lan.cdx", {"la", "REF_LA"}),
                table::CreateResult::kOk);
    }
    ASSERT_TRUE(servers_.open(dir_.str() + "/"));
  }
  // The REF_LA the search ends on, "" for none.
  std::string find(std::string_view call) {
    std::uint32_t recno = SRCH_DXC(call, servers_.synonym, servers_.laz);
    if (recno == 0) return "";
    EXPECT_EQ(servers_.laz.recNo(), recno);
    return xbase::RTRIM(servers_.laz.fieldGet("REF_LA").asString());
  }

  os::testing::ScratchFolder dir_;
  testing::PrefixServers servers_;
};

TEST_F(SrchDxcTest, LongestPrefixWinsWithinTheFirstSixCharacters) {
  open({}, {{"K", "K"}, {"KH6", "KH6"}, {"KH6X", "KH6X"}, {"ABCDEF", "SIX"}, {"DL", "DL"}});
  EXPECT_EQ(find("KH6ABC"), "KH6");
  EXPECT_EQ(find("KH6XYZ"), "KH6X");
  EXPECT_EQ(find("K1ABC"), "K");
  EXPECT_EQ(find("KH6"), "KH6");
  EXPECT_EQ(find("DL1ABC    "), "DL");
  EXPECT_EQ(find("ABCDEFGH"), "SIX");
  EXPECT_EQ(find("ABCDE"), "");
  EXPECT_EQ(find("QQ1ABC"), "");
  EXPECT_EQ(find(""), "");
  EXPECT_EQ(find("      "), "");
  // Calls are keys, never expression text: quotes and operators are just characters.
  EXPECT_EQ(find("K'+\"X)"), "K");
  EXPECT_EQ(find("'DL'"), "");
}

TEST_F(SrchDxcTest, SynonymsRewriteTheHeadOfTheCall) {
  // A two-character replacement ending in "0" takes the call-area digit as well.
  open({{"R9", "UA0"}, {"R8", "UA9"}, {"R", "U"}, {"X", ""}},
       {{"UA0", "UA0"}, {"UA0BC", "UA0BC"}, {"UA9", "UA9"}, {"UA1", "UA1"}, {"DL", "DL"}});
  EXPECT_EQ(find("R9ABC"), "UA0BC");
  EXPECT_EQ(find("R8ABC"), "UA9");
  // The one-character key only when no two-character key matches.
  EXPECT_EQ(find("RA1ABC"), "UA1");
  EXPECT_EQ(find("XDL1AB"), "DL");
  EXPECT_EQ(find("DL1AB"), "DL");
}

// LEFT and LEN count characters, so a letter beyond ASCII in the call or in a replacement
// counts once, whichever way the search goes.
TEST_F(SrchDxcTest, LettersBeyondAsciiCountAsOneCharacter) {
  open({{"Q9", "Ü"}, {"Ä", "DL"}}, {{"ÖK1", "OK1"},
                                    {"ÖK1ABC", "SIX"},
                                    {"Ü1", "U1"},
                                    {"Ü1ABCD", "SIXU"},
                                    {"DLX", "DLX"},
                                    {"DL", "DL"}});
  const std::pair<const char*, const char*> cases[] = {
      {"ÖK1XYZ", "OK1"},    {"ÖK1ABCD", "SIX"}, {"Q91AB", "U1"},
      {"Q91ABCDE", "SIXU"}, {"ÄX1ABC", "DLX"},  {"Ä1ABC", "DL"},
  };
  for (const auto& [call, ref] : cases) EXPECT_EQ(find(call), ref) << call;
}

TEST_F(SrchDxcTest, AtMostTwoSynonymAndSixPrefixLookUps) {
  open({{"R9", "UA0"}, {"R", "U"}}, {{"UA0", "UA0"}, {"DL", "DL"}});
  ServerPrefixTables server(servers_.synonym, servers_.laz);
  struct Case {
    const char* call;
    std::vector<std::string> synonyms, prefixes;
  };
  const Case cases[] = {
      {"QQ1ABCDEF", {"QQ", "Q "}, {"QQ1ABC", "QQ1AB", "QQ1A", "QQ1", "QQ", "Q"}},
      {"DL1ABC", {"DL", "D "}, {"DL1ABC", "DL1AB", "DL1A", "DL1", "DL"}},
      {"R9XYZW", {"R9"}, {"UA0YZW", "UA0YZ", "UA0Y", "UA0"}},
      {"D", {"D ", "D "}, {"D"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    CountingTables counting(server);
    SRCH_DXC(c.call, counting);
    EXPECT_EQ(counting.synonymKeys, c.synonyms) << c.call;
    EXPECT_EQ(counting.prefixKeys, c.prefixes) << c.call;
  }
}

TEST_F(SrchDxcTest, LeavesSoftSeekOff) {
  open({}, {{"DL", "DL"}, {"DM", "DM"}});
  table::tableSettings().softSeek = true;
  // With soft seek a missing "DK" would stand on "DL".
  EXPECT_EQ(find("DK1ABC"), "");
  EXPECT_FALSE(table::tableSettings().softSeek);
}

// The search in memory follows every change of the tables made through other work areas, and
// the visibility of deleted records, as the seeks would.
TEST_F(SrchDxcTest, TheTablesInMemoryFollowTheirChanges) {
  open({{"R9", "UA0"}, {"X", ""}}, {{"DL", "DL"}, {"DL1", "DL1"}, {"UA0", "UA0"}, {"K", "K"}});
  EXPECT_EQ(find("DL1ABC"), "DL1");
  EXPECT_EQ(find("R9ABC"), "UA0");
  {
    table::WorkArea laz;
    laz.use(dir_ / "laz.dbf", "", {.shared = true});
    ASSERT_TRUE(laz.setIndex(dir_ / "laz.cdx"));
    ASSERT_TRUE(laz.append());
    laz.fieldPut("PREFIX", "DL1A");
    laz.fieldPut("REF_LA", "DL1A");
    laz.commit();
    ASSERT_TRUE(laz.seek(xbase::Value("DL1   ")));
    ASSERT_TRUE(laz.rlock());
    laz.deleteRecord();
    laz.unlock();
  }
  EXPECT_EQ(find("DL1ABC"), "DL1A");
  EXPECT_EQ(find("DL1BCD"), "DL1");  // deleted, but deleted records show
  {
    table::HideDeletedGuard hidden;
    EXPECT_EQ(find("DL1BCD"), "DL");
    EXPECT_EQ(find("DL1ABC"), "DL1A");
  }
  EXPECT_EQ(find("DL1BCD"), "DL1");
  {
    table::WorkArea synonym;
    synonym.use(dir_ / "synonym.dbf", "", {.shared = true});
    ASSERT_TRUE(synonym.setIndex(dir_ / "synonym.cdx"));
    ASSERT_TRUE(synonym.seek(xbase::Value("R9")));
    ASSERT_TRUE(synonym.rlock());
    synonym.fieldPut("ERSATZ", "K");
    synonym.unlock();
  }
  EXPECT_EQ(find("R9ABC"), "K");
}

// The generated reference tables of the build.
std::string referenceData() {
  return std::string(VELMAR_REFDATA_DIR) + "/";
}

// What a caller hands to the search for a call written with "/": the base call for a suffix
// such as "/P" or "/QRP", else the shorter part, which is the prefix of the place.
std::string searchText(const std::string& call) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    std::size_t slash = call.find('/', from);
    parts.push_back(call.substr(from, slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  std::erase_if(parts, [](const std::string& p) {
    return p == "P" || p == "M" || p == "MM" || p == "AM" || p == "QRP" || p == "A" ||
           (p.size() == 1 && std::isdigit(static_cast<unsigned char>(p[0])));
  });
  if (parts.size() == 2 && parts[1].size() < parts[0].size()) return parts[1];
  return parts[0];
}

TEST(SrchDxcReferenceData, WellKnownCallsResolveToTheirEntityZoneAndContinent) {
  ASSERT_TRUE(std::filesystem::exists(referenceData() + "laz.dbf"))
      << "No generated reference tables in " << referenceData()
      << ": install hamradio-files (cty.csv) and build the target refdata_tables";
  testing::PrefixServers servers;
  ASSERT_TRUE(servers.open(referenceData()));
  struct Case {
    const char* call;
    const char* dxcc;
    const char* zone;
    const char* continent;
  };
  const Case cases[] = {
      // Europe
      {"DL1ABC", "DL", "14", "EU"},
      {"DL/G3XYZ", "DL", "14", "EU"},
      {"G3XYZ", "G", "14", "EU"},
      {"G3XYZ/M", "G", "14", "EU"},
      {"F5ABC/P", "F", "14", "EU"},
      {"I2ABC", "I", "15", "EU"},
      {"IT9ABC", "I", "15", "EU"},
      {"EA3ABC", "EA", "14", "EU"},
      {"OH2BH", "OH", "15", "EU"},
      {"SM5ABC", "SM", "14", "EU"},
      {"UA3ABC", "UA", "16", "EU"},
      {"RA3ABC", "UA", "16", "EU"},
      {"UR5ABC", "UR", "16", "EU"},
      {"OK1ABC", "OK", "15", "EU"},
      {"9A1A", "9A", "15", "EU"},
      {"HB9ABC", "HB", "14", "EU"},
      {"PA3ABC", "PA", "14", "EU"},
      {"GM3ABC", "GM", "14", "EU"},
      {"EI7ABC", "EI", "14", "EU"},
      // North America
      {"W1AW", "K", "05", "NA"},
      {"W6ABC", "K", "03", "NA"},
      {"W1AW/KH6", "KH6", "31", "OC"},
      {"VE3ABC", "VE", "04", "NA"},
      {"XE1ABC", "XE", "06", "NA"},
      {"KL7QQQ", "KL", "01", "NA"},
      {"KP4ABC", "KP4", "08", "NA"},
      {"VP9ABC", "VP9", "05", "NA"},
      // South America
      {"PY2ABC", "PY", "11", "SA"},
      {"LU1ABC", "LU", "13", "SA"},
      {"CE3ABC", "CE", "12", "SA"},
      {"HK3ABC", "HK", "09", "SA"},
      {"OA4ABC", "OA", "10", "SA"},
      // Africa
      {"ZS6ABC", "ZS", "38", "AF"},
      {"5Z4ABC", "5Z", "37", "AF"},
      {"CN8ABC", "CN", "33", "AF"},
      {"SU1ABC", "SU", "34", "AF"},
      {"EA8ABC", "EA8", "33", "AF"},
      {"9J2ABC", "9J", "36", "AF"},
      // Asia
      {"JA1ABC", "JA", "25", "AS"},
      {"JA1ABC/1", "JA", "25", "AS"},
      {"BY1ABC", "BY", "24", "AS"},
      {"VU2ABC", "VU", "22", "AS"},
      {"UA9ABC", "UA9", "17", "AS"},
      {"HL1ABC", "HL", "25", "AS"},
      {"4X1ABC", "4X", "20", "AS"},
      {"A61ABC", "A6", "21", "AS"},
      // Oceania and Antarctica
      {"VK2ABC", "VK", "30", "OC"},
      {"VK2ABC/QRP", "VK", "30", "OC"},
      {"ZL1ABC", "ZL", "32", "OC"},
      {"DU1ABC", "DU", "27", "OC"},
      {"YB0ABC", "YB", "28", "OC"},
      {"KH6QQQ", "KH6", "31", "OC"},
      {"VP8ABC", "VP8", "13", "SA"},
  };
  for (const Case& c : cases) {
    const std::string text = searchText(c.call);
    std::uint32_t recno = SRCH_DXC(text, servers.synonym, servers.laz);
    ASSERT_NE(recno, 0u) << c.call;
    // Prefixes whose entity changed name a dated reference; today's record counts.
    ASSERT_TRUE(COUNTRY_ON_DATE(servers.la, xbase::Date::fromYmd(2024, 6, 1)))
        << c.call << ": no country record";
    EXPECT_EQ(xbase::RTRIM(servers.la.fieldGet("DXCC").asString()), c.dxcc) << c.call;
    EXPECT_EQ(servers.la.fieldGet("ZN").asString(), c.zone) << c.call;
    EXPECT_EQ(servers.la.fieldGet("CN").asString(), c.continent) << c.call;
  }
}

TEST(SrchDxcReferenceData, TheTablesInMemoryFindWhatTheSeeksFind) {
  ASSERT_TRUE(std::filesystem::exists(referenceData() + "laz.dbf"))
      << "No generated reference tables in " << referenceData();
  testing::PrefixServers servers;
  ASSERT_TRUE(servers.open(referenceData()));
  ServerPrefixTables seeks(servers.synonym, servers.laz);
  std::size_t found = 0;
  for (const char* head : {"DL1", "G3",  "UA9", "R9", "RK0", "3DA", "KC4", "KH6", "VP8", "QQ9",
                           "0Z",  "A61", "EA8", "W1", "VE3", "BY1", "ZL1", "E",   "K",   ""})
    for (const char* tail : {"", "A", "AB", "ABC", "ABCDEFG", "/P", "  "}) {
      const std::string call = std::string(head) + tail;
      const std::uint32_t seeked = SRCH_DXC(call, seeks);
      EXPECT_EQ(SRCH_DXC(call, servers.synonym, servers.laz), seeked) << call;
      if (seeked) {
        EXPECT_EQ(servers.laz.recNo(), seeked) << call;
        ++found;
      }
    }
  EXPECT_GT(found, 100u);
}

// Without its move, the search finds the same records and leaves both servers where they stood.
TEST(SrchDxcReferenceData, TheRecordFoundWithoutTheMoveIsTheSearchs) {
  ASSERT_TRUE(std::filesystem::exists(referenceData() + "laz.dbf"))
      << "No generated reference tables in " << referenceData();
  testing::PrefixServers servers;
  ASSERT_TRUE(servers.open(referenceData()));
  std::size_t found = 0;
  for (const char* call : {"DL1ABC", "G3XYZ", "UA9AA", "3DA0RU", "KH6ABC", "QQ9ZZZ", "R9", ""}) {
    ASSERT_TRUE(servers.laz.goTop());
    const std::uint32_t lazAt = servers.laz.recNo(), laAt = servers.la.recNo();
    bool moved = true;
    const std::uint32_t recno = findPrefixRecord(call, servers.synonym, servers.laz, moved);
    EXPECT_FALSE(moved) << call;
    EXPECT_EQ(servers.laz.recNo(), lazAt) << call;
    EXPECT_EQ(servers.la.recNo(), laAt) << call;
    EXPECT_EQ(SRCH_DXC(call, servers.synonym, servers.laz), recno) << call;
    found += recno != 0;
  }
  EXPECT_GE(found, 5u);
}

TEST(SrchDxcReferenceData, SearchesReadOnlyTheRecordsTheyFind) {
  ASSERT_TRUE(std::filesystem::exists(referenceData() + "laz.dbf"))
      << "No generated reference tables in " << referenceData();
  testing::PrefixServers servers;
  ASSERT_TRUE(servers.open(referenceData()));
  ServerPrefixTables server(servers.synonym, servers.laz);
  for (const char* call : {"DL1ABC", "QQ9ZZZZZ", "W1AW", "3DA0RU", "ZZZZZZ", "KC4AAA"}) {
    CountingTables counting(server);
    const std::uint64_t before = table::WorkArea::recordReads();
    SRCH_DXC(call, counting);
    EXPECT_LE(counting.synonymKeys.size(), 2u) << call;
    EXPECT_LE(counting.prefixKeys.size(), 6u) << call;
    // A found seek reads its record, and the relation the country's; a scan would read thousands.
    EXPECT_LE(table::WorkArea::recordReads() - before, 16u) << call;
  }
}

TEST(GusKa, FormerUssrPrefixesBefore1994) {
  xbase::DateFormatGuard format("DD.MM.YYYY");
  struct Case {
    const char* call;
    const char* result;
  };
  const Case cases[] = {
      {"EM5ABC", "_B5ABC"}, {"EM1ABC", "_A1ABC"}, {"4K9ABC", "-4K9ABC"}, {"4J9ABC", "_4J9ABC"},
      {"UP2ABC", "LY2ABC"}, {"UA9ABC", "_A9ABC"}, {"R1ABC", "U1ABC"},    {"UK5ABC", "_B5ABC"},
      {"RK8ABC", "_K8ABC"}, {"UQ2ABC", "YL2ABC"}, {"UT5ABC", "_B5ABC"},  {"UA5ABC", "_A5ABC"},
      {"UN7ABC", "_N7ABC"}, {"RO5ABC", "_O5ABC"}, {"EU1ABC", "_A1ABC"},
  };
  for (const Case& c : cases) {
    bool changed = false;
    EXPECT_EQ(GUS_KA(c.call, "31.12.1993", changed), c.result) << c.call;
    EXPECT_TRUE(changed) << c.call;
  }
  for (const char* call : {"DL1ABC", "U", "", "UU"}) {
    bool changed = false;
    GUS_KA(call, "31.12.1993", changed);
    EXPECT_EQ(changed, std::string(call) == "UU") << call;
  }
  bool changed = false;
  EXPECT_EQ(GUS_KA("EM5ABC", "01.01.1994", changed), "EM5ABC");
  EXPECT_FALSE(changed);
  // Never set back to false.
  changed = true;
  GUS_KA("DL1ABC", "01.01.1990", changed);
  EXPECT_TRUE(changed);
  // An unreadable date lies before both limits.
  changed = false;
  EXPECT_EQ(GUS_KA("EM5ABC", "xx", changed), "_B5ABC");
  EXPECT_EQ(GUS_KA("KA6AB", "", changed), "KA6AB");
}

TEST(GusKa, UsPseudoPrefixesOnEveryDate) {
  for (auto [format, before, after] : {std::tuple{"DD.MM.YYYY", "14.05.1972", "15.05.1972"},
                                       std::tuple{"MM/DD/YYYY", "05/14/1972", "05/15/1972"}}) {
    xbase::DateFormatGuard guard(format);
    bool changed = false;
    EXPECT_EQ(GUS_KA("KA6AB", before, changed), "KA6AB") << format;
    EXPECT_EQ(GUS_KA("KA6AB", after, changed), "KA6_US") << format;
    EXPECT_EQ(GUS_KA("KA2AB", before, changed), "KA2_US") << format;
    EXPECT_EQ(GUS_KA("KA8AB   ", after, changed), "KA8_US  ") << format;
    EXPECT_EQ(GUS_KA("KA2ABC", after, changed), "KA2ABC") << format;
    EXPECT_EQ(GUS_KA("KC6AB", after, changed), "KC6AB") << format;
    EXPECT_EQ(GUS_KA("KC6ABC", after, changed), "KA6ABC") << format;
    EXPECT_FALSE(changed);
  }
}

TEST(CheckUsa, UndatedUsRules) {
  EXPECT_EQ(CHECKUSA("KA2AB"), "KA2_US");
  EXPECT_EQ(CHECKUSA("KA5AB "), "KA5_US");
  EXPECT_EQ(CHECKUSA("KA6AB"), "KA6AB");
  EXPECT_EQ(CHECKUSA("KC6ABC"), "KA6ABC");
  EXPECT_EQ(CHECKUSA("KC6AB"), "KC6AB");
  EXPECT_EQ(CHECKUSA("UA9ABC"), "UA9ABC");
  EXPECT_EQ(CHECKUSA(""), "");
}

TEST(FndWpx, PrefixUpToTheLastDigit) {
  struct Case {
    const char* call;
    const char* wpx;
  };
  const Case cases[] = {
      {"DL1ABC", "DL1  "},   {"3DA0RU", "3DA0 "},   {"2E0ABC", "2E0  "}, {"9ABC", "9A0  "},
      {"DL100ABC", "DL100"}, {"DL1000AB", "DL100"}, {"A", "A0   "},      {"W", "W0   "},
      {"ABCD", "AB0  "},     {"", "     "},         {"    ", "     "},   {"DL1ABC    ", "DL1  "},
      {"9A", "9A0  "},       {"K9", "K9   "},
  };
  for (const Case& c : cases) EXPECT_EQ(FND_WPX(c.call), c.wpx) << c.call;
}

}  // namespace
}  // namespace radio

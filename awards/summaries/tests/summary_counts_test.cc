// The counts of the DXCC and DOK summaries over a fixture log, without windows.
#include "awards/summaries/summary_counts.h"

#include <gtest/gtest.h>

#include "awards/summaries/summary_sources.h"
#include "awards/summaries/tests/summary_fixture.h"

namespace awards::summaries {
namespace {

using testing::LogRow;

class SummaryCountsTest : public testing::SummaryTest {
 protected:
  // Entities: DL, F, 3Y (in both tables: the country table's active flag), K and VK active;
  // Y2 and KH5 deleted; FO is no entity (FIRST_LAND 0), nor the blank code. TK counts as F.
  void SetUp() override {
    SummaryTest::SetUp();
    writeReferences(
        {{"DL", "Germany", 0.0, 1.0},
         {"F", "France", 0.0, 1.0},
         {"Y2", "GDR", 1.0, 1.0},
         {"3Y", "Bouvet", 0.0, 1.0},
         {"K", "USA", 0.0, 1.0},
         {"VK", "Australia", 0.0, 1.0},
         {"FO", "Polynesia", 0.0, 0.0},
         {"", "Nowhere", 0.0, 1.0}},
        {{"3Y", "Bouvet", 1.0, 1.0}, {"KH5", "Palmyra", 1.0, 1.0}, {"TK", "Corsica", 0.0, 0.0}},
        {{"F", "TK", xbase::Date(), xbase::Date()}});
  }

  DxccSummaryRun dxccRun() {
    std::string failed;
    auto entities = readEntities(&failed);
    EXPECT_TRUE(entities) << failed;
    return {.bands = radio::velBands().GETACTIVEBANDS(),
            // DUAL stands in the phone and the RTTY group; the CW group is empty.
            .modes = {"SSB",  "FM",   "DUAL", "", "", "", "",    "", "", "", "", "",
                      "RTTY", "DUAL", "",     "", "", "", "SAT", "", "", "", "", ""},
            .entities = entities.value_or(std::vector<Entity>{}),
            .additional = readAdditionalCodes()};
  }

  EntityCounts band(const DxccSummary& s, int number) {
    const std::vector<int> bands = radio::velBands().GETACTIVEBANDS();
    for (std::size_t i = 0; i < bands.size(); ++i)
      if (bands[i] == number) return s.bands[i];
    ADD_FAILURE() << "no band " << number;
    return {};
  }
};

// A country struck off in its editor while another window held the table is no entity of the
// lists, packed or not.
TEST_F(SummaryCountsTest, ACountryStruckOffButNotPackedIsNoEntity) {
  {
    table::WorkArea lan;
    lan.use(scratch_ / "lan.dbf", "", {.shared = false});
    lan.append();
    lan.fieldPut("DXCC", xbase::Value("ZZ9"));
    lan.fieldPut("FIRST_LAND", xbase::Value(1.0));
    lan.deleteRecord();
  }
  std::string failed;
  const auto entities = readEntities(&failed);
  ASSERT_TRUE(entities) << failed;
  for (const Entity& e : *entities) EXPECT_NE(xbase::TRIM(e.code), "ZZ9");
  EXPECT_EQ(entities->size(), 7u);  // DL, F, Y2, 3Y, K, VK, KH5
}

TEST_F(SummaryCountsTest, DxccSummaryCountsEachEntityOncePerBandAndModeGroup) {
  addLog({
      {{"DXCC", "DL"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
      {{"DXCC", "DL"}, {"BAND", "40"}, {"EQSL", "N"}, {"MODE", "CW"}},
      {{"DXCC", "DL"}, {"BAND", "0"}, {"EQSL", "E"}, {"MODE", "SSB"}},
      {{"DXCC", "DL"}, {"BAND", "20"}, {"EQSL", "N"}, {"MODE", "PSK"}},
      {{"DXCC", "F"}, {"BAND", "20"}, {"EQSL", "J"}, {"MODE", "cw"}},
      {{"DXCC", "TK"}, {"BAND", "15"}, {"EQSL", "R"}, {"MODE", "RTTY"}},
      {{"DXCC", "Y2"}, {"BAND", "20"}, {"EQSL", "Y"}, {"MODE", "SAT"}},
      {{"DXCC", "Y2"}, {"BAND", "99"}, {"EQSL", "E"}, {"MODE", "SSB"}},
      {{"DXCC", "3Y"}, {"BAND", "10"}, {"EQSL", "E"}, {"MODE", "FM"}},
      {{"DXCC", "K"}, {"BAND", "20"}, {"EQSL", "N"}, {"MODE", "CW"}, {"LOTW_STATE", "C"}},
      {{"DXCC", "VK"}, {"BAND", "17"}, {"EQSL", "E"}, {"MODE", "DUAL"}, {"DELETED", ""}},
      {{"DXCC", ""}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
      {{"DXCC", "FO"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
  });
  table::WorkArea log;
  log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
  const DxccSummary s = countDxccSummary(log, dxccRun());

  EXPECT_EQ(s.active, 5);
  EXPECT_EQ(s.deleted, 2);
  struct BandCase {
    int band;
    EntityCounts counts;
  } bands[] = {
      {20, {.acfm = 1, .awkd = 2, .dwkd = 1}},  // DL confirmed; F and K (LoTW) worked; Y2
      {40, {.awkd = 1}},                        // DL worked here, confirmed on 20 m
      {15, {.acfm = 1}},                        // F through its additional code TK
      {10, {.acfm = 1}},                        // 3Y with the country table's active flag
      {17, {.acfm = 1}},                        // VK from a deleted record
      {80, {}},                                 // nothing, and band 0 counts nowhere
  };
  for (const BandCase& c : bands) EXPECT_EQ(band(s, c.band), c.counts) << c.band << " m";
  struct ModeCase {
    const char* row;
    EntityCounts counts;
  } modes[] = {
      // Y2's QSO outside the band table would have confirmed it here.
      {"M", {.acfm = 4, .awkd = 1, .dwkd = 1}},
      {"P", {.acfm = 3}},  // DL SSB, 3Y FM, VK DUAL (phone before RTTY)
      {"C", {.awkd = 2}},  // "CW" of the empty group: DL and K; F's "cw" nowhere
      {"R", {.acfm = 1}},  // F's RTTY under TK
      {"S", {.dwkd = 1}},  // Y2
  };
  for (int m = 0; m < kModeRows; ++m) EXPECT_EQ(s.modes[m], modes[m].counts) << modes[m].row;
}

TEST_F(SummaryCountsTest, DxccSummaryOfAnEmptyLogHasARowOfZerosPerBand) {
  table::WorkArea log;
  log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
  const DxccSummary s = countDxccSummary(log, dxccRun());
  EXPECT_EQ(s.bands, std::vector<EntityCounts>(12));
  EXPECT_EQ(s.modes[0], EntityCounts{});
}

class DokCountsTest : public testing::SummaryTest {
 protected:
  void SetUp() override {
    SummaryTest::SetUp();
    writeDoks({{"A01", "DL", "A", ""},
               {"A02", "DL", "B", ""},
               {"A02", "DL", "B", ""},
               {"Z99", "DL", "Z", "S"},
               {"", "DL", "A", ""},
               {"A03", "DL", "A", ""},
               {"B01", "OE", "", ""}});
    addLog({
        // Confirmed after worked and worked after confirmed: confirmed either way.
        {{"DXCC", "DL"}, {"DOK", "A01"}, {"BAND", "20"}, {"EQSL", "N"}, {"MODE", "SSB"}},
        {{"DXCC", "DL"}, {"DOK", "A01"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
        {{"DXCC", "DL"}, {"DOK", "A02"}, {"BAND", "40"}, {"EQSL", "R"}, {"MODE", "CW"}},
        {{"DXCC", "DL"}, {"DOK", "A02"}, {"BAND", "40"}, {"EQSL", "N"}, {"MODE", "CW"}},
        // A mode not among the six: its band only; a band outside the table: its mode only.
        {{"DXCC", "DL"}, {"DOK", "A03"}, {"BAND", "15"}, {"EQSL", "N"}, {"MODE", "FT8"}},
        {{"DXCC", "DL"}, {"DOK", "A03"}, {"BAND", "99"}, {"EQSL", "N"}, {"MODE", "RTTY"}},
        // The empty sixth mode takes a blank MODE; "SSB" is not "SSBX".
        {{"DXCC", "DL"}, {"DOK", "A01"}, {"BAND", "10"}, {"EQSL", "N"}, {"MODE", ""}},
        {{"DXCC", "DL"}, {"DOK", "A01"}, {"BAND", "10"}, {"EQSL", "E"}, {"MODE", "SSBX"}},
        // Never: a PREFIX, a DOK missing from the table, an empty DOK.
        {{"DXCC", "DL"}, {"DOK", "A02"}, {"BAND", "17"}, {"EQSL", "E"}, {"PREFIX", "F"}},
        {{"DXCC", "DL"}, {"DOK", "X01"}, {"BAND", "12"}, {"EQSL", "E"}, {"MODE", "SSB"}},
        {{"DXCC", "DL"}, {"DOK", ""}, {"BAND", "6"}, {"EQSL", "E"}, {"MODE", "SSB"}},
        // A special DOK; "DL" takes every code beginning with it; another home QTH.
        {{"DXCC", "DL"}, {"DOK", "Z99"}, {"BAND", "2"}, {"EQSL", "E"}, {"MODE", "AM"}},
        {{"DXCC", "DLX"}, {"DOK", "A03"}, {"BAND", "80"}, {"EQSL", "N"}, {"MODE", "SSB"}},
        {{"DXCC", "DL"},
         {"DOK", "A03"},
         {"BAND", "30"},
         {"EQSL", "N"},
         {"MODE", "CW"},
         {"QTHREF", "2"}},
        // Other countries compare the whole code.
        {{"DXCC", "OE"}, {"DOK", "B01"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
        {{"DXCC", "OE9"}, {"DOK", "B01"}, {"BAND", "40"}, {"EQSL", "N"}, {"MODE", "CW"}},
    });
  }

  DokSummary count(const std::string& prefix, bool withoutSpecial,
                   std::optional<std::string> homeQth = std::nullopt) {
    std::string failed;
    auto doks = readDoks({.dxcc = prefix, .withoutSpecial = withoutSpecial}, &failed);
    EXPECT_TRUE(doks) << failed;
    doks_ = doks.value_or(std::vector<std::string>{});
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
    return countDokSummary(log, {.prefix = prefix,
                                 .homeQth = homeQth,
                                 .modes = {"SSB", "CW", "FM", "AM", "RTTY", ""},
                                 .bands = radio::velBands().GETACTIVEBANDS(),
                                 .doks = doks_});
  }
  static std::map<int, std::pair<int, int>> byBand(const DokSummary& s) {
    std::map<int, std::pair<int, int>> out;
    const std::vector<int> bands = radio::velBands().GETACTIVEBANDS();
    for (std::size_t i = 0; i < bands.size(); ++i)
      if (s.bandConfirmed[i] || s.bandWorked[i])
        out[bands[i]] = {s.bandConfirmed[i], s.bandWorked[i]};
    return out;
  }

  std::vector<std::string> doks_;
};

TEST_F(DokCountsTest, ConfirmedBeatsWorkedPerModeAndBandOfTheCountrysDoks) {
  const DokSummary s = count("DL", false);
  EXPECT_EQ(doks_, (std::vector<std::string>{"A01         ", "A02         ", "A03         ",
                                             "Z99         "}));
  EXPECT_EQ(s.modeConfirmed, (std::array<int, 6>{1, 1, 0, 1, 0, 0}));
  EXPECT_EQ(s.modeWorked, (std::array<int, 6>{1, 1, 0, 0, 1, 1}));
  const std::map<int, std::pair<int, int>> expected = {{20, {1, 0}}, {40, {1, 0}}, {15, {0, 1}},
                                                       {10, {1, 0}}, {2, {1, 0}},  {80, {0, 1}},
                                                       {30, {0, 1}}};
  EXPECT_EQ(byBand(s), expected);
}

TEST_F(DokCountsTest, SpecialDoksHomeQthAndOtherCountriesNarrowTheCount) {
  DokSummary s = count("DL", true, "1");
  EXPECT_EQ(doks_.size(), 3u);
  EXPECT_EQ(s.modeConfirmed, (std::array<int, 6>{1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(s.modeWorked, (std::array<int, 6>{1, 0, 0, 0, 1, 1}));
  EXPECT_EQ(byBand(s).count(2), 0u);
  EXPECT_EQ(byBand(s).count(30), 0u);

  s = count("OE", false);
  EXPECT_EQ(s.modeConfirmed, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.modeWorked, (std::array<int, 6>{}));
  EXPECT_EQ(byBand(s), (std::map<int, std::pair<int, int>>{{20, {1, 0}}}));
}

TEST_F(DokCountsTest, TheDokListKeepsEachDokOnceAndFollowsTheDistrict) {
  {
    // Struck off in the DOK editor while another window held the table: not packed yet.
    table::WorkArea dok;
    dok.use(scratch_ / "dok.dbf", "", {.shared = false});
    dok.append();
    dok.fieldPut("DOK", xbase::Value("A04"));
    dok.fieldPut("DXCC", xbase::Value("DL"));
    dok.fieldPut("DISTRICT", xbase::Value("A"));
    dok.deleteRecord();
  }
  std::string failed;
  EXPECT_EQ(readDoks({.dxcc = "DL", .district = "A"}, &failed),
            (std::vector<std::string>{"A01         ", "A03         "}));
  EXPECT_EQ(readDoks({.dxcc = "XX"}, &failed), std::vector<std::string>{});
  std::filesystem::remove(scratch_ / "dok.dbf");
  EXPECT_EQ(readDoks({.dxcc = "DL"}, &failed), std::nullopt);
  EXPECT_EQ(failed.rfind(os::programFolder() + "dok.dbf: ", 0), 0u) << failed;
}

}  // namespace
}  // namespace awards::summaries

namespace awards::summaries {
namespace {

// The additional codes are walked by the entity code they stand for, whatever their record
// order: each replacement sees the ones before it.
TEST_F(SummaryCountsTest, AdditionalCodesMapInTheOrderOfTheirEntityCodes) {
  writeReferences(
      {{"DL", "Germany", 0.0, 1.0}, {"F", "France", 0.0, 1.0}}, {},
      {{"F", "TK", xbase::Date(), xbase::Date()}, {"DL", "F", xbase::Date(), xbase::Date()}});
  const std::vector<AdditionalCode> codes = readAdditionalCodes();
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0].code, "DL   ");
  EXPECT_EQ(mappedCode("TK   ", codes), "F    ");
  EXPECT_EQ(mappedCode("F    ", codes), "DL   ");
}

}  // namespace
}  // namespace awards::summaries

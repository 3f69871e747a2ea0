/*
 * Runs DXCC evaluations over small logs and country tables and compares the result table and the
 * count fields with expected values. A test adds QSOs, calls run(), which replaces evaluation_
 * with a fresh one, and then reads the table through rows() and the totals through counts(). Band
 * items 3 and 4 write DXCCMBND.DBF, the others DXCC_DPL.DBF, so the band item decides which file
 * to read. Most expected totals rest on the five entities made in SetUp, and the large random log
 * is counted a second time from its QSOs alone. Tests that switch the language set it back to
 * English, since the setting is shared.
 */
#include "awards/dxcc_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

#include "awards/tests/award_fixture.h"
#include "awards/tests/real_log_counts.h"
#include "data/award_tables.h"
#include "platform/lang/texts.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

using testing::Qso;

// evaluation_ keeps the latest run for fields() and counts(), which must not be called before a
// run has created it.
class DxccEvaluationTest : public testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    const xbase::Date end = xbase::Date::fromYmd(1990, 12, 31);
    // The columns are DXCC, LAND, DEL_CTRY and FIRST_LAND. The rows hold traps: a second
    // first-listed K, a DL record that is not first-listed, a ZZ with no first-listed record, and
    // a DL in la1n marked deleted that must lose to lan. What remains is 4U1, DL, K and VE as
    // current entities and Y2 as a deleted one, hence "4/1" in the counts. VO is an additional
    // code credited to VE, from 1 April 1949 to the end of 1990.
    writeReferences({{"K", "United States", 0, 1},
                     {"K", "Second K record", 0, 1},
                     {"DL", "Germany", 0, 1},
                     {"DL", "Germany, other prefix", 0, 0},
                     {"Y2", "German Democratic Republic", 1, 1},
                     {"VE", "Canada", 0, 1},
                     {"ZZ", "Not first-listed", 0, 0}},
                    {{"4U1", "ITU Headquarters", 0, 1}, {"DL", "Germany in la1n", 1, 1}},
                    {{"VE", "VO", xbase::Date::fromYmd(1949, 4, 1), end}});
  }

  // Runs a "New" evaluation (or "Saved" of `saved`) and checks that the counts add up.
  bool run(int bandItem, int modeItem, bool lotw = false, std::string_view saved = {}) {
    evaluation_ = std::make_unique<DxccEvaluation>();
    EvaluationFields& f = evaluation_->fields();
    // Four special items come first, so a single band's item is 4 plus its place in the band
    // table. Item 10 is 20 m.
    f.BANDCODES = {0, -1, -5, -9};
    for (int band : radio::velBands().GETACTIVEBANDS()) f.BANDCODES.push_back(band);
    f.MAXPOWER = maxPower_;
    const bool ok = evaluation_->EVALUATEDXCC(bandItem, modeItem, "", lotw,
                                              saved.empty() ? "New" : "Saved", saved);
    if (ok) {
      // Confirmed, worked and missing current entities must make up the total. Deleted ones are
      // counted apart and stay out of the sum.
      EXPECT_EQ(
          std::stol(f.CFMDACTCOUNT) + std::stol(f.WRKDACTCOUNT) + std::stol(f.WRKDMISSEDCOUNT),
          std::stol(f.ALLCOUNT));
    }
    return ok;
  }
  const EvaluationFields& fields() const { return evaluation_->fields(); }
  // Gives for example "4/1 C1/0 W0/0 M3": four current and one deleted entity, one current
  // confirmed, none worked, three missing. The second number of each pair is for deleted entities;
  // missing has none.
  std::string counts() const {
    const EvaluationFields& f = fields();
    return f.ALLCOUNT + "/" + f.DELCOUNT + " C" + f.CFMDACTCOUNT + "/" + f.CFMDDELCOUNT + " W" +
           f.WRKDACTCOUNT + "/" + f.WRKDDELCOUNT + " M" + f.WRKDMISSEDCOUNT;
  }

  std::unique_ptr<DxccEvaluation> evaluation_;
  // Zero sets no limit. The value stays for later calls of run() in the same test.
  std::uint32_t maxPower_ = 0;
};

// The first character carries the sort order: confirmed and worked begin with a plain blank and
// follow the alphabet, while missing begins with a no-break space, which sorts after the blank.
// The result index on DSTATUS relies on this.
const std::string kConfirmed = " confirmed";
const std::string kWorked = " worked";
const std::string kMissing = "\u00A0no QSO";

TEST_F(DxccEvaluationTest, EntitiesComeFromFirstListedRecordsInCodeOrder) {
  // With an empty log the run still succeeds and writes one missing entry per entity, with BAND_
  // 0.
  ASSERT_TRUE(run(1, 1));
  const auto result = rows("DXCC_DPL.DBF");
  std::vector<std::string> codes;
  for (const auto& [code, row] : result) codes.push_back(code);
  EXPECT_EQ(codes, (std::vector<std::string>{"4U1", "DL", "K", "VE", "Y2"}));
  EXPECT_EQ(result.at("K").at("LAND_"), "United States");
  EXPECT_EQ(result.at("DL").at("LAND_"), "Germany");
  EXPECT_EQ(result.at("DL").at("DEL_CTRY"), "0");  // the country table's record wins
  EXPECT_EQ(result.at("4U1").at("LAND_"), "ITU Headquarters");
  EXPECT_EQ(result.at("Y2").at("DEL_CTRY"), "1");
  EXPECT_EQ(result.at("K").at("DSTATUS"), xbase::TRIM(kMissing));
  EXPECT_EQ(result.at("K").at("BAND_"), "0");
  EXPECT_EQ(counts(), "4/1 C0/0 W0/0 M4");
  // Both indexes stay in the program folder after the run; later tests open DXCC_LOG.CDX on the
  // log again.
  EXPECT_TRUE(std::filesystem::exists(scratch_ / "LA_DXCC.CDX"));
  EXPECT_TRUE(std::filesystem::exists(scratch_ / "DXCC_LOG.CDX"));
}

TEST_F(DxccEvaluationTest, AllBandSingleBandAndMultiBandSelections) {
  struct Case {
    const char* name;
    std::vector<Qso> qsos;
    // 1 is MixedAll, 2 Mixed5Bnd, 3 5-Band, 4 9-Band; single bands start at 5.
    int bandItem;
    // 1 takes any mode, 2 phone, 3 CW, 4 RTTY and 5 satellite.
    int modeItem;
    bool lotw;
    std::string entity;
    std::string status;  // DSTATUS, or the status field named in `field`
    std::string field;   // "" for DSTATUS
    // A missing entity shows 0 here in an all-band run, but the chosen band in a single-band run.
    std::string band;    // BAND_ of the entry ("" not checked)
    // Totals over all entities, not just the one looked at.
    std::string counts;
  };
  const int k20 = 5 + 5;  // band item of 20 m: four special items, then 160 80 60 40 30 20
  // Many cases stand in pairs on either side of a rule. CW starts in 1975 for MixedAll, yet a 1974
  // QSO counts for 5-Band. On one band the first QSO found decides, so an earlier J hides a later
  // LoTW confirmation, while MixedAll takes any confirmed QSO. In a multi-band run one confirmed
  // band sets its own DSTATUS field, but the entity stays missing in the totals until all the
  // bands are there. VO after 1990 is refused in MixedAll and accepted in 5-Band and on a single
  // band.
  const Case cases[] = {
      {"MixedAll: 20 m worked, 40 m confirmed gives the 40 m QSO",
       {{"K", 20, "20000101"}, {"K", 40, "20010101", "SSB", "E"}},
       1,
       1,
       false,
       "K",
       kConfirmed,
       "",
       "40",
       "4/1 C1/0 W0/0 M3"},
      {"MixedAll: of two confirmed bands the first of the band table wins",
       {{"K", 20, "20000101", "CW", "E"}, {"K", 40, "20010101", "SSB", "R"}},
       1,
       1,
       false,
       "K",
       kConfirmed,
       "",
       "40",
       "4/1 C1/0 W0/0 M3"},
      {"CW of 31.12.1974 is out in MixedAll",
       {{"DL", 20, "19741231", "CW", "E"}},
       1,
       3,
       false,
       "DL",
       kMissing,
       "",
       "0",
       "4/1 C0/0 W0/0 M4"},
      {"CW of 31.12.1974 is in for 5-Band",
       {{"DL", 20, "19741231", "CW", "E"}},
       3,
       3,
       false,
       "DL",
       kConfirmed,
       "DSTATUS20",
       "",
       "4/1 C0/0 W0/0 M4"},
      {"phone of 01.01.1950 counts in Mixed5Bnd",
       {{"DL", 20, "19500101", "SSB", "E"}},
       2,
       2,
       false,
       "DL",
       kConfirmed,
       "",
       "20",
       "4/1 C1/0 W0/0 M3"},
      {"phone of 01.01.1950 is out in 5-Band",
       {{"DL", 20, "19500101", "SSB", "E"}},
       3,
       2,
       false,
       "DL",
       kMissing,
       "DSTATUS20",
       "",
       "4/1 C0/0 W0/0 M4"},
      {"SAT of 28.02.1965 never counts",
       {{"DL", 20, "19650228", "SAT", "E"}},
       1,
       5,
       false,
       "DL",
       kMissing,
       "",
       "",
       "4/1 C0/0 W0/0 M4"},
      {"SAT of 01.03.1965 counts in 9-Band",
       {{"DL", 20, "19650301", "SAT", "E"}},
       4,
       5,
       false,
       "DL",
       kConfirmed,
       "DSTATUS20",
       "",
       "4/1 C0/0 W0/0 M4"},
      {"a mode outside the group is out",
       {{"DL", 20, "20000101", "FT8", "E"}},
       1,
       2,
       false,
       "DL",
       kMissing,
       "",
       "",
       "4/1 C0/0 W0/0 M4"},
      {"single band: an earlier class J QSO decides before a LoTW confirmation",
       {{"K", 20, "19990101", "SSB", "J"}, {"K", 20, "20000101", "SSB", " ", "C"}},
       k20,
       1,
       true,
       "K",
       kWorked,
       "",
       "20",
       "4/1 C0/0 W1/0 M3"},
      {"MixedAll: the same QSOs count confirmed",
       {{"K", 20, "19990101", "SSB", "J"}, {"K", 20, "20000101", "SSB", " ", "C"}},
       1,
       1,
       true,
       "K",
       kConfirmed,
       "",
       "20",
       "4/1 C1/0 W0/0 M3"},
      {"without LoTW the LoTW confirmation does not count",
       {{"K", 20, "20000101", "SSB", "N", "C"}},
       1,
       1,
       false,
       "K",
       kWorked,
       "",
       "20",
       "4/1 C0/0 W1/0 M3"},
      {"single band: another band's QSO leaves the entity missing",
       {{"K", 40, "20000101", "SSB", "E"}},
       k20,
       1,
       false,
       "K",
       kMissing,
       "",
       "20",
       "4/1 C0/0 W0/0 M4"},
      {"additional code before its end date confirms and takes the worked count back",
       {{"VE", 20, "19890101"}, {"VO", 40, "19900601", "SSB", "E"}},
       1,
       1,
       false,
       "VE",
       kConfirmed,
       "",
       "40",
       "4/1 C1/0 W0/0 M3"},
      {"additional code after its end date is passed over",
       {{"VE", 20, "19890101"}, {"VO", 40, "19910601", "SSB", "E"}},
       1,
       1,
       false,
       "VE",
       kWorked,
       "",
       "20",
       "4/1 C0/0 W1/0 M3"},
      {"additional code alone after a missing first visit",
       {{"VO", 40, "19900601"}},
       1,
       1,
       false,
       "VE",
       kWorked,
       "",
       "40",
       "4/1 C0/0 W1/0 M3"},
      {"additional code after its end date counts in 5-Band",
       {{"VO", 40, "19910601", "SSB", "E"}},
       3,
       1,
       false,
       "VE",
       kConfirmed,
       "DSTATUS40",
       "",
       "4/1 C0/0 W0/0 M4"},
      {"additional code after its end date counts on one band",
       {{"VE", 20, "19890101"}, {"VO", 20, "19910601", "SSB", "E"}},
       k20,
       1,
       false,
       "VE",
       kConfirmed,
       "",
       "20",
       "4/1 C1/0 W0/0 M3"},
      {"a confirmed deleted entity counts apart",
       {{"Y2", 20, "19800101", "CW", "E"}},
       1,
       1,
       false,
       "Y2",
       kConfirmed,
       "",
       "20",
       "4/1 C0/1 W0/0 M4"},
      {"5-Band: all five confirmed",
       {{"K", 80, "20000101", "SSB", "E"},
        {"K", 40, "20000101", "SSB", "E"},
        {"K", 20, "20000101", "SSB", "E"},
        {"K", 15, "20000101", "SSB", "E"},
        {"K", 10, "20000101", "SSB", "E"}},
       3,
       1,
       false,
       "K",
       "C",
       "STATUSMB",
       "",
       "4/1 C1/0 W0/0 M3"},
      {"5-Band: one band only worked",
       {{"K", 80, "20000101", "SSB", "E"},
        {"K", 40, "20000101", "SSB", "E"},
        {"K", 20, "20000101", "SSB", "N"},
        {"K", 15, "20000101", "SSB", "E"},
        {"K", 10, "20000101", "SSB", "E"}},
       3,
       1,
       false,
       "K",
       "W",
       "STATUSMB",
       "",
       "4/1 C0/0 W1/0 M3"},
      {"5-Band: a band without QSO",
       {{"K", 80, "20000101", "SSB", "E"}, {"K", 40, "20000101", "SSB", "E"}},
       3,
       1,
       false,
       "K",
       "\u00A0",
       "STATUSMB",
       "",
       "4/1 C0/0 W0/0 M4"},
      {"5-Band: a deleted entity with a band missing counts nowhere",
       {{"Y2", 80, "19800101", "SSB", "E"}},
       3,
       1,
       false,
       "Y2",
       kMissing,
       "DSTATUS40",
       "",
       "4/1 C0/0 W0/0 M4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Creating the table again empties the log; otherwise the QSOs of earlier cases would count as
    // well.
    ASSERT_TRUE(
        table::createTable(scratch_ / "LOG.DBF", table::structureOf(data::logFileDefinition())));
    addQsos(c.qsos);
    ASSERT_TRUE(run(c.bandItem, c.modeItem, c.lotw));
    const bool multi = c.bandItem == 3 || c.bandItem == 4;
    const auto result = rows(multi ? "DXCCMBND.DBF" : "DXCC_DPL.DBF");
    // An absent entity makes at() throw, which fails the test instead of comparing with an empty
    // row.
    const auto& row = result.at(c.entity);
    // rows() trims the stored text, so the expected text is trimmed the same way before the
    // comparison.
    EXPECT_EQ(row.at(c.field.empty() ? "DSTATUS" : c.field), xbase::TRIM(c.status));
    if (!c.band.empty()) {
      EXPECT_EQ(row.at("BAND_"), c.band);
    }
    EXPECT_EQ(counts(), c.counts);
  }
}

// The total is the number of entities, five, and the visit to VO for VE comes on top. The count
// therefore reaches 6 of 5, and code that shows progress must cope with a count above the total.
TEST_F(DxccEvaluationTest, AnAdditionalCodeVisitIsAProgressStepOfItsOwn) {
  addQsos({{"VO", 20, "19900601"}});
  // Drops anything reported before the run, so that the size check covers this run alone.
  reports_.clear();
  ASSERT_TRUE(run(3, 1));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].total, 5u);
  EXPECT_EQ(reports_[0].count, 6u);
  EXPECT_EQ(reports_[0].caption, lang::text(2090));
}

TEST_F(DxccEvaluationTest, AnAdditionalCodeWithoutEndDateCountsInEverySelection) {
  // A row entered without an end date: the credit has no end, in MixedAll as elsewhere.
  writeReferences({{"VE", "Canada", 0, 1}}, {}, {{"VE", "VO", xbase::Date(), xbase::Date()}});
  addQsos({{"VE", 20, "19890101"}, {"VO", 40, "20050601", "SSB", "E"}});
  // 4 + 4 is 40 m: four special items, then 160, 80, 60 and 40. The VO QSO is on that band and
  // long after 1990, so an end date would have kept it out of MixedAll.
  for (const int bandItem : {1, 2, 3, 4 + 4}) {
    SCOPED_TRACE(bandItem);
    ASSERT_TRUE(run(bandItem, 1));
    const auto result = rows(bandItem == 3 ? "DXCCMBND.DBF" : "DXCC_DPL.DBF");
    EXPECT_EQ(result.at("VE").at(bandItem == 3 ? "DSTATUS40" : "DSTATUS"), xbase::TRIM(kConfirmed));
  }
  // Belongs to the last pass of the loop. In the 5-Band pass VE has two bands and would be missing
  // in the totals.
  EXPECT_EQ(counts(), "1/0 C1/0 W0/0 M0");  // on 40 m
}

TEST_F(DxccEvaluationTest, PowerAndHomeQthFilters) {
  // With a limit of 100, K is out at 150 and VE is in at exactly 100. DL has no power entered and
  // still counts, as a blank reads as 0.
  addQsos({{"K", 20, "20000101", "SSB", "E", "", "150"},
           {"DL", 20, "20000101", "SSB", "E", "", ""},
           {"VE", 20, "20000101", "SSB", "E", "", "100", "2 "}});
  maxPower_ = 100;
  ASSERT_TRUE(run(1, 1));
  auto result = rows("DXCC_DPL.DBF");
  EXPECT_EQ(result.at("K").at("DSTATUS"), xbase::TRIM(kMissing));
  EXPECT_EQ(result.at("DL").at("DSTATUS"), xbase::TRIM(kConfirmed));
  EXPECT_EQ(result.at("VE").at("DSTATUS"), xbase::TRIM(kConfirmed));

  maxPower_ = 0;
  // run() has no setting for the home QTH, so this evaluation is set up by hand. The fields must
  // be filled before EVALUATEDXCC, and the four special codes are enough for band item 1.
  // HOMEQTHREF carries the trailing blank of the stored value.
  evaluation_ = std::make_unique<DxccEvaluation>();
  evaluation_->fields().BANDCODES = {0, -1, -5, -9};
  evaluation_->fields().allHomeQth = false;
  evaluation_->fields().HOMEQTHREF = "2 ";
  ASSERT_TRUE(evaluation_->EVALUATEDXCC(1, 1, "Mixed", false, "New", ""));
  result = rows("DXCC_DPL.DBF");
  EXPECT_EQ(result.at("K").at("DSTATUS"), xbase::TRIM(kMissing));
  EXPECT_EQ(result.at("VE").at("DSTATUS"), xbase::TRIM(kConfirmed));
}

TEST_F(DxccEvaluationTest, SavedTablesAreRecountedInEitherLanguage) {
  // In the all-band run K and VE are confirmed, DL is worked, 4U1 is missing and Y2 is a confirmed
  // deleted entity: "4/1 C2/1 W1/0 M1". In the 5-Band run no entity has all five bands, so the
  // totals are "4/1 C0/0 W0/0 M4".
  addQsos({{"K", 20, "20000101", "SSB", "E"},
           {"DL", 40, "20000101"},
           {"Y2", 80, "19800101", "SSB", "E"},
           {"VE", 80, "20000101", "SSB", "E"},
           {"VE", 40, "20000101", "SSB", "E"}});
  for (const bool german : {false, true}) {
    for (const int bandItem : {1, 3}) {
      SCOPED_TRACE(std::to_string(bandItem) + (german ? " German" : " English"));
      xbase::settings().language = german ? xbase::Language::kGerman : xbase::Language::kEnglish;
      ASSERT_TRUE(run(bandItem, 1));
      const std::string saved = counts();
      const std::string file = bandItem == 3 ? "DXCCMBND.DBF" : "DXCC_DPL.DBF";
      // Copied under another name and later passed as "DXCC_SAVE", without the extension.
      std::filesystem::copy_file(scratch_ / file, scratch_ / "DXCC_SAVE.DBF",
                                 std::filesystem::copy_options::overwrite_existing);
      // The table is written in one language and recounted in the other, so the recount must
      // recognise the status texts of both.
      xbase::settings().language = german ? xbase::Language::kEnglish : xbase::Language::kGerman;
      ASSERT_TRUE(run(bandItem, 1, false, "DXCC_SAVE"));
      EXPECT_EQ(counts(), saved);
      // Five bands for a 5-Band table, 0 for an all-band one.
      EXPECT_EQ(fields().MBCOUNT, bandItem == 3 ? 5 : 0);
    }
  }
  xbase::settings().language = xbase::Language::kEnglish;
}

TEST_F(DxccEvaluationTest, RefusedSavedTablesAndHeldResultTablesStopTheRun) {
  // Third field not DEL_CTRY, and first field not DXCC.
  ASSERT_TRUE(table::createTable(scratch_ / "OLD.DBF", {{"DXCC", 'C', 5}, {"LAND_", 'C', 38}}));
  // A WAZ template is a valid table of another award, so its field names have to give it away.
  ASSERT_TRUE(table::createTable(scratch_ / "WAZ.DBF", data::wazTemplateLayout(false)));
  for (const char* saved : {"OLD", "WAZ"}) {
    SCOPED_TRACE(saved);
    // The expected box has to be registered before the run that shows it.
    driver_->expectMessageBox({"Log file", lang::text(1737)});
    EXPECT_FALSE(run(1, 1, false, saved));
  }
  // A result window holds the all-band table: nothing is replaced.
  ASSERT_TRUE(run(1, 1));
  table::WorkArea held;
  // Shared use is enough to stop the run.
  held.use(scratch_ / "DXCC_DPL.DBF", "", {.shared = true});
  const auto before = std::filesystem::last_write_time(scratch_ / "DXCC_DPL.DBF");
  driver_->expectMessageBox({"Log file", "DXCC_DPL.DBF"});
  // A 5-Band run writes to another table, yet it is refused while DXCC_DPL.DBF is held. The
  // unchanged file time and the absent DXCCMBND.DBF show that it stopped before touching either.
  EXPECT_FALSE(run(3, 1));
  EXPECT_EQ(std::filesystem::last_write_time(scratch_ / "DXCC_DPL.DBF"), before);
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "DXCCMBND.DBF"));
  // Releases the result table, so that the next refusal can come from the index alone.
  held.close();

  // A result window listing an entity's QSOs holds the evaluation index.
  table::WorkArea listing;
  listing.use(data::logTablePath(), "", {.shared = true});
  // The index file was made by the successful run above.
  ASSERT_TRUE(listing.setIndex(scratch_ / "DXCC_LOG.CDX"));
  driver_->expectMessageBox({"Log file", "DXCC_LOG.CDX"});
  EXPECT_FALSE(run(3, 1));
  EXPECT_EQ(std::filesystem::last_write_time(scratch_ / "DXCC_DPL.DBF"), before);
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "DXCCMBND.DBF"));
}

TEST_F(DxccEvaluationTest, StatusTextsOrderConfirmedWorkedMissingInTheResultIndex) {
  addQsos({{"K", 20, "20000101"}, {"VE", 20, "20000101", "SSB", "E"}});
  for (const bool german : {false, true}) {
    xbase::settings().language = german ? xbase::Language::kGerman : xbase::Language::kEnglish;
    ASSERT_TRUE(run(1, 1));
    table::WorkArea result;
    result.use(scratch_ / "DXCC_DPL.DBF", "", {.shared = true, .readOnly = true});
    ASSERT_TRUE(result.setIndex(scratch_ / "DXCCDIPL.cdx"));
    std::string order;
    for (result.goTop(); !result.eof(); result.skip())
      order += xbase::TRIM(result.fieldGet("DXCC").asString()) + " ";
    // VE is confirmed, K worked, and the three missing entities follow in code order. The German
    // texts must sort the same way.
    EXPECT_EQ(order, "VE K 4U1 DL Y2 ") << german;
    EXPECT_EQ(result.orderInfo()->keyExpr, "DSTATUS+DXCC");
  }
  xbase::settings().language = xbase::Language::kEnglish;
  EXPECT_EQ(statusText(EntryStatus::kConfirmed), kConfirmed);
}

// A log as a station keeps it over decades, evaluated under every option and compared with a
// count made here from the QSOs alone.
TEST_F(DxccEvaluationTest, ARealStationLogCountsAsTheQsosSay) {
  struct Entity {
    const char* code;
    bool deleted;
  };
  // Must match the entities of SetUp, including which one is deleted; VO is left out, so no
  // additional code plays a part in this log.
  const Entity entities[] = {
      {"4U1", false}, {"DL", false}, {"K", false}, {"VE", false}, {"Y2", true}};
  const char* const modes[] = {"USB", "LSB", "SSB",   "FM",  "CW",  "A1A", "RTTY",
                               "FT8", "FT4", "PSK31", "JS8", "SAT", "",    "usb"};
  const auto& eqsls = testing::kCardFlags;
  const auto& lotws = testing::kLotwStates;
  // VAL reads the leading number and stops at the first other character: "1K5" counts as 1 and
  // "5W" as 5, so both pass a limit of 100, while "150" and "400" do not.
  const char* const powers[] = {"", "100", "1K5", "5W", "150", "400"};
  const int bands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2, 60};
  std::mt19937 rng(7);
  const auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
  std::vector<Qso> qsos;
  for (int i = 0; i < 500; ++i) {
    const std::string date = testing::randomDate(pick, 1940, 86);
    // The order in which the pick calls inside one argument list run is unspecified, so compilers
    // may build different logs from the same seed. That does no harm, because the expected counts
    // are made from these same QSOs.
    qsos.emplace_back(entities[pick(5)].code, bands[pick(12)], date, modes[pick(14)],
                      eqsls[pick(6)], lotws[pick(3)], powers[pick(6)], pick(4) ? "1 " : "2 ");
  }
  // Every band of the five on one entity, as a station chasing 5-Band DXCC has them.
  for (int band : {80, 40, 20, 15, 10})
    qsos.emplace_back("DL", band, "20100101", "CW", band == 10 ? "N" : "E", band == 10 ? "C" : "");
  // Taken alone, the five DL QSOs make a 5-Band entity that is worked without LoTW, since the 10 m
  // one has no card, and confirmed with it.
  addQsos(qsos);

  // Keyed by mode item. Item 1 has no entry, so inGroup must answer for it before at() is reached,
  // which would throw.
  const std::map<int, std::vector<std::string>> groups = {
      {2, {"SSB", "J3E", "FM", "F3E", "AM", "A3E"}},
      {3, {"CW", "A1A", "A2A", "J2A", "F1A", "F2A"}},
      {4, {"RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"}},
      {5, {"SAT", "SATEL"}}};
  const auto inGroup = [&](const std::string& mode, int modeItem) {
    if (modeItem == 1) return true;
    return testing::inModeGroup(groups.at(modeItem), mode);
  };
  const auto confirmedQso = [](const Qso& q, bool lotw) {
    return testing::confirmedCard(q.eqsl, q.lotw, lotw);
  };
  const std::vector<int> all = radio::velBands().GETACTIVEBANDS();
  const std::vector<int> five = {80, 40, 20, 15, 10};

  struct Options {
    std::uint32_t power;
    std::string home;  // "" all home QTHs
  };
  // All bands, the five bands mixed, 5-Band, and 20 m as a single band. With five mode items, LoTW
  // on and off and three option sets this makes 120 evaluations.
  for (int bandItem : {1, 2, 3, 10}) {
    for (int modeItem = 1; modeItem <= 5; ++modeItem) {
      for (bool lotw : {false, true}) {
        for (const Options& o : {Options{0, ""}, Options{100, ""}, Options{0, "2 "}}) {
          SCOPED_TRACE(::testing::Message()
                       << "band item " << bandItem << ", mode item " << modeItem << ", LoTW "
                       << lotw << ", power " << o.power << ", home '" << o.home << "'");
          const bool multi = bandItem == 3;
          // The order of the tests matters. Satellite comes first, so its 1965 date holds for
          // 5-Band too; 5-Band comes before CW, so CW starts in 1969 there and in 1975 elsewhere.
          const xbase::Date floor = modeItem == 5   ? xbase::Date::fromYmd(1965, 3, 1)
                                    : multi         ? xbase::Date::fromYmd(1969, 1, 1)
                                    : modeItem == 3 ? xbase::Date::fromYmd(1975, 1, 1)
                                                    : xbase::Date::fromYmd(1945, 11, 15);
          // The first day itself counts, and a power equal to the limit passes.
          const auto admitted = [&](const Qso& q) {
            return xbase::STOD(q.date) >= floor && (o.power == 0 || xbase::VAL(q.pwr) <= o.power) &&
                   (o.home.empty() || q.qthref == o.home) && inGroup(q.mode, modeItem);
          };
          // Indexed by status (0 confirmed, 1 worked, 2 missing) and then by deleted or not.
          // Missing deleted entities land in [2][1], which is not compared, as the evaluation
          // reports missing ones for current entities alone.
          long expected[3][2] = {};  // confirmed, worked, missing by kind
          for (const Entity& e : entities) {
            // Holds pointers into qsos, which must not grow from here on.
            std::map<int, std::vector<const Qso*>> byBand;
            for (const Qso& q : qsos)
              if (q.key == e.code && admitted(q)) byBand[q.band].push_back(&q);
            int status = 2;
            if (bandItem == 10) {
              // On a single band just the first QSO in the order of the evaluation decides, even
              // when a later one is confirmed.
              std::vector<const Qso*>& on = byBand[20];
              testing::sortAsFound(on, lotw);
              if (!on.empty()) status = confirmedQso(*on.front(), lotw) ? 0 : 1;
            } else {
              int confirmedBands = 0, workedBands = 0;
              // Item 2 looks at the five bands but, like item 1, needs no more than one of them.
              for (int band : bandItem == 1 ? all : five) {
                const std::vector<const Qso*>& on = byBand[band];
                if (on.empty()) continue;
                // One confirmed QSO makes the band confirmed, whatever the others on it are.
                const bool c = std::any_of(on.begin(), on.end(),
                                           [&](const Qso* q) { return confirmedQso(*q, lotw); });
                ++(c ? confirmedBands : workedBands);
              }
              // Three confirmed and two worked bands make 5, so the entity is worked; four
              // confirmed bands alone leave it missing. In the other selections one confirmed band
              // is enough.
              if (multi)
                status = confirmedBands == 5 ? 0 : confirmedBands + workedBands == 5 ? 1 : 2;
              else
                status = confirmedBands ? 0 : workedBands ? 1 : 2;
            }
            ++expected[status][e.deleted];
          }
          maxPower_ = o.power;
          // Set up by hand, as run() offers no home QTH filter.
          evaluation_ = std::make_unique<DxccEvaluation>();
          EvaluationFields& f = evaluation_->fields();
          f.BANDCODES = {0, -1, -5, -9};
          for (int band : all) f.BANDCODES.push_back(band);
          f.MAXPOWER = o.power;
          f.allHomeQth = o.home.empty();
          if (!o.home.empty()) f.HOMEQTHREF = o.home;
          ASSERT_TRUE(evaluation_->EVALUATEDXCC(bandItem, modeItem, "", lotw, "New", ""));
          // The leading "4/1" is fixed, because the entities come from the country tables and not
          // from the log.
          const std::string want =
              "4/1 C" + std::to_string(expected[0][0]) + "/" + std::to_string(expected[0][1]) +
              " W" + std::to_string(expected[1][0]) + "/" + std::to_string(expected[1][1]) + " M" +
              std::to_string(expected[2][0]);
          EXPECT_EQ(counts(), want);
        }
      }
    }
  }
}

// The country editor marks a removed country and packs the table only when it closes.
TEST_F(DxccEvaluationTest, ACountryRemovedInTheCountryTableIsNoEntity) {
  // Both DL records are first-listed, so the second can supply the name only if the removed first
  // one is passed over. ZZ and ZY test the same for each of the two tables.
  writeReferences({{"DL", "Germany before a correction", 0, 1},
                   {"DL", "Germany", 0, 1},
                   {"K", "United States", 0, 1},
                   {"ZZ", "Removed", 1, 1}},
                  {{"4U1", "ITU Headquarters", 0, 1}, {"ZY", "Removed special", 0, 1}});
  // The indexes were built by writeReferences before the marks are set, so they still list the
  // removed records; the evaluation has to look at the mark itself.
  for (const char* file : {"lan.dbf", "la1n.dbf"}) {
    table::WorkArea ref;
    ref.use(scratch_ / file, "", {.shared = false});
    ref.clearIndex();
    for (ref.goTop(); !ref.eof(); ref.skip()) {
      const std::string code = xbase::TRIM(ref.fieldGet("DXCC").asString());
      const std::string name = xbase::TRIM(ref.fieldGet("LAND").asString());
      // Sets the mark only; the record stays in the file because nothing packs it here.
      if (code == "ZZ" || code == "ZY" || name == "Germany before a correction") ref.deleteRecord();
    }
  }
  addQsos({{"K", 20, "20000101", "SSB", "E"}});
  ASSERT_TRUE(run(1, 1));
  const auto result = rows("DXCC_DPL.DBF");
  std::vector<std::string> codes;
  for (const auto& [code, row] : result) codes.push_back(code);
  EXPECT_EQ(codes, (std::vector<std::string>{"4U1", "DL", "K"}));
  EXPECT_EQ(result.at("DL").at("LAND_"), "Germany");
  // ZZ carries DEL_CTRY 1 and would show as "3/1" if it were still read. K is confirmed, and 4U1
  // and DL are missing.
  EXPECT_EQ(counts(), "3/0 C1/0 W0/0 M2");
}

}  // namespace
}  // namespace awards

/*
 * Runs WaeEvaluation on a small set of reference entities and checks its counters, the points per
 * entity, the confirmed entities per band and the saved tables. The fixture writes the references,
 * and each run takes a new evaluation whose mode item is set as a field before EVALUATEWAE is
 * called. One test works with a few chosen QSOs, another refuses a saved table of a different
 * layout, and the last compares a generated log with a model computed from the QSOs in memory.
 */
#include "awards/wae_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "awards/tests/award_fixture.h"
#include "awards/tests/real_log_counts.h"
#include "platform/lang/texts.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

using testing::Qso;

class WaeEvaluationTest : public testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    writeReferences({{"DL", "Germany", "DL", 1, 0},
                     {"Y2", "German Democratic Republic", "Y2", 1, 1},
                     {"I", "Italy", "I", 1, 0},
                     {"GM", "Scotland", "GM", 0, 0}},
                    {{"IT9", "Sicily", "IT9", 1, 0}}, {{"I", "IT9", xbase::Date(), xbase::Date()}},
                    {"DXCC", "LAND", "WAE", "FIRST_WAE", "DEL_WAE"});
  }

  bool run(int modeItem, std::string_view saved = {}) {
    evaluation_ = std::make_unique<WaeEvaluation>();
    evaluation_->fields().MODEITEM = modeItem;
    return evaluation_->EVALUATEWAE(1, "", false, saved.empty() ? "New" : "Saved", saved);
  }
  // Current and deleted entities stand on either side of the slash. Missed ones have a single
  // figure, so a deleted entity without QSO, like Y2, appears in no group: "3/1 C3/0 W0/0 M0".
  std::string counts() const {
    const EvaluationFields& f = evaluation_->fields();
    return f.ALLCOUNT + "/" + f.DELCOUNT + " C" + f.CFMDACTCOUNT + "/" + f.CFMDDELCOUNT + " W" +
           f.WRKDACTCOUNT + "/" + f.WRKDDELCOUNT + " M" + f.WRKDMISSEDCOUNT;
  }

  std::unique_ptr<WaeEvaluation> evaluation_;
};

Qso wae(Qso q) {
  q.keyField = "WAE";
  return q;
}

TEST_F(WaeEvaluationTest, PointsPerConfirmedBandAndABandOfBothCodesCountsOnce) {
  addQsos({wae({"DL", 20, "20000101", "SSB", "E"}), wae({"DL", 30, "20000101", "CW", "E"}),
           wae({"DL", 40, "20000101"}), wae({"I", 20, "20000101", "SSB", "E"}),
           wae({"IT9", 20, "20010101", "SSB", "E"}), wae({"IT9", 80, "20010101", "SSB", "E"})});
  // Cleared so that the size check below sees the progress report of this run alone.
  reports_.clear();
  ASSERT_TRUE(run(4));
  const auto result = rows("WAEMBND.DBF");
  ASSERT_EQ(result.size(), 4u);
  // DL is confirmed on 20 m and 30 m, which gives 2 points; PUNKTE4 leaves out 30 m and stays at
  // 1. The unconfirmed QSO on 40 m brings no point.
  EXPECT_EQ(result.at("DL").at("PUNKTE"), "2");
  EXPECT_EQ(result.at("DL").at("PUNKTE4"), "1");
  EXPECT_EQ(result.at("DL").at("DSTATUS40"), " worked");
  EXPECT_EQ(result.at("DL").at("DSTATUS70"), "\u00A0no QSO");
  EXPECT_EQ(result.at("I").at("PUNKTE"), "2");  // 20 m under both codes, 80 m under IT9
  EXPECT_EQ(result.at("I").at("PUNKTE4"), "2");
  EXPECT_EQ(result.at("I").at("LAND_"), "Italy");
  EXPECT_EQ(result.at("Y2").at("DEL_WAE"), "1");
  EXPECT_EQ(counts(), "3/1 C3/0 W0/0 M0");
  EXPECT_EQ(evaluation_->fields().WAEVARS, (std::vector<int>{0, 2, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(evaluation_->fields().MBCOUNT, 12);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].count, 5u);  // I is visited twice

  // The result index lists the most points first.
  {
    table::WorkArea indexed;
    indexed.use(scratch_ / "WAEMBND.DBF", "", {.shared = true, .readOnly = true});
    ASSERT_TRUE(indexed.setIndex(scratch_ / "WAEDIPL.cdx"));
    // Y2 has no QSO and so no points, which puts it last.
    indexed.goBottom();
    EXPECT_EQ(xbase::TRIM(indexed.fieldGet("WAE").asString()), "Y2");
  }

  const std::string saved = counts();
  std::filesystem::copy_file(scratch_ / "WAEMBND.DBF", scratch_ / "WAE-11M.DBF");
  ASSERT_TRUE(run(4, "WAE-11M"));
  EXPECT_EQ(counts(), saved);
  EXPECT_EQ(evaluation_->fields().WAEVARS, (std::vector<int>{0, 2, 0, 1, 3, 0, 0, 0, 0, 0, 0, 0}));

  ASSERT_TRUE(run(2));  // CW alone: DL on 30 m
  EXPECT_EQ(counts(), "3/1 C1/0 W0/0 M2");
}

TEST_F(WaeEvaluationTest, ASavedTableWithoutPunkte4IsRefused) {
  // No QSO is added in this test; a run over an empty log still succeeds.
  ASSERT_TRUE(run(4));
  std::filesystem::copy_file(scratch_ / "WAE_DPL.DBF", scratch_ / "WAE-11P.DBF");
  driver_->expectMessageBox({"", lang::text(1737)});
  EXPECT_FALSE(run(1, "WAE-11P"));
}

// A WAE log as a station keeps it, evaluated under every mode item and option and compared with
// a count made here from the QSOs alone.
TEST_F(WaeEvaluationTest, ARealStationLogCountsAsTheQsosSay) {
  const char* const codes[] = {"DL", "Y2", "I", "IT9", "GM", "  "};
  const char* const modes[] = {"USB", "LSB", "SSB", "FM",    "CW", "A1A", "RTTY",
                               "FT8", "FT4", "JS8", "PSK31", "",   "usb"};
  const auto& eqsls = testing::kCardFlags;
  const auto& lotws = testing::kLotwStates;
  const auto& powers = testing::kPowers;
  // 60 m is in the log but not among the award's bands below, so a QSO there brings neither a
  // point nor the status worked.
  const int bands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2, 70};
  std::mt19937 rng(5);
  const auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
  std::vector<Qso> qsos;
  for (int i = 0; i < 500; ++i) {
    const std::string date = testing::randomDate(pick, 1950, 76);
    qsos.push_back(wae({codes[pick(6)], bands[pick(13)], date, modes[pick(13)], eqsls[pick(6)],
                        lotws[pick(3)], powers[pick(5)], pick(4) ? "1 " : "2 "}));
  }
  addQsos(qsos);

  const std::map<int, std::vector<std::string>> groups = {
      {1, {"SSB", "J3E", "FM", "F3E", "AM", "A3E"}},
      {2, {"CW", "A1A", "A2A", "J2A", "F1A", "F2A"}},
      {3, {"RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"}}};
  const auto inGroup = [&](const std::string& mode, int modeItem) {
    // Item 4 takes every mode, even an empty one, and has no entry in `groups`, where at() would
    // throw.
    if (modeItem == 4) return true;
    const std::vector<std::string>& g = groups.at(modeItem);
    return testing::inModeGroup(g, mode);
  };
  // The order matters: index i here is also the index into `perBand`, which is compared with
  // WAEVARS.
  const int waeBands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2, 70};
  // The bands that count for PUNKTE4.
  const std::set<int> classic = {160, 80, 40, 20, 15, 10};
  struct Entity {
    std::string code;
    std::vector<std::string> codes;
    bool deleted;
  };
  const Entity entities[] = {{"DL", {"DL"}, false},
                             {"I", {"I", "IT9"}, false},
                             {"IT9", {"IT9"}, false},
                             {"Y2", {"Y2"}, true}};

  for (int modeItem = 1; modeItem <= 4; ++modeItem) {
    for (bool lotw : {false, true}) {
      for (const auto& option :
           {std::pair<std::uint32_t, std::string>{0, ""}, {100, ""}, {0, "2 "}}) {
        const std::uint32_t power = option.first;
        const std::string home = option.second;
        SCOPED_TRACE(::testing::Message() << "mode item " << modeItem << ", LoTW " << lotw
                                          << ", power " << power << ", home '" << home << "'");
        // The second index is Entity::deleted, 0 for current and 1 for deleted entities.
        long expected[3][2] = {};  // confirmed, worked, missing by kind
        std::map<std::string, std::pair<int, int>> points;
        std::vector<int> perBand(12, 0);
        for (const Entity& e : entities) {
          int confirmedBands = 0, classicBands = 0;
          bool any = false;
          for (std::size_t i = 0; i < 12; ++i) {
            // One confirmed QSO under any code of the entity confirms the band, whatever the order
            // of the QSOs, and further ones add nothing. No date limit applies.
            bool confirmed = false;
            for (const Qso& q : qsos) {
              if (q.band != waeBands[i] ||
                  std::find(e.codes.begin(), e.codes.end(), q.key) == e.codes.end() ||
                  (power != 0 && xbase::VAL(q.pwr) > power) ||
                  (!home.empty() && q.qthref != home) || !inGroup(q.mode, modeItem))
                continue;
              any = true;
              confirmed = confirmed || q.eqsl == "E" || q.eqsl == "R" || (lotw && q.lotw == "C");
            }
            if (!confirmed) continue;
            ++confirmedBands;
            classicBands += classic.count(waeBands[i]) ? 1 : 0;
            ++perBand[i];
          }
          points[e.code] = {confirmedBands, classicBands};
          // One confirmed band makes the entity confirmed; QSOs without any confirmed band make it
          // worked.
          ++expected[confirmedBands ? 0 : any ? 1 : 2][e.deleted];
        }
        evaluation_ = std::make_unique<WaeEvaluation>();
        EvaluationFields& f = evaluation_->fields();
        f.MODEITEM = modeItem;
        f.MAXPOWER = power;
        f.allHomeQth = home.empty();
        if (!home.empty()) f.HOMEQTHREF = home;
        ASSERT_TRUE(evaluation_->EVALUATEWAE(1, "", lotw, "New", ""));
        // expected[2][1] is not compared, as counts() has no figure for missed deleted entities.
        EXPECT_EQ(counts(),
                  "3/1 C" + std::to_string(expected[0][0]) + "/" + std::to_string(expected[0][1]) +
                      " W" + std::to_string(expected[1][0]) + "/" + std::to_string(expected[1][1]) +
                      " M" + std::to_string(expected[2][0]));
        EXPECT_EQ(f.WAEVARS, perBand);
        const auto result = rows("WAEMBND.DBF");
        // `points` also holds the entities with 0 points, so each of the four needs a row, with
        // "0" where nothing is confirmed.
        for (const auto& [code, p] : points) {
          EXPECT_EQ(result.at(code).at("PUNKTE"), std::to_string(p.first)) << code;
          EXPECT_EQ(result.at(code).at("PUNKTE4"), std::to_string(p.second)) << code;
        }
      }
    }
  }
}

}  // namespace
}  // namespace awards

#include "awards/wae_evaluation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "awards/tests/award_fixture.h"
#include "platform/lang/texts.h"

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
  reports_.clear();
  ASSERT_TRUE(run(4));
  const auto result = rows("WAEMBND.DBF");
  ASSERT_EQ(result.size(), 4u);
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
  ASSERT_TRUE(run(4));
  std::filesystem::copy_file(scratch_ / "WAE_DPL.DBF", scratch_ / "WAE-11P.DBF");
  driver_->expectMessageBox({"", lang::text(1737)});
  EXPECT_FALSE(run(1, "WAE-11P"));
}

}  // namespace
}  // namespace awards

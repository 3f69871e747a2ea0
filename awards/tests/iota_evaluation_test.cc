#include "awards/iota_evaluation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "awards/tests/award_fixture.h"
#include "data/ref_lists.h"
#include "platform/lang/texts.h"

namespace awards {
namespace {

using testing::Qso;

class IotaEvaluationTest : public testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    // A duplicate reference (its first record wins) and a short one (no group).
    const std::string path = scratch_ / "iota.dbf";
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::iotaDefinition())));
    table::WorkArea iota;
    iota.use(path, "", {.shared = false});
    for (const auto& [ref, dxcc, name] :
         std::vector<std::tuple<const char*, const char*, const char*>>{
             {"OC001", "VK, VK9, VK0 AND THE REST", "Australia"},
             {"EU005", "G", "Great Britain"},
             {"OC001", "XX", "Duplicate"},
             {"EU01", "X", "Too short"}}) {
      iota.append();
      iota.fieldPut("IOTA", ref);
      iota.fieldPut("DXCC", dxcc);
      iota.fieldPut("IOTANAME", name);
    }
  }

  bool run(int bandItem, int modeItem, std::string_view saved = {}) {
    evaluation_ = std::make_unique<IotaEvaluation>();
    evaluation_->fields().BANDCODES = {0, -9};
    for (int band : radio::velBands().GETACTIVEBANDS())
      evaluation_->fields().BANDCODES.push_back(band);
    return evaluation_->EVALUATEIOTA(bandItem, modeItem, "", false, saved.empty() ? "New" : "Saved",
                                     saved);
  }
  std::string counts() const {
    const EvaluationFields& f = evaluation_->fields();
    return f.ALLCOUNT + " C" + f.CFMDACTCOUNT + " W" + f.WRKDACTCOUNT + " M" + f.WRKDMISSEDCOUNT;
  }

  std::unique_ptr<IotaEvaluation> evaluation_;
};

Qso iota(Qso q) {
  q.keyField = "IOTA";
  return q;
}

TEST_F(IotaEvaluationTest, GroupsFromTheReferenceTableAndOneConfirmedBandInMBand) {
  addQsos({iota({"OC001", 20, "20000101", "SSB", "E"}), iota({"OC001", 40, "20000101"}),
           iota({"EU005", 80, "19451114", "SSB", "E"})});
  ASSERT_TRUE(run(2, 1));
  auto result = rows("IOTAMBND.DBF");
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result.at("OC001").at("DXCC"), "VK, VK9, V");
  EXPECT_EQ(result.at("OC001").at("IOTANAME"), "Australia");
  EXPECT_EQ(result.at("OC001").at("STATUSMB"), "C");
  EXPECT_EQ(result.at("OC001").at("DSTATUS40"), " worked");
  EXPECT_EQ(result.at("OC001").at("DSTATUS160"), "\u00A0no QSO");
  EXPECT_EQ(result.at("EU005").at("STATUSMB"), "\u00A0");  // before the floor of 15.11.1945
  EXPECT_EQ(counts(), "2 C1 W0 M1");
  EXPECT_EQ(evaluation_->fields().MBCOUNT, 9);

  const std::string saved = counts();
  std::filesystem::copy_file(scratch_ / "IOTAMBND.DBF", scratch_ / "IOTA_-9M.DBF");
  ASSERT_TRUE(run(2, 1, "IOTA_-9M"));
  EXPECT_EQ(counts(), saved);

  ASSERT_TRUE(run(1, 3));  // CW: nothing
  EXPECT_EQ(counts(), "2 C0 W0 M2");
  EXPECT_EQ(rows("IOTA_DPL.DBF").at("OC001").at("BAND_"), "0");
}

TEST_F(IotaEvaluationTest, AMissingReferenceTableStopsTheRunBeforeAnythingIsReplaced) {
  ASSERT_TRUE(run(1, 1));
  const auto before = std::filesystem::last_write_time(scratch_ / "IOTA_DPL.DBF");
  std::filesystem::remove(scratch_ / "iota.dbf");
  driver_->expectMessageBox({"", "iota.dbf"});
  EXPECT_FALSE(run(1, 1));
  EXPECT_EQ(std::filesystem::last_write_time(scratch_ / "IOTA_DPL.DBF"), before);
}

}  // namespace
}  // namespace awards

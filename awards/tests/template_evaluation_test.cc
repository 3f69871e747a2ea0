#include "awards/template_evaluation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "awards/tests/award_fixture.h"
#include "platform/lang/texts.h"

namespace awards {
namespace {

using testing::Qso;

const std::string kTemplateConfirmed = " confirmed";
const std::string kTemplateWorked = " worked";
const std::string kTemplateMissing = "\u00A0no QSO";

class TemplateEvaluationTest : public testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    writeAwardTemplates();
  }

  bool run(const TemplateAward& award, int bandItem, int modeItem, std::string_view saved = {}) {
    evaluation_ = std::make_unique<TemplateEvaluation>(award);
    EvaluationFields& f = evaluation_->fields();
    f.BANDCODES = {0, -5};
    for (int band : radio::velBands().GETACTIVEBANDS()) f.BANDCODES.push_back(band);
    f.MAXPOWER = maxPower_;
    const bool ok =
        evaluation_->evaluate(bandItem, modeItem, false, saved.empty() ? "New" : "Saved", saved);
    if (ok) {
      EXPECT_EQ(
          std::stol(f.CFMDACTCOUNT) + std::stol(f.WRKDACTCOUNT) + std::stol(f.WRKDMISSEDCOUNT),
          std::stol(f.ALLCOUNT));
    }
    return ok;
  }
  std::string counts() const {
    const EvaluationFields& f = evaluation_->fields();
    return f.ALLCOUNT + " C" + f.CFMDACTCOUNT + " W" + f.WRKDACTCOUNT + " M" + f.WRKDMISSEDCOUNT;
  }

  std::unique_ptr<TemplateEvaluation> evaluation_;
  std::uint32_t maxPower_ = 0;
};

Qso keyed(Qso q, const char* field) {
  q.keyField = field;
  return q;
}

TEST_F(TemplateEvaluationTest, ZonesStatesAndContinents) {
  struct Case {
    const char* name;
    const TemplateAward& award;
    std::vector<Qso> qsos;
    int bandItem;
    int modeItem;
    std::string entity;
    std::map<std::string, std::string> expected;  // field -> trimmed value
    std::string counts;
  };
  const int k20 = 2 + 6;  // band item of 20 m: two special items, then 160 80 60 40 30 20
  const auto zone = [](Qso q) { return keyed(std::move(q), "ZONE"); };
  const auto state = [](Qso q, const char* dxcc) {
    q.keyField = "USSTATE";
    q.call = dxcc;  // the walk reads DXCC: written below
    return q;
  };
  const auto cn = [](Qso q) { return keyed(std::move(q), "CN"); };
  const Case cases[] = {
      {"WAZ Mixed: 20 m worked, 40 m confirmed gives the 40 m QSO",
       wazAward(),
       {zone({"14", 20, "20000101"}), zone({"14", 40, "20010101", "SSB", "E"})},
       1,
       1,
       "14",
       {{"DSTATUS", kTemplateConfirmed}, {"BAND_", "40"}},
       "2 C1 W0 M1"},
      {"WAZ: an empty mode never counts",
       wazAward(),
       {zone({"14", 20, "20000101", "", "E"})},
       1,
       1,
       "14",
       {{"DSTATUS", kTemplateMissing}, {"BAND_", "0"}},
       "2 C0 W0 M2"},
      {"WAZ M-Band: CW up to 31.12.1990 is passed over, every other band gets its no-QSO entry",
       wazAward(),
       {zone({"14", 20, "19901231", "CW", "E"}), zone({"14", 20, "19910101", "CW", "N"}),
        zone({"01", 80, "19850101", "SSB", "E"})},
       2,
       3,
       "14",
       {{"DSTATUS20", kTemplateWorked},
        {"DATE20", "19910101"},
        {"DSTATUS80", kTemplateMissing},
        {"DSTATUS10", kTemplateMissing},
        {"STATUSMB", "\u00A0"}},
       "2 C0 W0 M2"},
      {"WAZ single band with no mode: every QSO of the band but an empty mode",
       wazAward(),
       {zone({"14", 20, "19300101", "XYZ", "E"})},
       k20,
       0,
       "14",
       {{"DSTATUS", kTemplateConfirmed}, {"BAND_", "20"}},
       "2 C1 W0 M1"},
      {"WAZ single band CW: 31.12.1972 is out",
       wazAward(),
       {zone({"14", 20, "19721231", "CW", "E"})},
       k20,
       3,
       "14",
       {{"DSTATUS", kTemplateMissing}, {"BAND_", "20"}},
       "2 C0 W0 M2"},
      {"WAS: K of the shipped table counts as W",
       wasAward(),
       {state({"NY", 20, "20000101", "SSB", "E"}, "K")},
       1,
       1,
       "NY",
       {{"DSTATUS", kTemplateConfirmed}},
       "3 C1 W0 M2"},
      {"WAS: only W counts",
       wasAward(),
       {state({"NY", 20, "20000101", "SSB", "E"}, "VE")},
       1,
       1,
       "NY",
       {{"DSTATUS", kTemplateMissing}},
       "3 C0 W0 M3"},
      {"WAS: KH6 from 28.08.1959, KL7 from 03.01.1959",
       wasAward(),
       {state({"HI", 20, "19590827", "SSB", "E"}, "KH6"),
        state({"HI", 40, "19590828", "SSB", "N"}, "KH6"),
        state({"AK", 20, "19590102", "SSB", "E"}, "KL7"),
        state({"ak", 40, "19590103", "SSB", "E"}, "KL7"),
        state({"NY", 20, "19500101", "AM", "E"}, "W")},
       1,
       1,
       "HI",
       {{"DSTATUS", kTemplateWorked}, {"BAND_", "40"}},
       "3 C1 W1 M1"},
      {"WAC 5-Band: a band without QSO gets its no-QSO entry",
       wacAward(),
       {cn({"EU", 80, "20000101", "SSB", "E"}), cn({"EU", 40, "20000101", "CW", "E"}),
        cn({"EU", 20, "20000101", "RTTY", "E"}), cn({"EU", 15, "20000101", "SSB", "E"}),
        cn({"EU", 10, "20000101", "SSB", "E"}), cn({"NA", 10, "20000101"})},
       2,
       1,
       "NA",
       {{"DSTATUS10", kTemplateWorked}, {"DSTATUS80", kTemplateMissing}, {"STATUSMB", "\u00A0"}},
       "2 C1 W0 M1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        table::createTable(scratch_ / "LOG.DBF", table::structureOf(data::logFileDefinition())));
    std::vector<Qso> qsos = c.qsos;
    addQsos(qsos);
    if (&c.award == &wasAward()) {
      // The DXCC of each state QSO, carried in `call` above.
      table::WorkArea log;
      log.use(data::logTablePath(), "", {.shared = false});
      for (log.goTop(); !log.eof(); log.skip()) log.fieldPut("DXCC", log.fieldGet("CALLSIGN"));
    }
    ASSERT_TRUE(run(c.award, c.bandItem, c.modeItem));
    const std::string file(c.bandItem == 2 ? c.award.multiResult : c.award.singleResult);
    const auto result = rows(file);
    for (const auto& [field, value] : c.expected)
      EXPECT_EQ(result.at(c.entity).at(field), xbase::TRIM(value)) << field;
    EXPECT_EQ(counts(), c.counts);
  }
}

TEST_F(TemplateEvaluationTest, SavedTablesRecountAndOtherLayoutsAreRefused) {
  addQsos({keyed({"14", 80, "20000101", "SSB", "E"}, "ZONE"),
           keyed({"01", 80, "20000101", "SSB", "N"}, "ZONE")});
  ASSERT_TRUE(run(wazAward(), 2, 1));
  const std::string saved = counts();
  std::filesystem::copy_file(scratch_ / "wazmbnd.dbf", scratch_ / "WAZ_-5M.DBF");
  ASSERT_TRUE(run(wazAward(), 2, 1, "WAZ_-5M"));
  EXPECT_EQ(counts(), saved);
  // A WAZ table has no WACNAME as its second field.
  driver_->expectMessageBox({"", lang::text(1737)});
  EXPECT_FALSE(run(wacAward(), 2, 1, "WAZ_-5M"));
}

TEST_F(TemplateEvaluationTest, AMissingTemplateStopsTheRunBeforeAnythingIsReplaced) {
  ASSERT_TRUE(run(wacAward(), 1, 1));
  const auto before = std::filesystem::last_write_time(scratch_ / "wac_dpl.dbf");
  std::filesystem::remove(scratch_ / "wacsb.dbf");
  driver_->expectMessageBox({"", "wacsb.dbf"});
  EXPECT_FALSE(run(wacAward(), 1, 1));
  EXPECT_EQ(std::filesystem::last_write_time(scratch_ / "wac_dpl.dbf"), before);
}

}  // namespace
}  // namespace awards

/*
 * Evaluates DXCC, WAZ, WAS, WAC and WAE over a log of two CW QSOs while a power limit, a home QTH
 * and LoTW apply together, and compares the confirmed counts. SetUp fills the reference tables and
 * the log, filter() puts the limits and band codes into an evaluation's fields, and the case table
 * hides the different calls behind one signature. Each case copies the fields out before its
 * evaluation object ends with the lambda.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "awards/dxcc_evaluation.h"
#include "awards/template_evaluation.h"
#include "awards/tests/award_fixture.h"
#include "awards/wae_evaluation.h"
#include "data/log_location.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

// Every filter of the start window set at once (a power limit, one home QTH, LoTW) with a full
// mode group of six names: the evaluation index must still be built.
class FullFilterTest : public testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    writeAwardTemplates();
    writeReferences({{"K", "United States", "", 0, 0, 1, 0}, {"DL", "Germany", "DL", 1, 0, 1, 0}},
                    {}, {},
                    {"DXCC", "LAND", "WAE", "FIRST_WAE", "DEL_WAE", "FIRST_LAND", "DEL_CTRY"});
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    // A CW QSO confirmed by LoTW only, within every filter: one for DXCC, WAS and WAC (NA), one
    // for DXCC, WAZ (14), WAE and WAC (EU).
    for (const auto& [dxcc, zone, cn, wae, state] : std::vector<std::array<const char*, 5>>{
             {"K", "05", "NA", "", "NY"}, {"DL", "14", "EU", "DL", ""}}) {
      log.append();
      log.fieldPut("DXCC", dxcc);
      log.fieldPut("ZONE", zone);
      log.fieldPut("CN", cn);
      log.fieldPut("WAE", wae);
      log.fieldPut("USSTATE", state);
      log.fieldPut("BAND", 20);
      log.fieldPut("DATUM", xbase::STOD("20000101"));
      log.fieldPut("MODE", "CW");
      log.fieldPut("EQSL", " ");
      log.fieldPut("LOTW_STATE", "C");
      // Exactly the limit that filter() sets: the condition is pwr <= limit, so 100 still passes.
      log.fieldPut("PWR", "100");
      log.fieldPut("QTHREF", "1 ");
      log.fieldPut("CALLSIGN", "N1QQQ");
    }
  }

  // Special codes come first, then the active bands. A band item is a position in this list
  // counted from 1, so the order decides what an item means.
  static void filter(EvaluationFields& f, std::vector<int> bandCodes) {
    f.BANDCODES = std::move(bandCodes);
    for (int band : radio::velBands().GETACTIVEBANDS()) f.BANDCODES.push_back(band);
    f.MAXPOWER = 100;
    f.allHomeQth = false;
    f.HOMEQTHREF = "1 ";
  }
};

TEST_F(FullFilterTest, EveryAwardEvaluatesItsCwGroupWithEveryFilterSet) {
  struct Case {
    const char* name;
    std::function<bool(EvaluationFields&)> run;
    std::string confirmed;  // CFMDACTCOUNT
  };
  // With four special codes 160 m is item 5 and 20 m item 10; with two, 20 m is item 8. Another
  // special code in a filter() call would shift these.
  const int k20Dxcc = 4 + 6, k20Template = 2 + 6;  // 160 80 60 40 30 20 after the special items
  const auto dxcc = [](int bandItem) {
    return [bandItem](EvaluationFields& f) {
      DxccEvaluation e;
      filter(e.fields(), {0, -1, -5, -9});
      const bool ok = e.EVALUATEDXCC(bandItem, 3, "", true, "New", "");
      f = e.fields();
      return ok;
    };
  };
  // The lambda holds a reference to the award, not a copy, so the award must outlive the cases.
  const auto byTemplate = [](const TemplateAward& award, int bandItem) {
    return [&award, bandItem](EvaluationFields& f) {
      TemplateEvaluation e(award);
      filter(e.fields(), {0, -5});
      const bool ok = e.evaluate(bandItem, 3, true, "New", "");
      f = e.fields();
      return ok;
    };
  };
  // Both QSOs are on 20 m, so the 5-Band cases expect no confirmed entry. WAS counts only the one
  // with a state, WAE only the one with a WAE entry.
  const Case cases[] = {
      {"DXCC MixedAll", dxcc(1), "2"},
      {"DXCC 5-Band", dxcc(3), "0"},
      {"DXCC 20 m", dxcc(k20Dxcc), "2"},
      {"WAZ Mixed", byTemplate(wazAward(), 1), "1"},
      {"WAZ 20 m", byTemplate(wazAward(), k20Template), "1"},
      {"WAS Mixed", byTemplate(wasAward(), 1), "1"},
      {"WAS 5-Band", byTemplate(wasAward(), 2), "0"},
      {"WAS 20 m", byTemplate(wasAward(), k20Template), "1"},
      {"WAC Mixed", byTemplate(wacAward(), 1), "2"},
      {"WAC 5-Band", byTemplate(wacAward(), 2), "0"},
      {"WAE CW",
       [](EvaluationFields& f) {
         WaeEvaluation e;
         filter(e.fields(), {});
         // WAE takes its mode from the fields, so it must be set before the call; the other
         // evaluations get theirs as the argument 3.
         e.fields().MODEITEM = 2;
         const bool ok = e.EVALUATEWAE(1, "", true, "New", "");
         f = e.fields();
         return ok;
       },
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EvaluationFields f;
    ASSERT_TRUE(c.run(f));
    EXPECT_EQ(f.CFMDACTCOUNT, c.confirmed);
  }
}

}  // namespace
}  // namespace awards

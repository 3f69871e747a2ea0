/*
 * Runs TemplateEvaluation for the WAZ, WAS and WAC awards on a log in a scratch directory and
 * checks the counters and the result tables. The fixture makes a new evaluation for each run,
 * fills its fields and then calls evaluate; the counters are read back from those same fields.
 * Hand-written cases pin down single rules such as date limits and mode groups. Two tests with
 * generated logs go through combinations of band, mode, LoTW, power and home QTH and hold the
 * counters against a model computed from the QSOs in memory.
 */
#include "awards/template_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

#include "awards/tests/award_fixture.h"
#include "awards/tests/real_log_counts.h"
#include "platform/lang/texts.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

using testing::Qso;

// The leading blank belongs to the DSTATUS text. The no-QSO text begins with a no-break space
// (U+00A0), so a plain blank there would not compare equal.
const std::string kTemplateConfirmed = " confirmed";
const std::string kTemplateWorked = " worked";
const std::string kTemplateMissing = "\u00A0no QSO";

class TemplateEvaluationTest : public testing::AwardTest {
 protected:
  void SetUp() override {
    AwardTest::SetUp();
    writeAwardTemplates();
  }

  // An empty `saved` evaluates the log as "New"; a name has that table evaluated as "Saved".
  // Returns false when evaluate refuses, and then the counters are not looked at.
  bool run(const TemplateAward& award, int bandItem, int modeItem, std::string_view saved = {}) {
    evaluation_ = std::make_unique<TemplateEvaluation>(award);
    EvaluationFields& f = evaluation_->fields();
    // Band items count from 1 over this list: item 1 is code 0 (all bands together), item 2 is
    // code -5 (the five-band run), and the active bands follow. With 160 80 60 40 30 20 as the
    // first six, 20 m is item 2 + 6 = 8.
    f.BANDCODES = {0, -5};
    for (int band : radio::velBands().GETACTIVEBANDS()) f.BANDCODES.push_back(band);
    f.MAXPOWER = maxPower_;
    const bool ok =
        evaluation_->evaluate(bandItem, modeItem, false, saved.empty() ? "New" : "Saved", saved);
    if (ok) {
      // Confirmed, worked and missed entities must add up to all of them after a successful run,
      // so an entity left out of the three shows up here even where a test compares no counters.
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
  // One log and one run over it. `expected` looks at the row of `entity` alone, while `counts`
  // covers all entities of the award. `award` must stay a reference, as the loop below recognises
  // WAS by its address.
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
  // The dated WAS case, traced: HI loses its confirmed QSO of 27.08.1959 and keeps the unconfirmed
  // one of the 28th, so it is worked; AK is confirmed by the QSO of 03.01.1959, logged as "ak"; NY
  // has only an AM QSO, which Mixed leaves out. That gives 3 C1 W1 M1. In the five-band cases an
  // entity with fewer than five bands counts as missing, although single bands of it read worked.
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
    // Each case needs an empty log, otherwise the confirmed QSO of zone 14 in the first case would
    // still count in the second, which expects none.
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
    // at() throws for an entity or field that the table lacks, so a row that was not written fails
    // the case instead of comparing as empty.
    for (const auto& [field, value] : c.expected)
      EXPECT_EQ(result.at(c.entity).at(field), xbase::TRIM(value)) << field;
    EXPECT_EQ(counts(), c.counts);
  }
}

// Both zones have a QSO on 80 m alone, short of the five bands, so the run gives 2 C0 W0 M2. The
// same figures must come out when the written table is evaluated under its saved name.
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
  // The first run has to succeed so that there is a result table to compare. An unchanged write
  // time after the refused run shows that the template was looked for before the old result was
  // touched.
  const auto before = std::filesystem::last_write_time(scratch_ / "wac_dpl.dbf");
  std::filesystem::remove(scratch_ / "wacsb.dbf");
  driver_->expectMessageBox({"", "wacsb.dbf"});
  EXPECT_FALSE(run(wacAward(), 1, 1));
  EXPECT_EQ(std::filesystem::last_write_time(scratch_ / "wac_dpl.dbf"), before);
}

// A zone log as a station keeps it over decades, evaluated under every option and compared with
// a count made here from the QSOs alone.
TEST_F(TemplateEvaluationTest, ARealStationZoneLogCountsAsTheQsosSay) {
  const char* const zones[] = {"01", "14", "14", "01", "5 ", "  "};
  // The modes fall differently into the groups below: FT8 and lower-case "cw" are in none and
  // count only where the mode item is not applied, FT4 and JS8 count as MFSK in item 4, and A1A is
  // in the CW group but not under the 1990 limit, which tests for "CW" exactly.
  const char* const modes[] = {"USB", "LSB",   "SSB",  "CW",    "A1A", "RTTY", "FT8", "FT4",
                               "JS8", "PSK31", "SSTV", "AMTOR", "",    "FM",   "cw"};
  const auto& eqsls = testing::kCardFlags;
  const auto& lotws = testing::kLotwStates;
  const auto& powers = testing::kPowers;
  const int bands[] = {160, 80, 40, 20, 15, 10, 6};
  // The seed is fixed and the numbers are taken with % instead of a standard distribution, whose
  // results may differ between libraries, so a failure can be repeated with the same log.
  std::mt19937 rng(11);
  const auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
  std::vector<Qso> qsos;
  for (int i = 0; i < 400; ++i) {
    // Years run from 1944 to 2025 (1944 + 0 to 81), a range that reaches past every date limit
    // below on both sides.
    const std::string date = testing::randomDate(pick, 1944, 82);
    qsos.push_back(keyed({zones[pick(6)], bands[pick(7)], date, modes[pick(15)], eqsls[pick(6)],
                          lotws[pick(3)], powers[pick(5)], pick(4) ? "1 " : "2 "},
                         "ZONE"));
  }
  addQsos(qsos);

  // Keyed by mode item. Item 1 has no entry: `counts` tests for modeItem == 1 before it asks
  // inGroup, otherwise at() would throw.
  const std::map<int, std::vector<std::string>> groups = {
      {2, {"SSB", "J3E", "A3E", "F3E"}},
      {3, {"CW", "A1A", "A2A", "J2A", "F1A", "F2A"}},
      {4, {"RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"}},
      {5, {"SSTV"}},
      {6, {"PSK31", "AMTOR", "PACTOR"}}};
  const auto inGroup = [&](const std::string& mode, int modeItem) {
    const std::vector<std::string>& g = groups.at(modeItem);
    return testing::inModeGroup(g, mode);
  };
  const std::vector<int> all = radio::velBands().GETACTIVEBANDS();
  const int k20 = 2 + 6;
  const auto d = [](int y, int m, int day) { return xbase::Date::fromYmd(y, m, day); };

  // 3 x 6 x 2 x 3 = 108 evaluations of one and the same log.
  for (int bandItem : {1, 2, k20}) {
    for (int modeItem = 1; modeItem <= 6; ++modeItem) {
      for (bool lotw : {false, true}) {
        // A power limit and a home QTH. 0 and "" switch the filter off, so the runs are
        // unfiltered, limited to 100, and limited to home "2 ", which about one QSO in four has.
        for (const auto& option :
             {std::pair<std::uint32_t, std::string>{0, ""}, {100, ""}, {0, "2 "}}) {
          const std::uint32_t power = option.first;
          const std::string home = option.second;
          SCOPED_TRACE(::testing::Message()
                       << "band item " << bandItem << ", mode item " << modeItem << ", LoTW "
                       << lotw << ", power " << power << ", home '" << home << "'");
          const bool multi = bandItem == 2;
          // The earliest date that counts; the first match wins. The five-band run is tested first
          // and keeps 01.01.1979 under every mode item. Item 6 comes next, so 20 m with item 6
          // starts in 2000 and not in 1973. Over all bands, item 5 starts in 1973, item 3 on
          // 01.01.1945 and the others on 14.11.1945.
          const xbase::Date floor = multi                            ? d(1979, 1, 1)
                                    : modeItem == 6                  ? d(2000, 1, 1)
                                    : bandItem != 1 || modeItem == 5 ? d(1973, 1, 1)
                                    : modeItem == 3                  ? d(1945, 1, 1)
                                                                     : d(1945, 11, 14);
          // The five-band run ignores the mode item but drops CW up to 31.12.1990, and an empty
          // mode counts nowhere. With the limit 100 a power of "100" is still in and "150" is out;
          // an empty power reads as 0 and passes.
          const auto counts = [&](const Qso& q) {
            const xbase::Date date = xbase::STOD(q.date);
            return date >= floor && (power == 0 || xbase::VAL(q.pwr) <= power) &&
                   (home.empty() || q.qthref == home) &&
                   (multi || modeItem == 1 || inGroup(q.mode, modeItem)) && !q.mode.empty() &&
                   !(multi && q.mode == "CW" && date <= d(1990, 12, 31));
          };
          const auto confirmed = [&](const Qso& q) {
            return testing::confirmedCard(q.eqsl, q.lotw, lotw);
          };
          int expected[3] = {};  // confirmed, worked, missing
          for (const char* zone : {"01", "14"}) {
            auto byBand = testing::qsosByBand(
                qsos, [&](const Qso& q) { return q.key == zone && counts(q); }, lotw);
            // The status is the index into `expected`, so 2 stands for missing until a QSO is
            // found.
            int status = 2;
            if (bandItem == k20) {
              // Only the first QSO in found order decides. With LoTW on, card " " with state C
              // sorts in class 'J' and yet is confirmed; if an unconfirmed 'J' QSO of an earlier
              // date stands before it, the zone is just worked. Looking for any confirmed QSO of
              // the band would give a different count.
              if (!byBand[20].empty()) status = confirmed(*byBand[20].front()) ? 0 : 1;
            } else if (multi) {
              int confirmedBands = 0, workedBands = 0;
              for (int band : {80, 40, 20, 15, 10})
                if (!byBand[band].empty())
                  ++(confirmed(*byBand[band].front()) ? confirmedBands : workedBands);
              // Four confirmed bands and one worked give worked; four confirmed and nothing on the
              // fifth give missing. QSOs on 160 m or 6 m do not help.
              status = confirmedBands == 5 ? 0 : confirmedBands + workedBands == 5 ? 1 : 2;
            } else {
              bool any = false, anyConfirmed = false;
              for (int band : all)
                for (const Qso* q : byBand[band]) {
                  any = true;
                  // Over all bands one confirmed QSO is enough wherever it stands in the order,
                  // unlike in the single-band run.
                  anyConfirmed = anyConfirmed || confirmed(*q);
                }
              status = anyConfirmed ? 0 : any ? 1 : 2;
            }
            ++expected[status];
          }
          // run() does not fit here, since it passes LoTW as off and sets no home QTH. The fields
          // have to be filled before evaluate reads them.
          evaluation_ = std::make_unique<TemplateEvaluation>(wazAward());
          EvaluationFields& f = evaluation_->fields();
          f.BANDCODES = {0, -5};
          for (int band : all) f.BANDCODES.push_back(band);
          f.MAXPOWER = power;
          f.allHomeQth = home.empty();
          if (!home.empty()) f.HOMEQTHREF = home;
          ASSERT_TRUE(evaluation_->evaluate(bandItem, modeItem, lotw, "New", ""));
          // `this->` is needed because the lambda `counts` above hides the fixture's method.
          EXPECT_EQ(this->counts(), "2 C" + std::to_string(expected[0]) + " W" +
                                        std::to_string(expected[1]) + " M" +
                                        std::to_string(expected[2]));
        }
      }
    }
  }
}

// States and continents of a log as a station keeps it, evaluated under every option and
// compared with a count made here from the QSOs alone.
TEST_F(TemplateEvaluationTest, ARealStationStateAndContinentLogCountsAsTheQsosSay) {
  // State, DXCC and continent are drawn independently, so a "NY" QSO may carry KH6, and the model
  // then judges it by the KH6 date. Lower-case states count for WAS, while "eu" does not count for
  // WAC.
  const char* const states[] = {"NY", "AK", "HI", "ny", "  ", "CA", "hi"};
  const char* const dxccs[] = {"W", "K", "KL7", "KH6", "VE", "KL7", "KH6"};
  const char* const continents[] = {"EU", "NA", "eu", "  ", "AS"};
  const char* const modes[] = {"USB", "LSB", "SSB", "AM",   "FM",  "CW", "A1A", "RTTY",
                               "FT8", "FT4", "JS8", "SSTV", "SAT", "",   "usb"};
  const auto& eqsls = testing::kCardFlags;
  const auto& lotws = testing::kLotwStates;
  const auto& powers = testing::kPowers;
  const int bands[] = {160, 80, 40, 20, 15, 10, 6};
  std::mt19937 rng(13);
  const auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
  // The Qso carries the state as its key; DXCC and continent travel beside it and are written into
  // the log afterwards.
  struct Logged {
    Qso qso;
    std::string dxcc, cn;
  };
  std::vector<Logged> logged;
  for (int i = 0; i < 500; ++i) {
    const std::string date = testing::randomDate(pick, 1950, 76);
    Qso q(states[pick(7)], bands[pick(7)], date, modes[pick(15)], eqsls[pick(6)], lotws[pick(3)],
          powers[pick(5)], pick(4) ? "1 " : "2 ");
    q.keyField = "USSTATE";
    logged.push_back({q, dxccs[pick(7)], continents[pick(5)]});
  }
  {
    std::vector<Qso> qsos;
    for (const Logged& l : logged) qsos.push_back(l.qso);
    addQsos(qsos);
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    // Record i must belong to logged[i]. This relies on a log that was empty before and holds one
    // record per QSO in the order of `logged`.
    std::size_t i = 0;
    for (log.goTop(); !log.eof(); log.skip(), ++i) {
      log.fieldPut("DXCC", logged[i].dxcc);
      log.fieldPut("CN", logged[i].cn);
    }
  }

  const std::vector<std::string> cw = {"CW", "A1A", "A2A", "J2A", "F1A", "F2A"};
  const std::vector<std::string> rtty = {"RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"};
  const std::map<int, std::vector<std::string>> wasGroups = {
      {2, {"SSB", "J3E", "A3E", "F3E"}}, {3, cw}, {4, rtty}, {5, {"SSTV"}}};
  const std::map<int, std::vector<std::string>> wacGroups = {
      {2, {"SSB", "J3E", "FM", "F3E", "AM", "A3E"}},
      {3, cw},
      {4, rtty},
      {5, {"SSTV"}},
      {6, {"SAT", "SATEL"}}};
  const auto inGroup = [&](const std::vector<std::string>& g, const std::string& mode) {
    return testing::inModeGroup(g, mode);
  };
  const auto d = [](int y, int m, int day) { return xbase::Date::fromYmd(y, m, day); };
  const std::vector<int> all = radio::velBands().GETACTIVEBANDS();
  const int k20 = 2 + 6;

  for (bool was : {true, false}) {
    for (int bandItem : {1, 2, k20}) {
      for (int modeItem = 1; modeItem <= (was ? 5 : 6); ++modeItem) {
        for (bool lotw : {false, true}) {
          for (const auto& option :
               {std::pair<std::uint32_t, std::string>{0, ""}, {100, ""}, {0, "2 "}}) {
            const std::uint32_t power = option.first;
            const std::string home = option.second;
            SCOPED_TRACE(::testing::Message() << (was ? "WAS" : "WAC") << " band item " << bandItem
                                              << ", mode item " << modeItem << ", LoTW " << lotw
                                              << ", power " << power << ", home '" << home << "'");
            // What the index admits and what the walk passes over, as the award rules say.
            const auto counts = [&](const Logged& l) {
              const Qso& q = l.qso;
              const xbase::Date date = xbase::STOD(q.date);
              if ((power != 0 && xbase::VAL(q.pwr) > power) || (!home.empty() && q.qthref != home))
                return false;
              // WAC asks for the mode only: no date limit, no DXCC, and an empty mode counts under
              // item 1.
              if (!was) return modeItem == 1 || inGroup(wacGroups.at(modeItem), q.mode);
              if (bandItem == 2 && date < d(1970, 1, 1)) return false;
              if (xbase::TRIM(q.key).empty()) return false;
              // Mixed WAS admits any mode, even an empty one, unless it begins with "AM"; the
              // other items go by their group.
              if (modeItem == 1 ? q.mode.starts_with("AM")
                                : !inGroup(wasGroups.at(modeItem), q.mode))
                return false;
              // For KL7, 02.01.1959 is out and 03.01.1959 is in. W and K have no start date
              // outside the five-band run, and VE ends as false.
              if (l.dxcc == "KL7") return date >= d(1959, 1, 3);
              if (l.dxcc == "KH6") return date >= d(1959, 8, 28);
              return l.dxcc == "W" || l.dxcc == "K";
            };
            const auto confirmed = [&](const Qso& q) {
              return testing::confirmedCard(q.eqsl, q.lotw, lotw);
            };
            int expected[3] = {};
            const std::vector<std::string> entities =
                was ? std::vector<std::string>{"AK", "HI", "NY"}
                    : std::vector<std::string>{"EU", "NA"};
            for (const std::string& entity : entities) {
              // Grouped here and not with qsosByBand, since the DXCC and continent that decide sit
              // in Logged, outside the Qso.
              std::map<int, std::vector<const Qso*>> byBand;
              for (const Logged& l : logged)
                if ((was ? xbase::UPPER(l.qso.key) : l.cn) == entity && counts(l))
                  byBand[l.qso.band].push_back(&l.qso);
              for (auto& [band, on] : byBand) testing::sortAsFound(on, lotw);
              int status = 2;
              if (bandItem == k20) {
                if (!byBand[20].empty()) status = confirmed(*byBand[20].front()) ? 0 : 1;
              } else if (bandItem == 2) {
                int confirmedBands = 0, workedBands = 0;
                for (int band : {80, 40, 20, 15, 10})
                  if (!byBand[band].empty())
                    ++(confirmed(*byBand[band].front()) ? confirmedBands : workedBands);
                status = confirmedBands == 5 ? 0 : confirmedBands + workedBands == 5 ? 1 : 2;
              } else {
                // The status starts at 2 and min() only lowers it: a worked QSO brings it to 1, a
                // confirmed one to 0, and a later worked one cannot raise it again.
                for (int band : all)
                  for (const Qso* q : byBand[band])
                    status = std::min(status, confirmed(*q) ? 0 : 1);
              }
              ++expected[status];
            }
            evaluation_ = std::make_unique<TemplateEvaluation>(was ? wasAward() : wacAward());
            EvaluationFields& f = evaluation_->fields();
            f.BANDCODES = {0, -5};
            for (int band : all) f.BANDCODES.push_back(band);
            f.MAXPOWER = power;
            f.allHomeQth = home.empty();
            if (!home.empty()) f.HOMEQTHREF = home;
            ASSERT_TRUE(evaluation_->evaluate(bandItem, modeItem, lotw, "New", ""));
            EXPECT_EQ(this->counts(),
                      std::to_string(entities.size()) + " C" + std::to_string(expected[0]) + " W" +
                          std::to_string(expected[1]) + " M" + std::to_string(expected[2]));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace awards

/*
 * Checks the IOTA evaluation against a small reference table and logs made by each test. The
 * fixture writes iota.dbf, run() evaluates one band and mode item, and counts() condenses the
 * totals of that last run into one line, while rows() reads the result table. The last test
 * recomputes the totals from random QSOs with its own rules, so that an error in the evaluation
 * does not repeat itself in the expectation.
 */
#include "awards/iota_evaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

#include "awards/tests/award_fixture.h"
#include "awards/tests/real_log_counts.h"
#include "data/ref_lists.h"
#include "platform/lang/texts.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

using testing::Qso;

// Of the four reference records only OC001 and EU005 give groups, so the totals in these tests
// start with 2 and the three counts after it add up to 2.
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
    // A new object for each run, so no fields carry over from the one before; it stays in
    // evaluation_ for counts() to read. Item 1 is code 0, item 2 the M-band code -9, and the
    // active bands follow from item 3.
    evaluation_ = std::make_unique<IotaEvaluation>();
    evaluation_->fields().BANDCODES = {0, -9};
    for (int band : radio::velBands().GETACTIVEBANDS())
      evaluation_->fields().BANDCODES.push_back(band);
    // A name in saved switches from a new evaluation to reading that stored result table; it is
    // given without the .DBF ending. LoTW is off here.
    return evaluation_->EVALUATEIOTA(bandItem, modeItem, "", false, saved.empty() ? "New" : "Saved",
                                     saved);
  }
  // Total, confirmed, worked and missed, as in "2 C1 W0 M1". Needs a run() first, as evaluation_
  // is null until then.
  std::string counts() const {
    const EvaluationFields& f = evaluation_->fields();
    return f.ALLCOUNT + " C" + f.CFMDACTCOUNT + " W" + f.WRKDACTCOUNT + " M" + f.WRKDMISSEDCOUNT;
  }

  std::unique_ptr<IotaEvaluation> evaluation_;
};

// Makes the QSO's key count as its IOTA reference.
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
  // The result keeps only the first ten characters of the reference table's DXCC text.
  EXPECT_EQ(result.at("OC001").at("DXCC"), "VK, VK9, V");
  EXPECT_EQ(result.at("OC001").at("IOTANAME"), "Australia");
  // The confirmed QSO on 20 m is enough for the group, although 40 m is only worked.
  EXPECT_EQ(result.at("OC001").at("STATUSMB"), "C");
  EXPECT_EQ(result.at("OC001").at("DSTATUS40"), " worked");
  EXPECT_EQ(result.at("OC001").at("DSTATUS160"), "\u00A0no QSO");
  EXPECT_EQ(result.at("EU005").at("STATUSMB"), "\u00A0");  // before the floor of 15.11.1945
  EXPECT_EQ(counts(), "2 C1 W0 M1");
  EXPECT_EQ(evaluation_->fields().MBCOUNT, 9);

  // The result table is copied under another name and read back as a saved evaluation, which must
  // give the same totals.
  const std::string saved = counts();
  std::filesystem::copy_file(scratch_ / "IOTAMBND.DBF", scratch_ / "IOTA_-9M.DBF");
  ASSERT_TRUE(run(2, 1, "IOTA_-9M"));
  EXPECT_EQ(counts(), saved);

  ASSERT_TRUE(run(1, 3));  // CW: nothing
  EXPECT_EQ(counts(), "2 C0 W0 M2");
  // Band item 1 writes IOTA_DPL.DBF instead of IOTAMBND.DBF, and a group without an admitted QSO
  // still has its row there.
  EXPECT_EQ(rows("IOTA_DPL.DBF").at("OC001").at("BAND_"), "0");
}

TEST_F(IotaEvaluationTest, AMissingReferenceTableStopsTheRunBeforeAnythingIsReplaced) {
  // The first run leaves a result table whose write time can show whether the failed run touched
  // it.
  ASSERT_TRUE(run(1, 1));
  const auto before = std::filesystem::last_write_time(scratch_ / "IOTA_DPL.DBF");
  std::filesystem::remove(scratch_ / "iota.dbf");
  // The expected message has to be announced before the run that raises it.
  driver_->expectMessageBox({"", "iota.dbf"});
  EXPECT_FALSE(run(1, 1));
  EXPECT_EQ(std::filesystem::last_write_time(scratch_ / "IOTA_DPL.DBF"), before);
}

// The IOTA editor marks a removed group and packs the table only when it closes.
TEST_F(IotaEvaluationTest, AGroupRemovedInTheReferenceTableIsNoGroup) {
  {
    table::WorkArea t;
    t.use(scratch_ / "iota.dbf", "", {.shared = false});
    t.goTop();
    t.deleteRecord();  // OC001 "Australia": its duplicate "XX" now stands for it
    // AS001 is marked deleted after its fields are filled. The second EU005 stays live but comes
    // after the first, so the earlier name must win.
    for (const auto& [ref, name] : {std::pair{"AS001", "Removed"}, {"EU005", "Later record"}}) {
      t.append();
      t.fieldPut("IOTA", ref);
      t.fieldPut("IOTANAME", name);
      if (std::string_view(ref) == "AS001") t.deleteRecord();
    }
  }
  // A confirmed QSO for the removed group: were AS001 still a group, the counts would show a third
  // entry and one confirmed.
  addQsos({iota({"AS001", 20, "20000101", "SSB", "E"})});
  ASSERT_TRUE(run(1, 1));
  const auto result = rows("IOTA_DPL.DBF");
  std::vector<std::string> refs;
  for (const auto& [ref, row] : result) refs.push_back(ref);
  EXPECT_EQ(refs, (std::vector<std::string>{"EU005", "OC001"}));
  EXPECT_EQ(result.at("OC001").at("IOTANAME"), "Duplicate");
  EXPECT_EQ(result.at("EU005").at("IOTANAME"), "Great Britain");
  EXPECT_EQ(counts(), "2 C0 W0 M2");
}

// An island log as a station keeps it, evaluated under every selection and option and compared
// with a count made here from the QSOs alone.
TEST_F(IotaEvaluationTest, ARealStationLogCountsAsTheQsosSay) {
  const char* const refs[] = {"EU005", "OC001", "EU005", "eu005", "     "};
  const char* const modes[] = {"USB", "LSB", "SSB", "FM",    "CW", "A1A", "RTTY",
                               "FT8", "FT4", "JS8", "PSK31", "",   "usb"};
  const auto& eqsls = testing::kCardFlags;
  const auto& lotws = testing::kLotwStates;
  const auto& powers = testing::kPowers;
  const int bands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 60};
  // The fixed seed gives the same log on every run. The draws inside the braces below are
  // evaluated from left to right; adding or moving one changes all the QSOs after it.
  std::mt19937 rng(3);
  const auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
  std::vector<Qso> qsos;
  for (int i = 0; i < 400; ++i) {
    const std::string date = testing::randomDate(pick, 1940, 86);
    qsos.push_back(iota({refs[pick(5)], bands[pick(11)], date, modes[pick(13)], eqsls[pick(6)],
                         lotws[pick(3)], powers[pick(5)], pick(4) ? "1 " : "2 "}));
  }
  addQsos(qsos);

  const std::map<int, std::vector<std::string>> groups = {
      {2, {"SSB", "J3E", "FM", "F3E", "AM", "A3E"}},
      {3, {"CW", "A1A", "A2A", "J2A", "F1A", "F2A"}},
      {4, {"RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"}}};
  const auto inGroup = [&](const std::string& mode, int modeItem) {
    // Item 1 admits every mode and has no entry in groups, where at() would throw.
    if (modeItem == 1) return true;
    const std::vector<std::string>& g = groups.at(modeItem);
    return testing::inModeGroup(g, mode);
  };
  const std::vector<int> all = radio::velBands().GETACTIVEBANDS();
  const int k20 = 2 + 6;

  for (int bandItem : {1, 2, k20}) {
    for (int modeItem = 1; modeItem <= 4; ++modeItem) {
      for (bool lotw : {false, true}) {
        // No filter, the power limit alone, then the home QTH alone. With 3 band items, 4 mode
        // items and LoTW off and on, this makes 72 evaluations.
        for (const auto& option :
             {std::pair<std::uint32_t, std::string>{0, ""}, {100, ""}, {0, "2 "}}) {
          const std::uint32_t power = option.first;
          const std::string home = option.second;
          SCOPED_TRACE(::testing::Message()
                       << "band item " << bandItem << ", mode item " << modeItem << ", LoTW "
                       << lotw << ", power " << power << ", home '" << home << "'");
          // Power 0 and an empty home mean no limit. The floor date itself is admitted, and the
          // home reference must match with its trailing blank.
          const auto admitted = [&](const Qso& q) {
            return xbase::STOD(q.date) >= xbase::Date::fromYmd(1945, 11, 15) &&
                   (power == 0 || xbase::VAL(q.pwr) <= power) &&
                   (home.empty() || q.qthref == home) && inGroup(q.mode, modeItem);
          };
          const auto confirmed = [&](const Qso& q) {
            return testing::confirmedCard(q.eqsl, q.lotw, lotw);
          };
          // Indexed by status: 0 confirmed, 1 worked, 2 missed. Lower is better, so std::min keeps
          // the best status over several bands.
          int expected[3] = {};
          for (const char* ref : {"EU005", "OC001"}) {
            auto byBand = testing::qsosByBand(
                qsos, [&](const Qso& q) { return q.key == ref && admitted(q); }, lotw);
            int status = 2;
            if (bandItem == k20) {
              // Only the first QSO in the band's list decides here and for the M-bands, so the
              // order qsosByBand() gives matters. Band item 1 looks at every QSO instead.
              if (!byBand[20].empty()) status = confirmed(*byBand[20].front()) ? 0 : 1;
            } else if (bandItem == 2) {
              // The nine M-bands. The log also holds QSOs on 60 m and 6 m, which must not count
              // here.
              for (int band : {160, 80, 40, 30, 20, 17, 15, 12, 10})
                if (!byBand[band].empty())
                  status = std::min(status, confirmed(*byBand[band].front()) ? 0 : 1);
            } else {
              for (int band : all)
                for (const Qso* q : byBand[band]) status = std::min(status, confirmed(*q) ? 0 : 1);
            }
            ++expected[status];
          }
          // Built here and not by run(), which sets no power or home filter and leaves LoTW off.
          // Storing it in evaluation_ lets counts() read the result.
          evaluation_ = std::make_unique<IotaEvaluation>();
          EvaluationFields& f = evaluation_->fields();
          f.BANDCODES = {0, -9};
          for (int band : all) f.BANDCODES.push_back(band);
          f.MAXPOWER = power;
          f.allHomeQth = home.empty();
          if (!home.empty()) f.HOMEQTHREF = home;
          ASSERT_TRUE(evaluation_->EVALUATEIOTA(bandItem, modeItem, "", lotw, "New", ""));
          EXPECT_EQ(counts(), "2 C" + std::to_string(expected[0]) + " W" +
                                  std::to_string(expected[1]) + " M" + std::to_string(expected[2]));
        }
      }
    }
  }
}

}  // namespace
}  // namespace awards

#include "awards/evaluation_index.h"

#include <gtest/gtest.h>

#include <functional>

#include "awards/evaluation_scan.h"
#include "awards/tests/award_fixture.h"
#include "platform/xbase/settings.h"
#include "radio/wildcard.h"

namespace awards {
namespace {

using testing::Qso;
using EvaluationIndexTest = testing::AwardTest;

// recordsForTwoThreads() as it was before a test changed it.
struct KeptSplit {
  std::size_t kept = recordsForTwoThreads();
  ~KeptSplit() { recordsForTwoThreads() = kept; }
};

// Record numbers in the order of the area's controlling order.
std::vector<std::uint32_t> walk(table::WorkArea& area) {
  std::vector<std::uint32_t> order;
  for (area.goTop(); !area.eof(); area.skip()) order.push_back(area.recNo());
  return order;
}

TEST_F(EvaluationIndexTest, StoredTextsAdmitAndOrderAsTheNativeBuildUnderEveryDateFormat) {
  radio::registerRadioFunctions();  // ADIF_MODE of the stored mode conditions
  addQsos({{"K", 20, "19451114"},
           {"K", 20, "19451115", "SSB", "R"},
           {"K", 40, "19991231", "J3E", "J", "C", "100"},
           {"DL", 20, "20000101", "CW", "E", "", "150"},
           {"DL", 20, "19990101", "SSB", "Y", "C", "", "O'"},
           {"DL", 160, "19990101", "SSB", "N", "C", "99", "2 "},
           {"4U1", 2, "20240101", "FT8", " ", ""},
           {"JA", 20, "20240102", "FT4"},
           {"JA", 40, "20240102", "JS8"},
           {"JA", 15, "20240102", "RTTY"},
           {"JA", 15, "20240102", "CW|RTTY"},
           {"JA", 15, "20240103", "A|B"}});
  std::vector<Qso> states = {{"ny", 20, "19990101", "AM"},
                             {"NY", 20, "19990101", "AME"},
                             {"ca", 40, "19990101", "SSB", "E"},
                             {"CA", 40, "19980101", "FM"}};
  for (Qso& q : states) q.keyField = "USSTATE";
  states.push_back({"n\u00e9", 20, "19990101", "SSB", "e"});
  states.back().keyField = "USSTATE";
  addQsos(states);
  // As other programs may store them: text beyond ASCII in the key, dates that read as empty, a
  // blank and a negative band, a deleted QSO.
  addQsos({{"\u00d6", 20, "20010101", "SSB", "E"},
           {"DL", 20, "20010101", "SSB", "R"},
           {"DL", 20, "20010101", "SSB", "R"},
           {"DL", 20, "20010101", "CW", "N"},
           {"DL", 40, "20010101", "CW", "N"},
           {"JA", -9, "20010101", "FT8", "J"}});
  {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    const struct {
      std::uint32_t recno;
      const char* field;
      const char* bytes;
    } raw[] = {{17, "DATUM", "20230231"},
               {18, "DATUM", "2023 101"},
               {19, "DATUM", "        "},
               {20, "BAND", "   "}};
    for (const auto& r : raw) {
      log.goTo(r.recno);
      log.fieldPutRaw(log.fieldPos(r.field), r.bytes);
    }
    log.goTo(18);
    log.deleteRecord();
  }
  const xbase::Date floor = xbase::Date::fromYmd(1945, 11, 15);
  struct Case {
    LogSelection selection;
    EvaluationKey key;
    bool lotw;
  };
  const auto with = [](const std::function<void(LogSelection&)>& set) {
    LogSelection s;
    set(s);
    return s;
  };
  const Case cases[] = {
      {with([&](LogSelection& s) { s.floor = floor; }), {"DXCC"}, false},
      {with([&](LogSelection& s) {
         s.maxPower = 100;
         s.floor = floor;
         s.modes = std::vector<std::string>{"SSB", "J3E"};
       }),
       {"DXCC"},
       true},
      {with([](LogSelection& s) { s.homeQth = "O'"; }), {"DXCC"}, false},
      {with([&](LogSelection& s) {
         s.homeQth = "1 ";
         s.floor = floor;
         s.modes = std::vector<std::string>{"CW"};
       }),
       {"DXCC"},
       true},
      {with([](LogSelection& s) { s.maxPower = 99; }), {"DXCC"}, true},
      {LogSelection(), {"DXCC"}, false},
      // The digital group: its MFSK takes in the submodes FT4 and JS8, not the mode FT8.
      {with([](LogSelection& s) {
         s.modes = std::vector<std::string>{"RTTY", "MFSK"};
       }),
       {"DXCC"},
       false},
      {with([](LogSelection& s) {
         s.band = 20;
         s.ceiling = xbase::Date::fromYmd(2000, 12, 31);
         s.exactMode = "SSB     ";
         s.entity = "D";
         s.entityWidth = 1;
       }),
       {"DXCC"},
       false},
      {with([](LogSelection& s) { s.floor = xbase::Date::fromYmd(2001, 1, 1); }), {"DXCC"}, true},
      {with([](LogSelection& s) {
         s.stateRequired = true;
         s.excludedModePrefix = "AM";
       }),
       {"USSTATE", true},
       true},
      // Full groups of six beside every other part and the longest key.
      {with([](LogSelection& s) {
         s.maxPower = 1500;
         s.floor = xbase::Date::fromYmd(1970, 1, 1);
         s.homeQth = "1 ";
         s.stateRequired = true;
         s.modes = std::vector<std::string>{"CW", "A1A", "A2A", "J2A", "F1A", "F2A"};
       }),
       {"USSTATE", true},
       true},
      {with([](LogSelection& s) {
         s.maxPower = 100;
         s.floor = xbase::Date::fromYmd(1945, 11, 15);
         s.homeQth = "1 ";
         s.modes = std::vector<std::string>{"RTTY", "BPSK", "MFSKLONG", "A2B", "J2B", "F2B"};
       }),
       {"DXCC"},
       true},
      // A name that holds the list's frame matches only itself.
      {with([](LogSelection& s) {
         s.modes = std::vector<std::string>{"RTTY", "A|B"};
       }),
       {"DXCC"},
       false},
  };
  // On one thread, and with the log's records scanned in two halves (the decoded and left out
  // records in the second).
  const KeptSplit split;
  for (const std::size_t twoThreadsFrom : {split.kept, std::size_t{1}})
    for (const char* format : {"DD.MM.YYYY", "MM/DD/YYYY"}) {
      recordsForTwoThreads() = twoThreadsFrom;
      xbase::DateFormatGuard guard(format);
      for (const Case& c : cases) {
        const std::string text = conditionText(c.selection);
        SCOPED_TRACE(std::string(format) + " " + text + " from " + std::to_string(twoThreadsFrom));
        EXPECT_FALSE(text.ends_with(" .and. "));
        table::WorkArea native;
        std::string error;
        ASSERT_TRUE(buildEvaluationIndex(native, scratch_ / "EVAL.CDX", "eval", c.key, c.lotw,
                                         c.selection, &error))
            << error;
        table::WorkArea stored;
        stored.use(data::logTablePath(), "", {.shared = true});
        stored.clearIndex();
        ASSERT_EQ(
            table::createOrder(stored, scratch_ / "TEXT.CDX",
                               table::OrderSpec("eval", evaluationKeyText(c.key, c.lotw), text)),
            table::CreateResult::kOk);
        EXPECT_EQ(walk(native), walk(stored));
        if (c.selection.modes && c.selection.modes->back() == "MFSK") {
          EXPECT_EQ(walk(native).size(), 3u);  // FT4, JS8, RTTY
        }
        if (c.selection.modes && c.selection.modes->back() == "A|B") {
          EXPECT_EQ(walk(native).size(), 2u);  // RTTY, A|B
        }
        EXPECT_EQ(native.orderInfo()->forExpr, text);
      }
    }
  EXPECT_EQ(conditionText(cases[0].selection), "datum >= STOD('19451115')");
  EXPECT_EQ(conditionText(with([](LogSelection& s) {
              s.maxPower = 5;
              s.homeQth = "1 ";
              s.modes = std::vector<std::string>{};
              s.stateRequired = true;
              s.excludedModePrefix = "AM";
            })),
            "(Val(pwr) <= 5) .and. _FIELD->qthref == '1 ' .and. (! empty(usstate)) .and. "
            "left(mode,2)<>'AM' .and. (.F.)");
}

TEST_F(EvaluationIndexTest, KeysSortedAndWrittenInTwoHalvesComeInTheOrderOfOneSort) {
  const KeptSplit split;
  const struct KeptHeads {
    std::uint64_t kept = mostCountedHeads();
    ~KeptHeads() { mostCountedHeads() = kept; }
  } heldHeads;
  // The gathered keys and records, on one thread and in two halves, and the index of the latter.
  const auto sameAsOneSort = [&] {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    table::OrderSpec spec("eval", evaluationKeyText({"DXCC"}, false), "");
    spec.key = evaluationKeyFunction({"DXCC"}, false);
    recordsForTwoThreads() = split.kept;
    std::optional<table::GatheredKeys> one =
        gatherEvaluationKeys(log, {"DXCC"}, false, LogSelection(), spec);
    ASSERT_TRUE(one);
    // In stored order already: ascending keys, equal ones by record.
    const std::size_t length = one->recnos.empty() ? 0 : one->keys.size() / one->recnos.size();
    for (std::size_t i = 1; i < one->recnos.size(); ++i) {
      const std::string_view before(one->keys.data() + (i - 1) * length, length),
          here(one->keys.data() + i * length, length);
      EXPECT_TRUE(before < here || (before == here && one->recnos[i - 1] < one->recnos[i])) << i;
    }
    // Counted out by head and radix-sorted, each on one thread and in two halves.
    for (const std::uint64_t heads : {heldHeads.kept, std::uint64_t{0}})
      for (const std::size_t twoThreadsFrom : {split.kept, std::size_t{1}}) {
        SCOPED_TRACE(std::to_string(heads) + " heads, two threads from " +
                     std::to_string(twoThreadsFrom));
        mostCountedHeads() = heads;
        recordsForTwoThreads() = twoThreadsFrom;
        std::optional<table::GatheredKeys> other =
            gatherEvaluationKeys(log, {"DXCC"}, false, LogSelection(), spec);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->keys, one->keys);
        EXPECT_EQ(other->recnos, one->recnos);
      }
    mostCountedHeads() = heldHeads.kept;
    recordsForTwoThreads() = 1;
    log.close();

    table::WorkArea native;
    std::string error;
    ASSERT_TRUE(buildEvaluationIndex(native, scratch_ / "EVAL.CDX", "eval", {"DXCC"}, false,
                                     LogSelection(), &error))
        << error;
    table::WorkArea stored;
    stored.use(data::logTablePath(), "", {.shared = true});
    stored.clearIndex();
    ASSERT_EQ(table::createOrder(stored, scratch_ / "TEXT.CDX", spec), table::CreateResult::kOk);
    EXPECT_EQ(walk(native), walk(stored));
  };
  // One head: the first half's keys all alike (its sort has nothing to do) and the second
  // half's apart, so the halves end in different arrays; equal keys on both sides.
  std::vector<Qso> qsos(5, Qso("DL", 20, "20010101", "SSB", "E"));
  for (const char* date : {"20010102", "20010101", "20010103", "20010101", "20010102"})
    qsos.emplace_back("DL", 20, date, "SSB", "E");
  addQsos(qsos);
  sameAsOneSort();
  // Many heads and dates, ties among them, each half sorted in full.
  qsos.clear();
  for (int i = 0; i < 30; ++i)
    qsos.emplace_back(i % 3 == 0   ? "K"
                      : i % 3 == 1 ? "DL"
                                   : "JA",
                      i % 4 == 0 ? 40 : 20, i % 5 == 0 ? "19991231" : "20010101", "SSB",
                      i % 2 == 0 ? "E" : "N");
  addQsos(qsos);
  sameAsOneSort();
  // A head of more entries than a short sort takes, over years of dates, ties among them.
  qsos.clear();
  for (int i = 0; i < 150; ++i) {
    const std::string date = std::to_string(1990 + i * 7 % 23) + "0" + std::to_string(1 + i % 9) +
                             std::to_string(10 + i * 3 % 19);
    qsos.emplace_back("K", 20, date, "SSB", "E");
  }
  addQsos(qsos);
  sameAsOneSort();
  // A head of more entries than a short sort takes whose two dates recur all through the log, so
  // that every part side by side holds some of each: among equal dates the records stay in order.
  qsos.clear();
  for (int i = 0; i < 200; ++i)
    qsos.emplace_back("JA", 15, i % 3 == 0 ? "20050505" : "20040404", "CW", "E");
  addQsos(qsos);
  sameAsOneSort();
  // The earliest date in a record read decoded, the latest only in the second half.
  addQsos({{"\u00c4", 20, "19300101", "SSB", "N"}, {"JA", 20, "20251231", "FT8"}});
  sameAsOneSort();
}

TEST(QslClass, ConfirmedFirstThenAwaitedThenNone) {
  struct Case {
    const char* eqsl;
    const char* lotwState;
    char plain;
    char withLotw;
    bool confirmedWithLotw;
  };
  for (const Case& c : {Case{"E", "", 'E', 'E', true}, Case{"R", "", 'E', 'E', true},
                        Case{"N", "C", 'N', 'E', true}, Case{"J", "C", 'J', 'E', true},
                        Case{"Y", "C", 'J', 'J', true}, Case{" ", "C", 'J', 'J', true},
                        Case{"N", "", 'N', 'N', false}}) {
    SCOPED_TRACE(std::string(c.eqsl) + c.lotwState);
    EXPECT_EQ(qslClass(c.eqsl, c.lotwState, false), c.plain);
    EXPECT_EQ(qslClass(c.eqsl, c.lotwState, true), c.withLotw);
    EXPECT_EQ(isConfirmed(c.eqsl, c.lotwState, true), c.confirmedWithLotw);
  }
}

}  // namespace
}  // namespace awards

// Seek, scopes, key counts, filters and relations through work areas on small reference tables.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/table/bulk.h"
#include "platform/table/copy_to.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/table_settings.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using os::testing::ScratchFolder;
using Row = std::vector<xbase::Value>;

// A table of `fields` holding `rows` (one value per field, in field order), open exclusively in
// `w`, with one order on `key` into bag `tag`.
void makeTable(const ScratchFolder& dir, WorkArea& w, const std::string& name,
               const std::vector<FieldSpec>& fields, const std::vector<Row>& rows,
               const std::string& key) {
  ASSERT_TRUE(createTable(dir / (name + ".dbf"), fields));
  w.use(dir / name, name, {false, false});
  for (const auto& row : rows) {
    ASSERT_TRUE(w.append());
    for (std::size_t i = 0; i < row.size(); ++i) w.fieldPut(static_cast<int>(i + 1), row[i]);
  }
  ASSERT_EQ(createOrder(w, dir / name, {name, key}), CreateResult::kOk);
}

std::uint32_t at(WorkArea& w) {
  return w.eof() ? 0 : w.recNo();
}

TEST(Seek, PartialCharacterSeekAndTheLongestMatchOnPaddedKeys) {
  ScratchFolder dir;
  WorkArea laz;
  makeTable(dir, laz, "laz", {{"PREFIX", 'C', 6, 0}, {"REF_LA", 'C', 6, 0}},
            {{"KH6X", "KH6X"}, {"K", "K"}, {"KH6", "KH6"}}, "PREFIX");
  auto longest = [&](const std::string& call) -> std::uint32_t {
    for (std::size_t n = std::min<std::size_t>(call.size(), 6); n > 0; --n) {
      std::string padded = call.substr(0, n);
      padded.resize(6, ' ');
      if (laz.seek(padded)) return laz.recNo();
    }
    return 0;
  };
  EXPECT_EQ(longest("KH6ABC"), 3u);
  EXPECT_EQ(longest("KH6XYZ"), 1u);
  EXPECT_EQ(longest("K1ABC"), 2u);
  EXPECT_TRUE(laz.seek(std::string("K")));  // unpadded: the first key beginning with "K"
  EXPECT_EQ(laz.recNo(), 2u);
  EXPECT_TRUE(laz.seek(std::string("KH6"), std::nullopt, true));  // the last one
  EXPECT_EQ(laz.recNo(), 1u);
  EXPECT_FALSE(laz.seek(std::string("KH7")));
  EXPECT_TRUE(laz.eof());
  EXPECT_FALSE(laz.found());
  // An empty value finds the first key; a value longer than the key is cut to it.
  EXPECT_TRUE(laz.seek(std::string()));
  EXPECT_EQ(laz.recNo(), 2u);
  EXPECT_TRUE(laz.seek(std::string("KH6X  and more")));
  EXPECT_EQ(laz.recNo(), 1u);
  // Soft seek by the process switch.
  tableSettings().softSeek = true;
  EXPECT_FALSE(laz.seek(std::string("KH5")));
  EXPECT_EQ(at(laz), 3u);
  tableSettings().softSeek = false;
  EXPECT_THROW(laz.seek(42), xbase::RuntimeError);
}

// With `last`, an empty value finds the last record and a soft seek that misses stands on the
// last record before the value, in either direction of the order and within a scope.
TEST(Seek, LastFindsTheLastMatchOrTheLastRecordBefore) {
  ScratchFolder dir;
  WorkArea w;
  makeTable(dir, w, "calls", {{"CALL", 'C', 4, 0}}, {{"A1"}, {"B2"}, {"A3"}, {"B4"}, {"C5"}},
            "CALL");
  OrderSpec down("down", "CALL");
  down.descending = true;
  ASSERT_EQ(createOrders(w, dir / "down", {down}), CreateResult::kOk);
  struct Case {
    const char* order;
    const char* value;
    bool soft;
    bool found;
    std::uint32_t recno;  // 0: end of file
  };
  const Case cases[] = {
      {"calls", "", false, true, 5},   {"calls", "B", false, true, 4},
      {"calls", "B0", true, false, 3}, {"calls", "B0", false, false, 0},
      {"calls", "0", true, false, 0},  {"calls", "Z", true, false, 5},
      {"down", "", false, true, 1},    {"down", "B", false, true, 2},
      {"down", "B0", true, false, 2},  {"down", "Z", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + c.value);
    ASSERT_TRUE(w.setOrder(c.order));
    EXPECT_EQ(w.seek(std::string(c.value), c.soft, true), c.found);
    EXPECT_EQ(at(w), c.recno);
  }
  ASSERT_TRUE(w.setOrder("calls"));
  EXPECT_TRUE(w.seek(std::string()));  // without `last` the first record
  EXPECT_EQ(at(w), 1u);
  w.setScope(std::string("A"), std::string("A"));
  EXPECT_TRUE(w.seek(std::string(), false, true));
  EXPECT_EQ(at(w), 3u);
  EXPECT_FALSE(w.seek(std::string("B"), true, true));
  EXPECT_EQ(at(w), 3u);
}

TEST(Seek, DatesAndNumbers) {
  ScratchFolder dir;
  WorkArea w;
  auto day = [](int d) { return xbase::Value(xbase::Date::fromYmd(2024, 1, d)); };
  makeTable(dir, w, "stat", {{"DATUM", 'D', 8, 0}, {"ADIF_NBR", 'N', 5, 0}},
            {{day(7), 291}, {day(3), 230}, {day(7), 5}}, "DATUM");
  EXPECT_FALSE(w.seek(day(5), true));
  EXPECT_EQ(w.recNo(), 1u);  // 2024-01-07, equal keys in record order
  EXPECT_FALSE(w.found());
  EXPECT_FALSE(w.seek(day(9), true));
  EXPECT_TRUE(w.eof());
  EXPECT_TRUE(w.seek(day(7), false, true));
  EXPECT_EQ(w.recNo(), 3u);
  ASSERT_EQ(createOrder(w, dir / "adif", {"adif", "ADIF_NBR"}), CreateResult::kOk);
  EXPECT_TRUE(w.seek(230));
  EXPECT_EQ(w.recNo(), 2u);
  EXPECT_FALSE(w.seek(231));
  EXPECT_EQ(w.orderInfo()->keyType, 'N');
  // Equal keys of a descending numeric key keep record order.
  ASSERT_EQ(createOrder(w, dir / "pkt", {"pkt", "descend(ADIF_NBR % 2)"}), CreateResult::kOk);
  std::vector<std::uint32_t> order;
  for (w.goTop(); !w.eof(); w.skip()) order.push_back(w.recNo());
  EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 3, 2}));
}

TEST(Scope, PrefixScopesAndKeyCountsReadNoRecord) {
  ScratchFolder dir;
  WorkArea la1;
  makeTable(dir, la1, "la1n", {{"WPR", 'C', 4, 0}}, {{"A1"}, {"B2"}, {"A3"}, {"#1"}, {"A1"}},
            "WPR");
  la1.setScope(std::string("#"), std::string("#"));
  EXPECT_EQ(la1.orderKeyCount(), 1u);
  la1.goTop();
  EXPECT_EQ(la1.recNo(), 4u);
  la1.skip();
  EXPECT_TRUE(la1.eof());
  la1.setScope(std::string("A"), std::string("A"));
  std::uint64_t reads = WorkArea::recordReads();
  EXPECT_EQ(la1.orderKeyCount(), 3u);
  EXPECT_EQ(WorkArea::recordReads(), reads);
  la1.goBottom();
  EXPECT_EQ(la1.recNo(), 3u);
  la1.skip(-1);
  EXPECT_EQ(la1.recNo(), 5u);
  la1.skip(-5);
  EXPECT_TRUE(la1.bof());
  EXPECT_EQ(la1.recNo(), 1u);
  EXPECT_FALSE(la1.seek(std::string("B")));         // outside the scope
  la1.setScope(std::string("A3"), xbase::Value());  // open bottom
  EXPECT_EQ(la1.orderKeyCount(), 2u);
  la1.setScope(std::string("Z"), std::string("Z"));
  EXPECT_EQ(la1.orderKeyCount(), 0u);
  la1.goTop();
  EXPECT_TRUE(la1.eof());
  la1.clearScope();
  EXPECT_EQ(la1.orderKeyCount(), 5u);
  la1.setOrder(0);
  EXPECT_EQ(la1.orderKeyCount(), 0u);
}

TEST(Navigation, OrderedMovesReadARecordOnlyWhenItIsUsed) {
  ScratchFolder dir;
  WorkArea w;
  makeTable(dir, w, "calls", {{"CALL", 'C', 8, 0}}, {{"K1A"}, {"DL1B"}, {"G3C"}, {"AA1D"}}, "CALL");
  w.goTo(2);
  w.deleteRecord();
  std::uint64_t reads = WorkArea::recordReads();
  w.goTop();
  w.skip(2);
  EXPECT_EQ(WorkArea::recordReads(), reads);  // deleted ones are shown: nothing to decide
  EXPECT_EQ(w.recNo(), 3u);
  EXPECT_EQ(w.fieldGet("CALL").asString(), "G3C     ");
  EXPECT_EQ(w.fieldGet(1).asString(), "G3C     ");
  EXPECT_EQ(WorkArea::recordReads(), reads + 1);
  w.skip(-1);
  EXPECT_TRUE(w.deleted());  // the mark is the record's too
  EXPECT_EQ(w.record().field(0).asString(), "DL1B    ");
  // A write to a record not read yet keeps its other bytes.
  w.skip(1);
  w.fieldPutRaw(1, "G4C");
  w.goTop();
  EXPECT_EQ(w.fieldGet(1).asString(), "AA1D    ");
  ASSERT_TRUE(w.seek(std::string("G4C")));
  EXPECT_EQ(w.recNo(), 3u);
  EXPECT_FALSE(w.deleted());
  // Hidden deleted records are decided on the record.
  HideDeletedGuard hide;
  w.goTop();
  w.skip(1);
  EXPECT_EQ(w.fieldGet(1).asString(), "G4C     ");
}

TEST(Filter, NavigationShowsOnlyPassingRecordsInEveryOrder) {
  ScratchFolder dir;
  WorkArea w;
  makeTable(dir, w, "qso", {{"CALL", 'C', 6, 0}, {"BAND", 'N', 3, 0}},
            {{"D", 40}, {"C", 20}, {"B", 40}, {"A", 20}, {"E", 20}}, "CALL");
  ASSERT_TRUE(w.setFilter("BAND == 20"));
  EXPECT_EQ(countRecords(w), 3u);
  w.goBottom();
  EXPECT_EQ(w.recNo(), 5u);
  w.goTop();
  EXPECT_EQ(w.recNo(), 4u);
  EXPECT_TRUE(w.seek(std::string("C")));
  EXPECT_FALSE(w.seek(std::string("B")));
  w.setOrder(0);
  w.goTop();
  EXPECT_EQ(w.recNo(), 2u);
  {
    HideDeletedGuard hide;
    w.goTo(2);
    w.deleteRecord();
    w.goTop();
    EXPECT_EQ(w.recNo(), 4u);
  }
  w.clearFilter();
  w.goTop();
  EXPECT_EQ(w.recNo(), 1u);
}

TEST(Filter, ASeekInsideAnotherAreasSeekKeepsEachKey) {
  // Keys longer than a short string's own room, so that each seek's key lives on the heap: the
  // filter of `w` seeks `other` while `w` is still deciding on its own key.
  ScratchFolder dir;
  WorkArea w, other;
  makeTable(dir, w, "qso", {{"CALL", 'C', 20, 0}},
            {{"LONGCALLSIGN-ALPHA01"}, {"LONGCALLSIGN-BETA002"}, {"LONGCALLSIGN-GAMMA03"}}, "CALL");
  makeTable(dir, other, "ref", {{"CALL", 'C', 20, 0}},
            {{"ANOTHER-LONG-KEY-001"}, {"ANOTHER-LONG-KEY-002"}}, "CALL");
  int nested = 0;
  w.setFilter([&](WorkArea&) {
    nested += other.seek(std::string("ANOTHER-LONG-KEY-002"));
    return true;
  });
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(w.seek(std::string("LONGCALLSIGN-BETA002")));
    EXPECT_EQ(w.recNo(), 2u);
    EXPECT_EQ(other.recNo(), 2u);
    EXPECT_FALSE(w.seek(std::string("LONGCALLSIGN-BETA003")));
  }
  EXPECT_EQ(nested, 4);
}

// skipTo walks as skip(1) does over the records the test accepts, in an order with its scope and
// in record order, and never reads a record the test turns down nor shows it to the filter.
TEST(Navigation, SkipToPassesTheRecordsItsTestTurnsDown) {
  ScratchFolder dir;
  WorkArea w;
  makeTable(dir, w, "qso", {{"CALL", 'C', 6, 0}, {"BAND", 'N', 3, 0}},
            {{"F", 20}, {"C", 20}, {"E", 40}, {"A", 20}, {"D", 20}, {"B", 20}}, "CALL");
  w.goTo(5);
  w.deleteRecord();
  HideDeletedGuard hide;
  std::vector<std::uint32_t> filtered;
  w.setFilter([&](WorkArea& a) {
    filtered.push_back(a.recNo());
    return a.fieldGet("BAND").asNumber() == 20;
  });
  const WorkArea::RecnoTest odd = [](std::uint32_t r) { return r % 2 == 1; };
  auto walk = [&] {
    std::vector<std::uint32_t> seen;
    w.goTop();
    for (; !w.eof(); w.skipTo(odd)) seen.push_back(w.recNo());
    return seen;
  };
  // CALL order: A4 B6 C2 D5 E3 F1; 4 comes from goTop, 5 is deleted, 3 is on 40 m.
  filtered.clear();
  EXPECT_EQ(walk(), (std::vector<std::uint32_t>{4, 1}));
  EXPECT_EQ(filtered, (std::vector<std::uint32_t>{4, 3, 1}));
  w.setScope(std::string("B"), std::string("E"));
  EXPECT_EQ(walk(), (std::vector<std::uint32_t>{6}));
  w.setOrder(0);
  filtered.clear();
  EXPECT_EQ(walk(), (std::vector<std::uint32_t>{1}));
  EXPECT_EQ(filtered, (std::vector<std::uint32_t>{1, 3}));
  w.goTo(6);
  w.skipTo([](std::uint32_t) { return true; });
  EXPECT_TRUE(w.eof());
}

// A walk over an order of thousands of leaves, more than the decoded leaves kept, so that the
// walks after the first read most leaves in place: skipTo stops where skip(1) with the test
// would, and the steps from where it stopped (on, back, a seek, a change of the file meanwhile)
// go on as from any other position.
TEST(Navigation, SkipToOverManyLeavesStopsWhereSkipWould) {
  ScratchFolder dir;
  WorkArea w;
  ASSERT_TRUE(createTable(dir / "big.dbf", {{"CALL", 'C', 100, 0}}));
  w.use(dir / "big", "big", {false, false});
  std::uint32_t state = 7;
  for (int i = 0; i < 30000; ++i) {
    std::string call(100, ' ');
    for (int c = 0; c < 12; ++c) {
      state = state * 1103515245u + 12345u;
      call[static_cast<std::size_t>(c) * 8] = static_cast<char>('A' + (state >> 16) % 26);
    }
    ASSERT_TRUE(w.append());
    w.fieldPut(1, xbase::Value(call));
  }
  ASSERT_EQ(createOrder(w, dir / "big", {"big", "CALL"}), CreateResult::kOk);
  const WorkArea::RecnoTest wanted = [](std::uint32_t r) { return r % 7 == 3; };
  auto stepped = [&] {
    std::vector<std::uint32_t> seen;
    for (w.goTop(); !w.eof(); w.skip())
      if (wanted(w.recNo())) seen.push_back(w.recNo());
    return seen;
  };
  auto walked = [&] {
    std::vector<std::uint32_t> seen;
    w.goTop();
    if (!wanted(w.recNo())) w.skipTo(wanted);
    for (; !w.eof(); w.skipTo(wanted)) seen.push_back(w.recNo());
    return seen;
  };
  const std::vector<std::uint32_t> expected = stepped();
  ASSERT_GT(expected.size(), 4000u);
  EXPECT_EQ(walked(), expected);
  EXPECT_EQ(walked(), expected);
  // Single steps from a place the walk stopped on.
  w.goTop();
  for (int i = 0; i < 700; ++i) w.skipTo(wanted);
  const std::uint32_t stop = w.recNo();
  const auto place = std::find(expected.begin(), expected.end(), stop);
  ASSERT_NE(place, expected.end());
  w.skip();
  const std::uint32_t after = w.recNo();
  w.skip(-1);
  EXPECT_EQ(w.recNo(), stop);
  w.skip(-1);
  const std::uint32_t before = w.recNo();
  w.skip();
  EXPECT_EQ(w.recNo(), stop);
  w.skipTo(wanted);
  EXPECT_EQ(w.recNo(), *(place + 1));
  w.goTo(stop);
  w.skip();
  EXPECT_EQ(w.recNo(), after);
  w.goTo(before);
  w.skipTo([&](std::uint32_t r) { return r == stop; });
  EXPECT_EQ(w.recNo(), stop);
  // A record added meanwhile, with the key of the walk's last stop: walked over as its entry
  // comes (after the stop's, its number being higher), like any other.
  w.goTop();
  for (int i = 0; i < 300; ++i) w.skipTo(wanted);
  const std::uint32_t at = w.recNo();
  const xbase::Value key = w.fieldGet("CALL");
  ASSERT_TRUE(w.append());
  w.fieldPut(1, key);
  const std::uint32_t added = w.recNo();
  w.goTo(at);
  w.skipTo([&](std::uint32_t r) { return r == added; });
  EXPECT_EQ(w.recNo(), added);
  w.skipTo(wanted);
  const auto next = std::find(expected.begin(), expected.end(), at) + 1;
  ASSERT_NE(next, expected.end());
  EXPECT_EQ(w.recNo(), *next);
}

TEST(Relation, TheChildFollowsEveryMoveOfTheParent) {
  ScratchFolder dir;
  WorkArea laz, la;
  makeTable(dir, laz, "laz", {{"PREFIX", 'C', 6, 0}, {"REF_LA", 'C', 6, 0}},
            {{"DL", "DL"}, {"K", "K"}, {"ZZ", "NONE"}}, "PREFIX");
  makeTable(dir, la, "lan", {{"REF_LA", 'C', 6, 0}, {"LAND", 'C', 20, 0}},
            {{"K", "USA"}, {"DL", "Germany"}, {"DL", "Germany old"}}, "REF_LA");
  ASSERT_TRUE(laz.setRelation(la, "REF_LA"));
  EXPECT_TRUE(laz.seek(std::string("K     ")));
  EXPECT_EQ(la.recNo(), 1u);
  laz.goTop();
  EXPECT_EQ(la.recNo(), 2u);
  EXPECT_EQ(la.fieldGet("LAND").asString(), "Germany             ");
  laz.skip(2);
  EXPECT_TRUE(la.eof());
  EXPECT_EQ(la.fieldGet("LAND").asString(), std::string(20, ' '));
  laz.skip();
  EXPECT_TRUE(laz.eof());
  EXPECT_TRUE(la.eof());
  la.close();  // closing the child ends the relation
  laz.goTop();
  EXPECT_EQ(laz.recNo(), 1u);
}

// A key met before places the child without its order being read again; every change the seek
// would see must still be seen.
TEST(Relation, AKeyMetBeforeSeesEveryChangeTheSeekWouldSee) {
  ScratchFolder dir;
  WorkArea laz, la, other;
  makeTable(dir, laz, "laz", {{"PREFIX", 'C', 6, 0}, {"REF_LA", 'C', 6, 0}},
            {{"DL", "dl"}, {"K", "K"}, {"ZZ", "NONE"}}, "PREFIX");
  makeTable(dir, la, "lan", {{"REF_LA", 'C', 6, 0}, {"LAND", 'C', 20, 0}},
            {{"K", "USA"}, {"DL", "Germany"}, {"DL", "Germany old"}}, "REF_LA");
  la.close();
  la.use(dir / "lan", "lan", {true, false});
  other.use(dir / "lan", "other", {true, false});
  la.setOrder(1);
  ASSERT_EQ(la.order(), 1);
  ASSERT_TRUE(laz.setRelation(la, "UPPER( REF_LA )"));
  auto child = [&](std::uint32_t parent) {
    laz.goTo(parent);
    return la.found() ? at(la) : 0;
  };
  for (int round = 0; round < 2; ++round) {  // the second round meets every key again
    EXPECT_EQ(child(1), 2u);
    EXPECT_EQ(child(2), 1u);
    EXPECT_EQ(child(3), 0u);  // a key the child lacks: end of file, not the last record
    EXPECT_TRUE(la.eof());
  }
  EXPECT_EQ(child(1), 2u);
  la.skip();  // the cursor follows from where the child stands
  EXPECT_EQ(at(la), 3u);

  laz.goTo(2);
  laz.fieldPut("REF_LA", xbase::Value("DL"));  // the parent's key field changed
  EXPECT_EQ(child(2), 2u);
  laz.fieldPut("REF_LA", xbase::Value("K"));

  other.goTo(1);  // the child's table changed through another work area
  other.fieldPut("REF_LA", xbase::Value("X"));
  other.goTo(0);
  EXPECT_EQ(child(2), 0u);
  EXPECT_TRUE(la.eof());
  ASSERT_TRUE(other.append());
  other.fieldPut("REF_LA", xbase::Value("K"));
  other.goTo(0);
  EXPECT_EQ(child(2), 4u);

  EXPECT_EQ(child(1), 2u);
  pid_t writer = fork();  // and by another process
  if (writer == 0) {
    WorkArea w;
    w.use(dir / "lan", "writer", {true, false});
    w.goTo(2);
    w.fieldPut("REF_LA", xbase::Value("DM"));
    w.close();
    _exit(0);
  }
  int status = 1;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(child(3), 0u);
  EXPECT_EQ(child(1), 3u);

  other.goTo(2);  // the key back; then a filter, then deleted records hidden
  other.fieldPut("REF_LA", xbase::Value("DL"));
  other.goTo(0);
  EXPECT_EQ(child(1), 2u);
  ASSERT_TRUE(la.setFilter("LAND = 'Germany old'"));
  EXPECT_EQ(child(1), 3u);
  la.clearFilter();
  EXPECT_EQ(child(1), 2u);
  other.goTo(2);
  other.deleteRecord();
  other.goTo(0);
  {
    HideDeletedGuard hidden;
    EXPECT_EQ(child(1), 3u);
  }
  EXPECT_EQ(child(1), 2u);
}

}  // namespace
}  // namespace table

namespace table {
namespace {

TEST(OrderedBulk, CopyInAUniqueOrderCopiesOneRecordPerKey) {
  os::testing::ScratchFolder dir;
  WorkArea w;
  makeTable(dir, w, "dok", {{"DXCC", 'C', 5, 0}, {"DOK", 'C', 12, 0}},
            {{"DL", "A01"}, {"OE", "X"}, {"DL", "B02"}, {"HB", "Y"}, {"OE", "Z"}}, "DOK");
  OrderSpec unique("dxcc", "DXCC", "", true);
  ASSERT_EQ(createOrder(w, dir / "$$dok$$", unique), CreateResult::kOk);
  ASSERT_TRUE(copyTo(w, dir / "list"));
  WorkArea list;
  list.use(dir / "list", {}, {false, true});
  std::vector<std::string> got;
  for (list.goTop(); !list.eof(); list.skip()) got.push_back(list.fieldGet("DOK").asString());
  EXPECT_EQ(got, (std::vector<std::string>{"A01         ", "Y           ", "X           "}));
}

}  // namespace
}  // namespace table

// The record numbers an ordered walk with a number test stops at, read from the order at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

// Thousands of records over a few hundred calls (many equal keys, many leaves), every 97th
// deleted, in one bag with an ascending, a descending and a conditional order on the call.
void makeLog(const ScratchFolder& dir, WorkArea& w) {
  ASSERT_TRUE(createTable(dir / "log.dbf", {{"CALL", 'C', 40, 0}, {"BAND", 'N', 3, 0}}));
  w.use(dir / "log", "log", {false, false});
  std::uint32_t state = 11;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    ASSERT_TRUE(w.append());
    w.fieldPut(1, xbase::Value("CALL" + std::to_string(state >> 16 & 511)));
    w.fieldPut(2, xbase::Value(double(state >> 8 & 1 ? 20 : 40)));
    if (i % 97 == 0) w.deleteRecord();
  }
  OrderSpec down("down", "CALL");
  down.descending = true;
  ASSERT_EQ(createOrders(w, dir / "log", {{"up", "CALL"}, down, {"onTwenty", "CALL", "BAND = 20"}}),
            CreateResult::kOk);
}

std::vector<std::uint32_t> walked(WorkArea& w, const WorkArea::RecnoTest& wanted) {
  std::vector<std::uint32_t> seen;
  w.goTop();
  if (!w.eof() && !wanted(w.recNo())) w.skipTo(wanted);
  for (; !w.eof(); w.skipTo(wanted)) seen.push_back(w.recNo());
  return seen;
}

// The numbers are the walk's, in ascending, descending and conditional orders, equal keys by
// record number as each order holds them, the first time (leaves decoded) and again (leaves read
// in place), and after a change of the keys; the area does not move.
TEST(OrderedNumbers, AreTheStopsOfTheWalk) {
  ScratchFolder dir;
  WorkArea w;
  makeLog(dir, w);
  const std::vector<std::pair<const char*, WorkArea::RecnoTest>> tests = {
      {"every 7th", [](std::uint32_t r) { return r % 7 == 3; }},
      {"all", [](std::uint32_t) { return true; }},
      {"none", [](std::uint32_t) { return false; }},
  };
  for (const char* order : {"up", "down", "onTwenty"}) {
    for (const auto& test : tests) {
      const WorkArea::RecnoTest& wanted = test.second;  // a plain reference: lambdas capture it
      SCOPED_TRACE(std::string(order) + ", " + test.first);
      // Opened afresh: the first pass checks every leaf, the second reads them in place, the one
      // after the walk has their decodings at hand.
      w.close();
      w.use(dir / "log", "log", {false, false});
      ASSERT_TRUE(w.setOrder(order));
      auto numbers = [&] {
        w.goTo(1234);
        std::vector<std::uint32_t> out{99};  // replaced, not added to
        EXPECT_TRUE(w.orderedNumbers(wanted, &out));
        EXPECT_EQ(w.recNo(), 1234u);
        return out;
      };
      const std::vector<std::uint32_t> checked = numbers(), inPlace = numbers();
      const std::vector<std::uint32_t> expected = walked(w, wanted);
      EXPECT_EQ(checked, expected);
      EXPECT_EQ(inPlace, expected);
      EXPECT_EQ(numbers(), expected);
    }
  }
  ASSERT_GT(walked(w, tests[1].second).size(), 5000u);

  // Keys changed and a record added, through another area of this process: the numbers follow.
  w.close();
  WorkArea other;
  other.use(dir / "log", "other", {true, false});
  w.use(dir / "log", "log", {true, false});
  ASSERT_TRUE(w.setOrder("down"));
  std::vector<std::uint32_t> numbers;
  ASSERT_TRUE(w.orderedNumbers(tests[0].second, &numbers));
  other.goTo(10);
  ASSERT_TRUE(other.rlock());
  other.fieldPut(1, xbase::Value("AAAA"));
  other.goTo(17);
  ASSERT_TRUE(other.rlock());
  other.fieldPut(1, xbase::Value("ZZZZ"));
  ASSERT_TRUE(other.append());
  other.fieldPut(1, xbase::Value("CALL7"));
  ASSERT_TRUE(other.commit());
  const std::vector<std::uint32_t> expected = walked(w, tests[1].second);
  ASSERT_TRUE(w.orderedNumbers(tests[1].second, &numbers));
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(numbers.front(), 17u);
  EXPECT_EQ(numbers.back(), 10u);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), other.lastRec()), 1);
}

// Where the walk reads records to know whether it shows them, stops at a scope or runs in record
// order, the numbers are not read from the order: the walk itself must go.
TEST(OrderedNumbers, AreLeftToTheWalkWhereItReadsRecordsOrStopsEarly) {
  ScratchFolder dir;
  WorkArea w;
  makeLog(dir, w);
  const WorkArea::RecnoTest all = [](std::uint32_t) { return true; };
  std::vector<std::uint32_t> numbers;
  ASSERT_TRUE(w.setOrder("up"));
  ASSERT_TRUE(w.orderedNumbers(all, &numbers));
  w.setFilter([](WorkArea& a) { return a.recNo() != 5; });
  EXPECT_FALSE(w.orderedNumbers(all, &numbers));
  EXPECT_TRUE(numbers.empty());
  w.clearFilter();
  w.setDeletedShown(false);
  EXPECT_FALSE(w.orderedNumbers(all, &numbers));
  w.setDeletedShown(true);
  w.setScope(xbase::Value("CALL1"), xbase::Value("CALL3"));
  EXPECT_FALSE(w.orderedNumbers(all, &numbers));
  w.clearScope();
  w.setOrder(0);
  EXPECT_FALSE(w.orderedNumbers(all, &numbers));
}

}  // namespace
}  // namespace table

// The record set of one unique key: after any mix of inserts and erases it gives the lowest
// record, and drained from the front it gives every record once, in order.
#include "internal/record_set.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace table {
namespace {

std::vector<std::uint32_t> drain(RecordSet& set) {
  std::vector<std::uint32_t> out;
  while (!set.empty()) {
    out.push_back(set.first());
    set.erase(set.first());
  }
  return out;
}

TEST(RecordSet, FollowsAnOrderedSetThroughSplitsAndEmptiedBlocks) {
  struct Case {
    const char* name;
    std::uint32_t range;  // records drawn from 1 .. range
    int eraseEvery;       // one operation in this many erases
  };
  for (const Case& c : {Case{"appends only", 0, 0}, Case{"many keys, few erases", 100000, 5},
                        Case{"few records, many erases", 700, 2},
                        Case{"a handful, in and out of the set's own room", 7, 2}}) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(7);
    RecordSet set;
    std::set<std::uint32_t> model;
    for (std::uint32_t i = 1; i <= 20000; ++i) {
      const std::uint32_t r = c.range ? 1 + rng() % c.range : i;
      if (c.eraseEvery && rng() % c.eraseEvery == 0) {
        set.erase(r);
        model.erase(r);
      } else {
        set.insert(r);
        model.insert(r);
      }
      ASSERT_EQ(set.empty(), model.empty());
      if (!model.empty()) {
        ASSERT_EQ(set.first(), *model.begin()) << "after step " << i;
      }
    }
    set.insert(c.range + 20001);  // past every block
    model.insert(c.range + 20001);
    EXPECT_EQ(drain(set), std::vector<std::uint32_t>(model.begin(), model.end()));
  }
}

TEST(RecordSet, ErasingAbsentRecordsChangesNothing) {
  RecordSet set;
  set.erase(5);  // empty
  for (std::uint32_t r : {10u, 20u, 30u}) set.insert(r);
  set.insert(20);  // twice
  for (std::uint32_t r : {5u, 15u, 35u}) set.erase(r);
  EXPECT_EQ(drain(set), (std::vector<std::uint32_t>{10, 20, 30}));
}

// Dropping from the front removes exactly the leading records the test names, whole blocks and
// part of one, and leaves a set that goes on as an ordered set.
TEST(RecordSet, DropsTheLeadingRecordsItIsTold) {
  struct Case {
    const char* name;
    std::uint32_t records;  // 1 .. records in the set
    std::uint32_t below;    // records below this one are dropped
    std::uint32_t spared;   // ... except this one (0: none)
  };
  for (const Case& c :
       {Case{"none", 1000, 1, 0}, Case{"within the first block", 1000, 10, 0},
        Case{"whole blocks and part of one", 1000, 700, 0}, Case{"down to one block", 1000, 990, 0},
        Case{"all", 1000, 1001, 0}, Case{"stops at a spared record", 1000, 700, 300},
        Case{"a set of its own room", 3, 3, 0}}) {
    SCOPED_TRACE(c.name);
    RecordSet set;
    std::set<std::uint32_t> model;
    for (std::uint32_t r = 1; r <= c.records; ++r) {
      set.insert(r);
      model.insert(r);
    }
    set.dropWhile([&](std::uint32_t r) { return r < c.below && r != c.spared; });
    for (std::uint32_t r = 1; r < c.below && r != c.spared; ++r) model.erase(r);
    ASSERT_EQ(set.empty(), model.empty());
    if (!model.empty()) {
      EXPECT_EQ(set.first(), *model.begin());
      EXPECT_EQ(set.after(c.below),
                model.upper_bound(c.below) == model.end() ? 0u : *model.upper_bound(c.below));
    }
    set.insert(5);
    set.erase(c.records);
    model.insert(5);
    model.erase(c.records);
    EXPECT_EQ(drain(set), std::vector<std::uint32_t>(model.begin(), model.end()));
  }
}

}  // namespace
}  // namespace table

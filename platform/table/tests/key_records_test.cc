// The candidate records of a unique tag's keys: built in one pass, then told of each write, a
// look-up gives the lowest record the map knows under a key and the file agrees has it.
#include "internal/key_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace table {
namespace {

// The records `lowest` finds for `key` one after the other, each taken as holding it (the file
// agrees with the map) and then noted under another key, as a write moving it away would.
std::vector<std::uint32_t> walk(KeyRecords& map, const std::string& key) {
  std::vector<std::uint32_t> out;
  const auto holds = [](std::uint32_t) { return KeyRecords::Check::kHolds; };
  for (std::uint32_t r; out.size() <= 100000 && (r = map.lowest(key, holds)) != 0;) {
    out.push_back(r);
    map.note(r, "WALKED");
  }
  return out;
}

TEST(KeyRecords, FollowsTheNotedKeysOfTheBuiltRecords) {
  KeyRecords map;
  // Records 1..3000 in file order, three keys in turn.
  for (std::uint32_t r = 1; r <= 3000; ++r) map.collect("KEY" + std::to_string(r % 3), r);
  map.seal();
  const auto holds = [](std::uint32_t) { return KeyRecords::Check::kHolds; };
  EXPECT_EQ(map.lowest("KEY1", holds), 1u);
  EXPECT_EQ(map.lowest("KEY0", holds), 3u);
  EXPECT_EQ(map.lowest("NONE", holds), 0u);

  // A write moves record 1 from KEY1 to KEY0, one moves record 5 out of every key: the look-ups
  // see it, also of a key whose set was not taken out of the build yet (KEY2).
  map.note(1, "KEY0");
  map.forget(5);
  EXPECT_EQ(map.lowest("KEY1", holds), 4u);
  EXPECT_EQ(map.lowest("KEY0", holds), 1u);
  EXPECT_EQ(map.lowest("KEY2", holds), 2u);
  map.note(2, "KEY1");
  map.note(8, "KEY1");
  map.note(2, "KEY2");  // noted twice before a look-up: the last counts
  EXPECT_EQ(map.lowest("KEY2", holds), 2u);

  // Every record leaves KEY2 in turn; one that comes back is found again.
  std::vector<std::uint32_t> key2 = walk(map, "KEY2");
  EXPECT_EQ(key2.size(), 998u);  // without 5 and 8
  EXPECT_EQ(key2.front(), 2u);
  EXPECT_TRUE(std::is_sorted(key2.begin(), key2.end()));
  EXPECT_EQ(map.lowest("KEY2", holds), 0u);
  map.note(2999, "KEY2");
  map.note(7, "KEY2");
  EXPECT_EQ(walk(map, "KEY2"), (std::vector<std::uint32_t>{7, 2999}));
  // Records appended after the build.
  map.note(5000, "KEY9");
  map.note(4000, "KEY9");
  EXPECT_EQ(walk(map, "KEY9"), (std::vector<std::uint32_t>{4000, 5000}));
}

// What the check finds in the file decides: a record of another key with the same hash stays for
// that key, one the check notes under another key leaves the set.
TEST(KeyRecords, TheChecksAnswerDecidesAndKeepsRecordsOfAnotherKey) {
  KeyRecords map;
  for (std::uint32_t r = 1; r <= 600; ++r) map.collect("K", r);
  map.seal();
  const auto until = [&](std::uint32_t first, std::uint32_t other) {
    return [&map, first, other](std::uint32_t r) {
      if (r == other) return KeyRecords::Check::kSameHash;
      if (r >= first) return KeyRecords::Check::kHolds;
      map.note(r, "ELSEWHERE");
      return KeyRecords::Check::kOther;
    };
  };
  EXPECT_EQ(map.lowest("K", until(300, 0)), 300u);
  EXPECT_EQ(map.lowest("K", until(0, 0)), 300u);  // 1..299 left, without a check
  EXPECT_EQ(map.lowest("K", until(450, 300)), 450u);
  // 300 is another key's: it stays, and so does everything after it that the check did not see.
  EXPECT_EQ(map.lowest("K", until(0, 0)), 300u);
  EXPECT_EQ(walk(map, "ELSEWHERE").size(), 299u + 149u);
}

// A build gathered in parts (on several threads) answers as one gathered in a single pass.
TEST(KeyRecords, PartsAbsorbedInRecordOrderAnswerAsOneBuild) {
  KeyRecords whole, first, second;
  for (std::uint32_t r = 1; r <= 5000; ++r) {
    const std::string key = "K" + std::to_string(r % 7);
    whole.collect(key, r);
    (r <= 2500 ? first : second).collect(key, r);
  }
  first.absorb(second);
  whole.seal();
  first.seal();
  for (int k = 0; k < 7; ++k) {
    const std::string key = "K" + std::to_string(k);
    const std::vector<std::uint32_t> records = walk(first, key);
    EXPECT_EQ(records, walk(whole, key)) << key;
    EXPECT_FALSE(records.empty()) << key;
  }
}

TEST(RecordSetAfter, StepsThroughBlocksInOrder) {
  RecordSet set;
  for (std::uint32_t r = 2; r <= 4000; r += 2) set.insert(r);  // several blocks
  EXPECT_EQ(set.after(0), 2u);
  EXPECT_EQ(set.after(2), 4u);
  EXPECT_EQ(set.after(3), 4u);
  EXPECT_EQ(set.after(3999), 4000u);
  EXPECT_EQ(set.after(4000), 0u);
}

}  // namespace
}  // namespace table

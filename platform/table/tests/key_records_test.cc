// The candidate records of a unique tag's keys: built in one pass, a key's set is taken out of the
// built pairs once and from then on alone answers for it, also after it was emptied.
#include "internal/key_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table {
namespace {

std::vector<std::uint32_t> walk(const RecordSet& set) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t r = set.empty() ? 0 : set.first(); r != 0; r = set.after(r)) out.push_back(r);
  return out;
}

TEST(KeyRecords, AKeysSetIsTakenFromTheBuildOnceAndThenFollowsTheWrites) {
  KeyRecords map;
  // Records 1..3000 in file order, three keys in turn.
  for (std::uint32_t r = 1; r <= 3000; ++r) map.collect("KEY" + std::to_string(r % 3), r);
  map.seal();

  EXPECT_EQ(walk(map.at("KEY1")).front(), 1u);
  EXPECT_EQ(walk(map.at("KEY1")).size(), 1000u);
  EXPECT_EQ(walk(map.at("KEY0")).front(), 3u);
  EXPECT_TRUE(map.at("NONE").empty());

  // A write moves record 1 from KEY1 to KEY0: both sets follow, the built pairs are not read again.
  map.at("KEY1").erase(1);
  map.at("KEY0").insert(1);
  EXPECT_EQ(map.at("KEY1").first(), 4u);
  EXPECT_EQ(map.at("KEY0").first(), 1u);

  // An emptied set gives its memory back, and the key does not get its built records back.
  for (std::uint32_t r : walk(map.at("KEY2"))) map.at("KEY2").erase(r);
  map.at("KEY2") = {};
  EXPECT_TRUE(map.at("KEY2").empty());
  map.at("KEY2").insert(7);
  EXPECT_EQ(walk(map.at("KEY2")), std::vector<std::uint32_t>{7});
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
    EXPECT_EQ(walk(first.at(key)), walk(whole.at(key))) << key;
    EXPECT_FALSE(first.at(key).empty()) << key;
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

#include "platform/table/kept_records.h"

#include <gtest/gtest.h>

#include <string>

namespace table {
namespace {

// Enough records to fill several chunks: each comes back as it was kept, also across chunk ends.
TEST(KeptRecordsTest, KeepsRecordsInOrderAcrossChunks) {
  constexpr std::uint32_t kLength = 1000, kCount = 30000;  // about 3.6 chunks
  auto record = [](std::uint32_t i) {
    std::string r(kLength, static_cast<char>('a' + i % 26));
    const std::string n = std::to_string(i);
    r.replace(0, n.size(), n);
    r.back() = '|';
    return r;
  };
  KeptRecords kept(kLength);
  for (std::uint32_t i = 0; i < kCount; ++i) kept.keep(record(i));
  ASSERT_EQ(kept.size(), kCount);
  for (std::uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(kept[i], record(i)) << i;
}

}  // namespace
}  // namespace table

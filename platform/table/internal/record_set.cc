/*
 * Keeps an ascending set of record numbers in one of two layouts: up to four in the array inside
 * the object, or a list of sorted blocks. The fifth distinct record moves them all into a block,
 * and nothing here moves them back, even when the blocks run empty. There blockOf() picks the one
 * block that can hold a record, which works because insertBig() and eraseBig() keep firsts in step
 * with the blocks.
 */
#include "internal/record_set.h"

#include <algorithm>

namespace table {

namespace {
// A block splits in two past this many records: a move within it stays inside a few cache lines.
constexpr std::size_t kBlockLimit = 128;
}  // namespace

std::size_t RecordSet::blockOf(const Blocks& big, std::uint32_t record) {
  if (big.firsts.empty()) return 0;
  auto it = std::upper_bound(big.firsts.begin(), big.firsts.end(), record);
  // With firsts 10 and 80, record 79 gives block 0 and 80 gives block 1; 5 also gives block 0,
  // where an insert makes it the new front.
  return it == big.firsts.begin() ? 0 : static_cast<std::size_t>(it - big.firsts.begin() - 1);
}

std::uint32_t RecordSet::after(std::uint32_t record) const {
  if (!big_) {
    const auto* end = small_.data() + size_;
    const auto* at = std::upper_bound(small_.data(), end, record);
    return at == end ? 0 : *at;
  }
  const auto& blocks = big_->blocks;
  // When no record of the chosen block is higher, the front of the next block is the answer, so
  // two blocks at most are searched.
  for (std::size_t b = blockOf(*big_, record); b < blocks.size(); ++b) {
    auto at = std::upper_bound(blocks[b].begin(), blocks[b].end(), record);
    if (at != blocks[b].end()) return *at;
  }
  return 0;
}

void RecordSet::insert(std::uint32_t record) {
  if (big_) return insertBig(record);
  auto* end = small_.data() + size_;
  auto* at = std::lower_bound(small_.data(), end, record);
  if (at != end && *at == record) return;
  if (size_ < kInline) {
    std::move_backward(at, end, end + 1);
    *at = record;
    ++size_;
    return;
  }
  big_ = std::make_unique<Blocks>();
  std::vector<std::uint32_t> block(small_.data(), end);
  block.insert(block.begin() + (at - small_.data()), record);
  big_->blocks.push_back(std::move(block));
  size_ = 0;
}

void RecordSet::insertBig(std::uint32_t record) {
  auto& blocks = big_->blocks;
  auto& firsts = big_->firsts;
  if (blocks.empty()) {
    blocks.push_back({record});
    return;
  }
  const std::size_t b = blockOf(*big_, record);
  auto& block = blocks[b];
  // A new record of the log comes last: no search.
  auto at =
      record > block.back() ? block.end() : std::lower_bound(block.begin(), block.end(), record);
  if (at != block.end() && *at == record) return;
  block.insert(at, record);
  if (!firsts.empty()) firsts[b] = block.front();
  if (block.size() <= kBlockLimit) return;
  // At 129 records the lower 64 stay and the upper 65 become the next block.
  std::vector<std::uint32_t> upper(block.begin() + kBlockLimit / 2, block.end());
  block.resize(kBlockLimit / 2);
  // Must come before the insert into blocks, which can move the vector that block refers to.
  if (firsts.empty()) firsts.push_back(block.front());
  firsts.insert(firsts.begin() + static_cast<std::ptrdiff_t>(b) + 1, upper.front());
  blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
}

void RecordSet::erase(std::uint32_t record) {
  if (big_) return eraseBig(record);
  auto* end = small_.data() + size_;
  auto* at = std::lower_bound(small_.data(), end, record);
  if (at == end || *at != record) return;
  std::move(at + 1, end, at);
  --size_;
}

void RecordSet::eraseBig(std::uint32_t record) {
  auto& blocks = big_->blocks;
  auto& firsts = big_->firsts;
  if (blocks.empty()) return;
  const std::size_t b = blockOf(*big_, record);
  auto& block = blocks[b];
  auto at = std::lower_bound(block.begin(), block.end(), record);
  if (at == block.end() || *at != record) return;
  block.erase(at);
  if (!block.empty()) {
    if (!firsts.empty()) firsts[b] = block.front();
    return;
  }
  blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(b));
  if (firsts.empty()) return;
  firsts.erase(firsts.begin() + static_cast<std::ptrdiff_t>(b));
  // A lone block goes without firsts; the next split fills in both entries.
  if (firsts.size() == 1) firsts.clear();
}

}  // namespace table

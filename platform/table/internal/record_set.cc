#include "internal/record_set.h"

#include <algorithm>

namespace table {

namespace {
// A block splits in two past this many records: a move within it stays inside a few cache lines.
constexpr std::size_t kBlockLimit = 512;
}  // namespace

std::size_t RecordSet::blockOf(std::uint32_t record) const {
  if (firsts_.empty()) return 0;
  auto it = std::upper_bound(firsts_.begin(), firsts_.end(), record);
  return it == firsts_.begin() ? 0 : static_cast<std::size_t>(it - firsts_.begin() - 1);
}

std::uint32_t RecordSet::after(std::uint32_t record) const {
  for (std::size_t b = blockOf(record); b < blocks_.size(); ++b) {
    auto at = std::upper_bound(blocks_[b].begin(), blocks_[b].end(), record);
    if (at != blocks_[b].end()) return *at;
  }
  return 0;
}

void RecordSet::insert(std::uint32_t record) {
  if (blocks_.empty()) {
    blocks_.push_back({record});
    return;
  }
  const std::size_t b = blockOf(record);
  auto& block = blocks_[b];
  // A new record of the log comes last: no search.
  auto at =
      record > block.back() ? block.end() : std::lower_bound(block.begin(), block.end(), record);
  if (at != block.end() && *at == record) return;
  block.insert(at, record);
  if (!firsts_.empty()) firsts_[b] = block.front();
  if (block.size() <= kBlockLimit) return;
  std::vector<std::uint32_t> upper(block.begin() + kBlockLimit / 2, block.end());
  block.resize(kBlockLimit / 2);
  if (firsts_.empty()) firsts_.push_back(block.front());
  firsts_.insert(firsts_.begin() + static_cast<std::ptrdiff_t>(b) + 1, upper.front());
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
}

void RecordSet::erase(std::uint32_t record) {
  if (blocks_.empty()) return;
  const std::size_t b = blockOf(record);
  auto& block = blocks_[b];
  auto at = std::lower_bound(block.begin(), block.end(), record);
  if (at == block.end() || *at != record) return;
  block.erase(at);
  if (!block.empty()) {
    if (!firsts_.empty()) firsts_[b] = block.front();
    return;
  }
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
  if (firsts_.empty()) return;
  firsts_.erase(firsts_.begin() + static_cast<std::ptrdiff_t>(b));
  if (firsts_.size() == 1) firsts_.clear();
}

}  // namespace table

// The record numbers that hold one key of a unique tag, for finding the lowest when the key's
// entry leaves its record. A key may be held by a few records or by most of the log; small blocks
// kept in order reach any record in a few cache lines where a node tree of the same records needs
// one cache miss per level. Most keys are held by one or two records: those few are kept inside
// the set itself, without a block of their own.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace table {

class RecordSet {
 public:
  bool empty() const { return big_ ? big_->blocks.empty() : size_ == 0; }
  // REQUIRES: !empty().
  std::uint32_t first() const { return big_ ? big_->blocks.front().front() : small_[0]; }
  // The lowest record above `record`; 0 when there is none.
  std::uint32_t after(std::uint32_t record) const;

  void insert(std::uint32_t record);
  void erase(std::uint32_t record);
  // Erases records from the lowest up while `gone(record)` holds: a key whose records left it
  // one after the other loses them in one go, whole blocks at a time.
  template <class Gone>
  void dropWhile(Gone gone);

 private:
  static constexpr std::size_t kInline = 4;
  struct Blocks {
    std::vector<std::vector<std::uint32_t>> blocks;  // each ascending and not empty, in order
    std::vector<std::uint32_t> firsts;  // the first record of each block, once there are two
  };
  // The block of `big` that holds `record` or would take it.
  static std::size_t blockOf(const Blocks& big, std::uint32_t record);
  void insertBig(std::uint32_t record);
  void eraseBig(std::uint32_t record);

  std::uint32_t size_ = 0;  // records held in small_, ascending, while there are no blocks
  std::array<std::uint32_t, kInline> small_{};
  std::unique_ptr<Blocks> big_;
};

template <class Gone>
void RecordSet::dropWhile(Gone gone) {
  if (!big_) {
    std::uint32_t n = 0;
    while (n < size_ && gone(small_[n])) ++n;
    std::copy(small_.begin() + n, small_.begin() + size_, small_.begin());
    size_ -= n;
    return;
  }
  auto& blocks = big_->blocks;
  std::size_t whole = 0;  // leading blocks every record of which is gone
  std::size_t part = 0;   // records gone at the front of the block after them
  while (whole < blocks.size()) {
    const auto& block = blocks[whole];
    while (part < block.size() && gone(block[part])) ++part;
    if (part < block.size()) break;
    ++whole;
    part = 0;
  }
  blocks.erase(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(whole));
  auto& firsts = big_->firsts;
  if (!firsts.empty())
    firsts.erase(firsts.begin(), firsts.begin() + static_cast<std::ptrdiff_t>(whole));
  if (part > 0) {
    blocks.front().erase(blocks.front().begin(),
                         blocks.front().begin() + static_cast<std::ptrdiff_t>(part));
    if (!firsts.empty()) firsts.front() = blocks.front().front();
  }
  if (firsts.size() == 1) firsts.clear();
}

}  // namespace table

// The record numbers that hold one key of a unique tag, for finding the lowest when the key's
// entry leaves its record. A key may be held by a few records or by most of the log; small blocks
// kept in order reach any record in a few cache lines where a node tree of the same records needs
// one cache miss per level. Most keys are held by one or two records: those few are kept inside
// the set itself, without a block of their own.
#pragma once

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

}  // namespace table

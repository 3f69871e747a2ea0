// The record numbers that hold one key of a unique tag, for finding the lowest when the key's
// entry leaves its record. A key may be held by a few records or by most of the log; small blocks
// kept in order reach any record in a few cache lines where a node tree of the same records needs
// one cache miss per level.
#pragma once

#include <cstdint>
#include <vector>

namespace table {

class RecordSet {
 public:
  bool empty() const { return blocks_.empty(); }
  // REQUIRES: !empty().
  std::uint32_t first() const { return blocks_.front().front(); }
  // The lowest record above `record`; 0 when there is none.
  std::uint32_t after(std::uint32_t record) const;

  void insert(std::uint32_t record);
  void erase(std::uint32_t record);

 private:
  // The block that holds `record` or would take it.
  std::size_t blockOf(std::uint32_t record) const;

  std::vector<std::vector<std::uint32_t>> blocks_;  // each ascending and not empty, in order
  std::vector<std::uint32_t> firsts_;  // the first record of each block, once there are two
};

}  // namespace table

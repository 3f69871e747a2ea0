#include "internal/key_records.h"

#include <algorithm>
#include <functional>

namespace table {

std::uint64_t KeyRecords::hashOf(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

void KeyRecords::collect(std::string_view key, std::uint32_t record) {
  const std::uint64_t h = hashOf(key);
  built_.push_back({static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(h), record});
}

void KeyRecords::seal() {
  std::sort(built_.begin(), built_.end());
  built_.shrink_to_fit();
}

RecordSet& KeyRecords::at(std::string_view key) {
  const std::uint64_t h = hashOf(key);
  RecordSet& set = sets_[h];
  if (!taken_.insert(h).second) return set;
  const Pair from{static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(h), 0};
  for (auto it = std::lower_bound(built_.begin(), built_.end(), from);
       it != built_.end() && it->high == from.high && it->low == from.low; ++it)
    set.insert(it->record);
  return set;
}

void KeyRecords::dropIfEmpty(std::string_view key) {
  auto it = sets_.find(hashOf(key));
  if (it != sets_.end() && it->second.empty()) sets_.erase(it);
}

}  // namespace table

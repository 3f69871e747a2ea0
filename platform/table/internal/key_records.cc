#include "internal/key_records.h"

#include <functional>

namespace table {

std::uint64_t KeyRecords::hashOf(std::string_view key) {
  return std::hash<std::string_view>{}(key);
}

void KeyRecords::collect(std::string_view key, std::uint32_t record) {
  const std::uint64_t h = hashOf(key);
  built_.push_back({static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(h), record});
}

void KeyRecords::absorb(KeyRecords& part) {
  built_.insert(built_.end(), part.built_.begin(), part.built_.end());
  part.built_ = {};
}

void KeyRecords::seal() {
  const std::size_t n = built_.size();
  unsigned bits = 1;
  while (bits < 24 && (std::size_t{1} << bits) < n) ++bits;
  shift_ = 32 - bits;
  starts_.assign((std::size_t{1} << bits) + 1, 0);
  for (const Pair& p : built_) ++starts_[bucketOf(p.high) + 1];
  for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  std::vector<Pair> grouped(n);
  std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
  for (const Pair& p : built_) grouped[next[bucketOf(p.high)]++] = p;
  built_ = std::move(grouped);
}

RecordSet& KeyRecords::at(std::string_view key) {
  const std::uint64_t h = hashOf(key);
  auto [it, fresh] = sets_.try_emplace(h);
  RecordSet& set = it->second;
  if (!fresh || starts_.empty()) return set;
  const auto high = static_cast<std::uint32_t>(h >> 32), low = static_cast<std::uint32_t>(h);
  const std::size_t b = bucketOf(high);
  for (std::uint32_t i = starts_[b]; i < starts_[b + 1]; ++i)
    if (built_[i].high == high && built_[i].low == low) set.insert(built_[i].record);
  return set;
}

}  // namespace table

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

KeyRecords::Slot& KeyRecords::slotOf(std::uint64_t h) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask)
    if (slots_[i].set == 0 || slots_[i].hash == h) return slots_[i];
}

void KeyRecords::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
  for (const Slot& s : old)
    if (s.set != 0) slotOf(s.hash) = s;
}

RecordSet& KeyRecords::at(std::string_view key) {
  const std::uint64_t h = hashOf(key);
  if (slots_.empty()) grow();
  Slot* slot = &slotOf(h);
  if (slot->set != 0) return set(slot->set - 1);
  if ((used_ + 1) * 2 > slots_.size()) {
    grow();
    slot = &slotOf(h);
  }
  const auto index = static_cast<std::uint32_t>(used_++);
  if ((index >> kChunkBits) == chunks_.size())
    chunks_.push_back(std::make_unique<RecordSet[]>(std::size_t{1} << kChunkBits));
  *slot = {h, index + 1};
  RecordSet& fresh = set(index);
  if (starts_.empty()) return fresh;
  const auto high = static_cast<std::uint32_t>(h >> 32), low = static_cast<std::uint32_t>(h);
  const std::size_t b = bucketOf(high);
  for (std::uint32_t i = starts_[b]; i < starts_[b + 1]; ++i)
    if (built_[i].high == high && built_[i].low == low) fresh.insert(built_[i].record);
  return fresh;
}

}  // namespace table

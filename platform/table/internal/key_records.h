// The records of each key of one unique tag, for finding who follows when a key's entry leaves
// its record. Built in one pass over the table as (key hash, record) pairs sorted once: about 12
// bytes a record, where a map of key strings to sets took about 200 and most of a build's time in
// allocations. A key is moved into a set of its own the first time a write touches it; from then
// on that set alone answers for every key of its hash.
//
// Keys are told apart by their hash only. A set may therefore hold records of another key with the
// same hash: its user checks each candidate's key against the file (nextCandidate) and keeps
// such a record, so it is not lost to the other key.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "internal/record_set.h"

namespace table {

class KeyRecords {
 public:
  static std::uint64_t hashOf(std::string_view key);

  KeyRecords() = default;
  KeyRecords(const KeyRecords&) = delete;
  KeyRecords& operator=(const KeyRecords&) = delete;
  KeyRecords(KeyRecords&&) = default;
  KeyRecords& operator=(KeyRecords&&) = default;

  // The build: pairs are collected in any order, then sealed. REQUIRES: nothing touched yet.
  void reserve(std::size_t pairs) { built_.reserve(pairs); }
  void collect(std::string_view key, std::uint32_t record);
  // Moves the pairs `part` collected behind ours (a build gathered in parts, in record order).
  void absorb(KeyRecords& part);
  void seal();

  // The records of `key`'s hash, taken out of the built pairs on first use. The set stays valid
  // as long as this object; once emptied, its user may give its memory back (`set = {}`): the
  // built pairs stay taken.
  RecordSet& at(std::string_view key);

 private:
  struct Pair {
    std::uint32_t high, low, record;  // packed: 12 bytes
  };
  std::size_t bucketOf(std::uint32_t high) const { return shift_ >= 32 ? 0 : high >> shift_; }

  // Grouped by seal() into buckets of the hash's top bits (one pass of a counting sort, in the
  // order collected within each): about one pair a bucket, found without a search.
  std::vector<Pair> built_;
  std::vector<std::uint32_t> starts_;  // bucket b holds built_[starts_[b], starts_[b + 1])
  unsigned shift_ = 32;
  // The hashes taken out of the built pairs, each with its set. The maps of a long run hold a key
  // per record, far beyond the caches: a hash is found in an open-addressed table of slots (one
  // cache line, as a rule) that names its set, and the sets stay where they are as the table grows.
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t set = 0;  // its index in sets_ + 1; 0: a free slot
  };
  // The slot of `h`, or the free one where it goes.
  Slot& slotOf(std::uint64_t h);
  void grow();
  std::vector<Slot> slots_;  // a power of two, at most half of them used
  std::size_t used_ = 0;
  // The sets in chunks that never move, found by index in a short table of chunks (which stays
  // in the cache where a deque's map of a million sets would not).
  static constexpr unsigned kChunkBits = 10;
  RecordSet& set(std::uint32_t index) {
    return chunks_[index >> kChunkBits][index & ((1u << kChunkBits) - 1)];
  }
  std::vector<std::unique_ptr<RecordSet[]>> chunks_;
};

}  // namespace table

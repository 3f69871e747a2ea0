// The records of each key of one unique tag, for finding who follows when a key's entry leaves
// its record. Built in one pass over the table as (key hash, record) pairs grouped once by hash;
// from then on the map knows each record's key by its hash, one word a record. About 12 bytes a
// record, where a map of key strings to sets took about 200 and most of a build's time in
// allocations.
//
// A write only tells the map the record's new key (note): the word of the record changes, and the
// record joins its new key's set at the next look-up, together with every other write since, in
// hash order. The set of its old key keeps it until a look-up steps over it (the record's word no
// longer names that key): a pass that changes every record's key touches no set while it writes,
// and a look-up drops the records that left its key in one go. A key is taken out of the built
// records into a slot of its own the first time a look-up or a write's joining needs it; from then
// on that slot alone answers for every key of its hash.
//
// Keys are told apart by their hash only. A set may therefore hold records of another key with the
// same hash: the check of `lowest` tells them apart against the file and keeps such a record, so
// it is not lost to the other key.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "internal/record_set.h"

namespace table {

class KeyRecords {
 public:
  // Never 0, which stands for no key.
  static std::uint64_t hashOf(std::string_view key);

  KeyRecords() = default;
  KeyRecords(const KeyRecords&) = delete;
  KeyRecords& operator=(const KeyRecords&) = delete;
  KeyRecords(KeyRecords&&) = default;
  KeyRecords& operator=(KeyRecords&&) = default;

  // The build: pairs are collected in any order, each record once, then sealed.
  // REQUIRES: nothing noted or looked up yet.
  void reserve(std::size_t pairs) { collected_.reserve(pairs); }
  void collect(std::string_view key, std::uint32_t record);
  // Moves the pairs `part` collected behind ours (a build gathered in parts, in record order).
  void absorb(KeyRecords& part);
  void seal();

  // `record` holds `key` now; forget: it holds none.
  void note(std::uint32_t record, std::string_view key);
  void forget(std::uint32_t record);

  // What `check` says of a candidate record for a key, as the file shows it.
  enum class Check {
    kHolds,     // it holds the key
    kSameHash,  // it holds another key of the same hash: it stays for that one
    kOther,     // it holds another key or none (and the check told the map so, if it can)
  };
  // The lowest record of `key` that `check` finds holding it; 0 when there is none. Records the
  // map knows under another key are dropped from the key's set unchecked, those `check` finds
  // under another key (kOther) after it.
  std::uint32_t lowest(std::string_view key, const std::function<Check(std::uint32_t)>& check);

 private:
  // Whether the map knows `record` under `hash`.
  bool holds(std::uint32_t record, std::uint64_t hash) const {
    return record < hashes_.size() && hashes_[record] == hash;
  }
  struct Slot;
  // The records noted since the last look-up join their keys' slots.
  void join();
  // The slot of `hash`, taken out of the built records on first use; null when it has none and
  // `make` is false.
  Slot* taken(std::uint64_t hash, bool make);
  void add(Slot& slot, std::uint32_t record);

  struct Pair {
    std::uint32_t high, low, record;  // packed: 12 bytes
  };
  std::vector<Pair> collected_;  // the build's pairs until seal()
  // Each record's key hash as last known; 0: no key (or not in the table).
  std::vector<std::uint64_t> hashes_;
  // The built records grouped by seal() into buckets of the hash's top bits (one pass of a
  // counting sort, in record order within each): about one key a bucket, found without a search.
  std::size_t bucketOf(std::uint64_t hash) const {
    return shift_ >= 64 ? 0 : static_cast<std::size_t>(hash >> shift_);
  }
  std::vector<std::uint32_t> built_;
  std::vector<std::uint32_t> starts_;  // bucket b holds built_[starts_[b], starts_[b + 1])
  unsigned shift_ = 64;
  // The records noted since the last look-up, with the hash of the key they joined.
  struct Noted {
    std::uint64_t hash;
    std::uint32_t record;
  };
  std::vector<Noted> noted_;
  // The hashes taken out of the built records, each with its records: one alone in the slot (most
  // keys of a long run are held by one record), more in a set of their own. The maps of a long run
  // hold a key per record, far beyond the caches: a hash is found in an open-addressed table of
  // slots placed by the hash's top bits (so that joins in hash order walk it from front to back),
  // and the sets stay where they are as the table grows.
  struct Slot {
    std::uint64_t hash = 0;   // 0: a free slot
    std::uint32_t set = 0;    // its set's index in the chunks + 1; 0: none
    std::uint32_t alone = 0;  // without a set: its one record, or 0
  };
  // The slot of `h`, or the free one where it goes.
  Slot& slotOf(std::uint64_t h);
  void grow();
  std::vector<Slot> slots_;  // a power of two, at most half of them used
  unsigned slotShift_ = 64;  // a hash's home slot is its top bits
  std::size_t used_ = 0;     // slots in use
  std::uint32_t sets_ = 0;   // sets made
  // The sets in chunks that never move, found by index in a short table of chunks (which stays
  // in the cache where a deque's map of a million sets would not).
  static constexpr unsigned kChunkBits = 10;
  RecordSet& set(std::uint32_t index) {
    return chunks_[index >> kChunkBits][index & ((1u << kChunkBits) - 1)];
  }
  std::vector<std::unique_ptr<RecordSet[]>> chunks_;
};

}  // namespace table

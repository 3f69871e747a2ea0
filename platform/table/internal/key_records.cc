/*
 * Finds the lowest record holding a key, working from key hashes and asking the caller's check to
 * confirm each candidate. During a build, collect() and absorb() gather pairs and seal() groups
 * them into buckets; afterwards note() and forget() update a record's word in hashes_ at once.
 * That word decides: an entry in a slot, set or bucket counts only while its record's word still
 * equals the hash. lowest() first joins the queued notes, then goes through the key's slot and
 * drops outdated entries on the way. Record number 0 means none throughout.
 */
#include "internal/key_records.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <utility>

namespace table {

std::uint64_t KeyRecords::hashOf(std::string_view key) {
  const std::uint64_t h = std::hash<std::string_view>{}(key);
  return h == 0 ? 1 : h;
}

void KeyRecords::collect(std::string_view key, std::uint32_t record) {
  const std::uint64_t h = hashOf(key);
  collected_.push_back(
      {static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(h), record});
}

void KeyRecords::absorb(KeyRecords& part) {
  collected_.insert(collected_.end(), part.collected_.begin(), part.collected_.end());
  part.collected_ = {};
}

void KeyRecords::seal() {
  const std::size_t n = collected_.size();
  // Takes the fewest bits whose buckets cover n, between 1 and 24: 1000 pairs give 10 bits, 1024
  // buckets and a shift of 54.
  unsigned bits = 1;
  while (bits < 24 && (std::size_t{1} << bits) < n) ++bits;
  shift_ = 64 - bits;
  std::uint32_t last = 0;
  for (const Pair& p : collected_) last = std::max(last, p.record);
  hashes_.assign(std::size_t{last} + 1, 0);
  starts_.assign((std::size_t{1} << bits) + 1, 0);
  for (const Pair& p : collected_) {
    const std::uint64_t h = std::uint64_t{p.high} << 32 | p.low;
    hashes_[p.record] = h;
    // Counted one place up so that the running sum below leaves each bucket's start: counts 2, 0,
    // 3 become starts 0, 2, 2, 5.
    ++starts_[bucketOf(h) + 1];
  }
  for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
  built_.resize(n);
  // A copy serves as the write positions, since starts_ must keep the bucket bounds for taken().
  std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
  for (const Pair& p : collected_)
    built_[next[bucketOf(std::uint64_t{p.high} << 32 | p.low)]++] = p.record;
  collected_ = {};
}

void KeyRecords::note(std::uint32_t record, std::string_view key) {
  // Grows by at least half, so a run of appends does not resize for every record: with 1000 words,
  // record 1000 makes it 1500. The spare words are 0, no key.
  if (record >= hashes_.size())
    hashes_.resize(std::max<std::size_t>(record + 1, hashes_.size() * 3 / 2), 0);
  const std::uint64_t h = hashOf(key);
  hashes_[record] = h;
  noted_.push_back({h, record});
}

void KeyRecords::forget(std::uint32_t record) {
  if (record < hashes_.size()) hashes_[record] = 0;
}

// Linear probing, which needs a non-empty table with a free slot to end; taken() sees to both. The
// mask works because the size is a power of two.
KeyRecords::Slot& KeyRecords::slotOf(std::uint64_t h) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h >> slotShift_);; i = (i + 1) & mask)
    if (slots_[i].hash == 0 || slots_[i].hash == h) return slots_[i];
}

// Moves every slot, so a Slot pointer or reference held across this call is no longer valid.
void KeyRecords::grow() {
  std::vector<Slot> old = std::move(slots_);
  const std::size_t size = std::max<std::size_t>(1024, old.size() * 2);
  slots_.assign(size, Slot{});
  slotShift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
  for (const Slot& s : old)
    if (s.hash != 0) slotOf(s.hash) = s;
}

void KeyRecords::add(Slot& slot, std::uint32_t record) {
  if (slot.set != 0) return set(slot.set - 1).insert(record);
  if (slot.alone == 0 || slot.alone == record) {
    slot.alone = record;
    return;
  }
  // A chunk is added when the existing ones are full: with 1024 sets made, 1024 >> 10 is 1, equal
  // to one chunk.
  if ((sets_ >> kChunkBits) == chunks_.size())
    chunks_.push_back(std::make_unique<RecordSet[]>(std::size_t{1} << kChunkBits));
  slot.set = ++sets_;
  RecordSet& fresh = set(slot.set - 1);
  fresh.insert(std::exchange(slot.alone, 0));
  fresh.insert(record);
}

KeyRecords::Slot* KeyRecords::taken(std::uint64_t h, bool make) {
  if (slots_.empty()) grow();
  Slot* slot = &slotOf(h);
  if (slot->hash != 0) return slot;
  // The built records that still hold the hash; those that left it are not taken.
  std::uint32_t from = 0, to = 0;
  if (!starts_.empty()) {
    const std::size_t b = bucketOf(h);
    from = starts_[b];
    to = starts_[b + 1];
  }
  while (from < to && !holds(built_[from], h)) ++from;
  // A look-up of an unknown key ends here and uses up no slot.
  if (from == to && !make) return nullptr;
  if ((used_ + 1) * 2 > slots_.size()) {
    grow();
    slot = &slotOf(h);
  }
  ++used_;
  slot->hash = h;
  // A bucket can mix several hashes, so each record is tested by its own word.
  for (std::uint32_t i = from; i < to; ++i)
    if (holds(built_[i], h)) add(*slot, built_[i]);
  return slot;
}

void KeyRecords::join() {
  if (noted_.empty()) return;
  std::sort(noted_.begin(), noted_.end(), [](const Noted& a, const Noted& b) {
    return a.hash != b.hash ? a.hash < b.hash : a.record < b.record;
  });
  for (std::size_t i = 0; i < noted_.size();) {
    const std::uint64_t h = noted_[i].hash;
    Slot* slot = nullptr;
    for (; i < noted_.size() && noted_[i].hash == h; ++i) {
      if (!holds(noted_[i].record, h)) continue;  // noted again since, under another key
      if (!slot) slot = taken(h, true);           // the table may grow: taken once per hash
      add(*slot, noted_[i].record);
    }
  }
  noted_.clear();
}

std::uint32_t KeyRecords::lowest(std::string_view key,
                                 const std::function<Check(std::uint32_t)>& check) {
  join();
  const std::uint64_t h = hashOf(key);
  Slot* slot = taken(h, false);
  if (!slot) return 0;
  if (slot->set == 0) {
    const std::uint32_t r = slot->alone;
    if (r == 0) return 0;
    const Check found = holds(r, h) ? check(r) : Check::kOther;
    if (found == Check::kHolds) return r;
    // Only kOther empties the slot; after kSameHash the record stays, as the other key shares this
    // slot.
    if (found == Check::kOther) slot->alone = 0;
    return 0;
  }
  RecordSet& s = set(slot->set - 1);
  const auto left = [&](std::uint32_t r) { return !holds(r, h); };
  s.dropWhile(left);
  bool kept = false;  // a record of another key with this hash stays in front
  for (std::uint32_t r = s.empty() ? 0 : s.first(); r != 0;) {
    // Read before r can be erased. check may call note() or forget(), which leave the slots and
    // sets alone.
    std::uint32_t next = s.after(r);
    if (left(r)) {
      s.erase(r);
    } else {
      switch (check(r)) {
        case Check::kHolds:
          return r;
        case Check::kSameHash:
          kept = true;
          break;
        case Check::kOther:
          s.erase(r);
          // With nothing kept, the outdated records now in front go in one sweep, which may
          // include next, so it is read again. A kept record would stop that sweep at once.
          if (!kept) {
            s.dropWhile(left);
            next = s.empty() ? 0 : s.first();
          }
          break;
      }
    }
    r = next;
  }
  if (s.empty()) s = {};  // its memory back; the built records stay taken
  return 0;
}

}  // namespace table

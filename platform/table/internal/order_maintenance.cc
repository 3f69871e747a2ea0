#include "internal/order_maintenance.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "internal/bag.h"
#include "internal/cdx_cursor.h"
#include "internal/key_journal.h"
#include "internal/key_records.h"
#include "internal/record_view.h"
#include "internal/table_file.h"
#include "platform/table/table_error.h"
#include "platform/xbase/error.h"
#include "platform/xbase/error_handler.h"

namespace table {

namespace {

struct Registry {
  std::map<std::string, std::uint64_t> bagGenerations;
  std::map<std::string, std::uint64_t> tableWrites;
  // Candidates of unique tags: bag path -> tag name -> key -> record numbers.
  struct BagCandidates {
    std::uint64_t generation = 0;  // table write count they are current with
    std::uint64_t bagChanges = 0;  // the bag file's change count after the last maintenance
    std::uint64_t openSerial = 0;  // the bag's open life they belong to
    std::uint32_t counter = 0;     // the bag's update counter after the last maintenance
    bool heldOn = false;           // a batch kept the bag's update lock after the last maintenance
    std::uint64_t writing = 0;     // the table write count of a maintenance in progress, or 0
    bool built = false;
    std::map<std::string, KeyRecords> byTag;
    std::unique_ptr<cdx::KeyJournal> journal;  // of the bag's open life journalSerial
    std::uint64_t journalSerial = 0;
  };
  std::map<std::string, BagCandidates> candidates;
};

Registry& registry() {
  static Registry& r = *new Registry;  // never destroyed: tables kept in statics outlive it
  return r;
}

// The record number of the entry whose key is exactly `key`, the first in stored order; 0 when
// there is none. Only unique tags ask, which hold one entry per key.
std::uint32_t firstWith(cdx::CdxFile& file, const Order& order, std::string_view key) {
  cdx::CdxCursor cursor(&file, order.tag, order.type);
  // A full-length key matches only itself; a descending tag reads the stored order backwards.
  if (!cursor.seek(key, false, order.tag.descending)) return 0;
  return cursor.recno();
}

// Holds a bag's update lock for the key changes of one record write, or takes it for a batch:
// then it stays held after the write (held over from an earlier write of the batch).
class UpdateLock {
 public:
  UpdateLock(cdx::CdxFile& file, bool exclusive, bool batch)
      : file_(file), exclusive_(exclusive), keep_(batch || file.updateLocked()) {
    locked_ = exclusive_ || file_.updateLocked() || file_.lockForUpdate() == cdx::Status::kOk;
  }
  ~UpdateLock() {
    if (locked_ && !exclusive_ && !keep_) file_.unlockUpdate();
  }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  bool locked() const { return locked_; }
  // Writes the changed pages and releases the lock.
  cdx::Status release() {
    locked_ = false;
    return exclusive_ || keep_ ? cdx::Status::kOk : file_.unlockUpdate();
  }
  // Lets go for a while (REQUIRES: no key changed yet) and takes the lock again.
  bool pause(const std::function<void()>& meanwhile) {
    if (exclusive_) {
      meanwhile();
      return true;
    }
    file_.unlockUpdate();
    meanwhile();
    locked_ = file_.lockForUpdate() == cdx::Status::kOk;
    return locked_;
  }

 private:
  cdx::CdxFile& file_;
  bool exclusive_;
  bool keep_;
  bool locked_ = false;
};

[[noreturn]] void raiseMaintenance(const Bag& bag, const Order& order, const char* what) {
  raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                   .operation = "index",
                   .text = std::string(what) + ": " + order.tag.name,
                   .file = bag.path});
}

std::vector<Order*> uniqueOrders(Bag& bag) {
  std::vector<Order*> unique;
  for (auto& o : bag.orders)
    if (o.tag.unique && o.maintainable()) unique.push_back(&o);
  return unique;
}

std::vector<KeyRecords*> mapsOf(const std::vector<Order*>& unique, Registry::BagCandidates& bc) {
  std::vector<KeyRecords*> maps;
  for (Order* o : unique) maps.push_back(&bc.byTag[o->tag.name]);
  return maps;
}

// Tells the candidates the present keys of `records` (ascending).
void addCandidates(Bag& bag, TableFile& table, const RecordView& like,
                   const std::vector<std::uint32_t>& records, Registry::BagCandidates& bc) {
  std::vector<Order*> unique = uniqueOrders(bag);
  std::vector<KeyRecords*> maps = mapsOf(unique, bc);
  std::vector<char> buffer(table.recordLength());
  RecordView view(like.sharedSchema(), &like.header(), like.codePage(), like.memo());
  std::string key;
  for (std::uint32_t r : records) {
    if (!table.readRecord(r, buffer.data(), true)) continue;
    view.view(buffer.data(), r);
    for (std::size_t i = 0; i < unique.size(); ++i) {
      if (unique[i]->keyOf(view, &key))
        maps[i]->note(r, key);
      else
        maps[i]->forget(r);
    }
  }
}

// Adds the keys of records [first, first + n), held one after the other in `records` (those
// whose `present` is 0 are left out), to `maps`, one per order of `unique`.
void gatherKeys(const std::vector<Order*>& unique, const RecordView& like, const char* records,
                std::size_t length, const std::vector<char>& present, std::uint32_t first,
                std::uint32_t from, std::uint32_t to, const std::vector<KeyRecords*>& maps) {
  RecordView view(like.sharedSchema(), &like.header(), like.codePage(), like.memo());
  std::string key;
  for (std::uint32_t i = from; i < to; ++i) {
    if (!present[i]) continue;
    view.view(records + std::size_t{i} * length, first + i);
    for (std::size_t k = 0; k < unique.size(); ++k)
      if (unique[k]->keyOf(view, &key)) maps[k]->collect(key, first + i);
  }
}

// Records read in chunks, their keys evaluated on a few threads: one evaluation per unique order
// and record is most of the build. A compiled key may be evaluated on several threads, each
// through a view of its own; the memo store is not shared that way, so a table with memos is
// evaluated here alone. An evaluation error on a thread is trapped there (error handlers belong
// to this thread) and the chunk evaluated again here, which raises it as usual.
void gatherAllKeys(const std::vector<Order*>& unique, TableFile& table, const RecordView& like,
                   std::uint32_t count, const std::vector<KeyRecords*>& maps) {
  constexpr std::uint32_t kChunk = 32768, kPerThread = 2048;
  const std::size_t length = table.recordLength();
  const unsigned threads =
      like.memo() ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<char> records(std::size_t{std::min(kChunk, std::max(count, 1u))} * length);
  std::vector<char> present(kChunk);
  for (std::uint32_t first = 1; first <= count; first += kChunk) {
    const std::uint32_t n = std::min(kChunk, count - first + 1);
    for (std::uint32_t i = 0; i < n; ++i)
      present[i] = table.readRecord(first + i, records.data() + std::size_t{i} * length) ? 1 : 0;
    const unsigned slices = std::clamp(n / kPerThread, 1u, threads);
    if (slices == 1) {
      gatherKeys(unique, like, records.data(), length, present, first, 0, n, maps);
      continue;
    }
    std::vector<std::vector<KeyRecords>> parts(slices);
    for (auto& part : parts) part.resize(unique.size());
    std::vector<char> failed(slices, 0);
    auto work = [&](unsigned s) {
      std::vector<KeyRecords*> own;
      for (auto& part : parts[s]) own.push_back(&part);
      const std::uint32_t from = n / slices * s, to = s + 1 == slices ? n : n / slices * (s + 1);
      failed[s] = xbase::trapError([&] {
        gatherKeys(unique, like, records.data(), length, present, first, from, to, own);
      })
                      ? 1
                      : 0;
    };
    std::vector<std::thread> workers;
    for (unsigned s = 1; s < slices; ++s) workers.emplace_back(work, s);
    work(0);
    for (auto& t : workers) t.join();
    if (std::find(failed.begin(), failed.end(), 1) != failed.end()) {
      gatherKeys(unique, like, records.data(), length, present, first, 0, n, maps);
      continue;
    }
    for (auto& slice : parts)
      for (std::size_t k = 0; k < maps.size(); ++k) maps[k]->absorb(slice[k]);
  }
}

void buildCandidates(Bag& bag, TableFile& table, const RecordView& like,
                     Registry::BagCandidates& bc) {
  bc.byTag.clear();
  std::vector<Order*> unique = uniqueOrders(bag);
  std::vector<KeyRecords*> maps = mapsOf(unique, bc);
  std::uint32_t count = table.refreshCount();
  // Under the bag's update lock every record another process changed is in the file, though our
  // cache may miss it (a change in the same clock tick as ours leaves no trace in the file time).
  table.dropCachedRecords();
  for (KeyRecords* map : maps) map->reserve(count);
  gatherAllKeys(unique, table, like, count, maps);
  for (KeyRecords* map : maps) map->seal();
  bc.built = true;
}

// The lowest candidate with `key` that still has it, checked against the file (the map may hold
// records another area changed without this bag): a record found under another key is noted so,
// one of another key with the same hash kept for it.
// `read`: the record last read for the write in progress, read once for all its orders (the
// candidate that follows is usually the same record in each).
struct CandidateRead {
  std::uint32_t recno = 0;
  bool present = false;
  std::vector<char> buffer;
};

std::uint32_t nextCandidate(KeyRecords& map, const Order& order, TableFile& table,
                            const RecordView& like, const std::string& key, CandidateRead& read) {
  read.buffer.resize(table.recordLength());
  RecordView view(like.sharedSchema(), &like.header(), like.codePage(), like.memo());
  std::string actual;
  return map.lowest(key, [&](std::uint32_t r) {
    if (read.recno != r) {
      read.recno = r;
      read.present = table.readRecord(r, read.buffer.data(), true);
    }
    if (!read.present) return KeyRecords::Check::kOther;
    view.view(read.buffer.data(), r);
    if (!order.keyOf(view, &actual)) {
      map.forget(r);
      return KeyRecords::Check::kOther;
    }
    if (actual == key) return KeyRecords::Check::kHolds;
    if (KeyRecords::hashOf(actual) == KeyRecords::hashOf(key)) return KeyRecords::Check::kSameHash;
    map.note(r, actual);
    return KeyRecords::Check::kOther;
  });
}

// How one order's entry for a record changes.
struct KeyChange {
  Order* order;
  bool inOld = false, inNew = false;
  std::string oldKey, newKey;
  // A unique order: whether the record is its old key's entry, when known under the lock held.
  bool known = false, representative = false;
};

// The orders of `bag` whose entry for the record changes from `before` to `after`.
std::vector<KeyChange> keyChanges(Bag& bag, const RecordView* before, const RecordView& after) {
  std::vector<KeyChange> changes;
  for (auto& o : bag.orders) {
    if (!o.maintainable()) raiseMaintenance(bag, o, "order cannot be maintained");
    // A write that leaves every field of a plain key text as it was leaves its key: most writes
    // change a few fields, and most orders are not evaluated twice for them.
    if (before && o.plan && !o.nativeKey && !o.nativeFor && o.condition.empty() &&
        o.stampField < 0 && before->bytes() && after.bytes() &&
        o.plan->readsSame(before->bytes(), after.bytes()))
      continue;
    KeyChange c{&o, false, false, {}, {}, false, false};
    c.inOld = before && o.keyOf(*before, &c.oldKey);
    c.inNew = o.keyOf(after, &c.newKey);
    if (c.inOld == c.inNew && (!c.inOld || c.oldKey == c.newKey)) continue;
    changes.push_back(std::move(c));
  }
  return changes;
}

// The candidate map of a bag's unique orders through one record write: it serves only while it
// has seen every write to the table and every change of the bag, and is built when a
// representative leaves its key and no current map tells who follows.
class UniqueCandidates {
 public:
  UniqueCandidates(Bag& bag, TableFile& table)
      : bag_(bag),
        table_(table),
        generation_(registry().tableWrites[table.path()]),
        map_(registry().candidates[bag.path]) {
    current_ = map_.built && map_.generation + 1 == generation_;
    if (!current_) forget();
    map_.writing = generation_;
  }
  ~UniqueCandidates() { map_.writing = 0; }
  UniqueCandidates(const UniqueCandidates&) = delete;
  UniqueCandidates& operator=(const UniqueCandidates&) = delete;

  // Under the update lock: a change of the orders since our last maintenance means another
  // writer changed which records hold which keys. Through a shared table the records it changed
  // are re-read from the bag's key journal; without a journal that reaches the file's update
  // counter (a writer that keeps none, a reader too far behind) the map is built again.
  void checkBag(cdx::CdxFile& file, const RecordView& like) {
    if (!current_) return;
    if (!table_.shared()) {
      if (file.changeCount() != map_.bagChanges) forget();
      return;
    }
    if (map_.openSerial != file.openSerial()) return forget();
    if (file.updateCounter() == map_.counter || file.updateCounter() == seen()) return;
    std::vector<cdx::KeyJournal::Change> changes;
    cdx::KeyJournal* journal = journalOf(file);
    if (!journal || !journal->changesSince(seen(), file.updateCounter(), &changes)) return forget();
    std::vector<std::uint32_t> records;
    for (const auto& c : changes)
      if (!std::binary_search(preread_.begin(), preread_.end(), c)) records.push_back(c.recno);
    readAgain(std::move(records), like);
  }

  // Before the update lock, so that other writers go on meanwhile: re-reads the records that the
  // key journal seems to name since the map's counter. checkBag then re-reads only the changes
  // not met here. A change met here was journalled after its record was written, so the record
  // read after it holds that change or a later one; a guess read half written adds a candidate
  // that is checked before use, and a change missed here is met under the lock.
  void catchUp(cdx::CdxFile& file, const RecordView& like) {
    if (!current_ || !table_.shared() || map_.openSerial != file.openSerial()) return;
    cdx::KeyJournal* journal = journalOf(file);
    if (!journal) return;
    journal->peekSince(seen(), &preread_);
    if (preread_.empty()) return;
    std::sort(preread_.begin(), preread_.end());
    std::vector<std::uint32_t> records;
    for (const auto& c : preread_) records.push_back(c.recno);
    readAgain(std::move(records), like);
  }

  // Under the update lock of a shared table, before the write's pages go out: the journal learns
  // that record `recno` changed, and the write raises the file's counter even when no page
  // changed, so other holders of candidate maps re-read it.
  void journal(cdx::CdxFile& file, std::uint32_t recno) {
    if (!table_.shared() || !bagHasUnique()) return;
    cdx::KeyJournal* journal = journalOf(file);
    if (!journal || file.touch() != cdx::Status::kOk) return;
    journal->record(file.updateCounter(), file.updateCounter() + 1, recno);
  }

  // Builds the map when one of `changes` takes record `recno`, the representative, off its key.
  // Through a shared table the pass runs with the update lock let go, so other writers go on:
  // it starts from the counter read under the lock, and whatever they change meanwhile reaches
  // the map from the journal when the lock is taken again (a record read half written is named
  // there too, and a key it gave is checked before use). Only when the journal does not cover
  // that time is the map built again under the lock. False when the lock cannot be taken again.
  bool prepare(std::vector<KeyChange>& changes, cdx::CdxFile& file, std::uint32_t recno,
               const RecordView& after, UpdateLock& lock) {
    // A current map tells who follows; whether the record holds its old key the removal of its
    // entry tells (KeyWriter), without a seek of its own.
    if (current_) return true;
    bool needNext = false;
    for (auto& c : changes)
      if (c.order->tag.unique && c.inOld) {
        c.known = true;
        c.representative = firstWith(file, *c.order, c.oldKey) == recno;
        needNext = needNext || c.representative;
      }
    if (!needNext || current_) return true;
    if (table_.shared() && journalOf(file)) {
      const std::uint32_t counter = file.updateCounter();
      const std::uint64_t serial = file.openSerial();
      // Other writers may change the orders meanwhile: what was found above is found again.
      for (auto& c : changes) c.known = false;
      if (!lock.pause([&] { buildCandidates(bag_, table_, after, map_); })) return false;
      map_.counter = counter;
      map_.openSerial = serial;
      map_.heldOn = false;
      current_ = true;
      checkBag(file, after);
      if (current_) return true;
    }
    buildCandidates(bag_, table_, after, map_);  // sees the record as written
    current_ = true;
    return true;
  }

  // The candidates of the tag, key -> record numbers; null when the map is not current.
  KeyRecords* of(const std::string& tag) { return current_ ? &map_.byTag[tag] : nullptr; }

  // The map has seen this write.
  void written() {
    if (current_) map_.generation = generation_;
    map_.writing = 0;
  }
  // The bag's change count and counter after the write's changes reached the file.
  void noteBag(const cdx::CdxFile& file) {
    map_.bagChanges = file.changeCount();
    map_.counter = file.updateCounter();
    map_.openSerial = file.openSerial();
    map_.heldOn = file.updateLocked();
  }

 private:
  // Adds the present keys of `records` (any order, repeats allowed) to the map.
  void readAgain(std::vector<std::uint32_t> records, const RecordView& like) {
    if (records.empty()) return;
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    table_.refreshCount();
    addCandidates(bag_, table_, like, records, map_);
  }

  bool bagHasUnique() const {
    for (const auto& o : bag_.orders)
      if (o.tag.unique) return true;
    return false;
  }

  cdx::KeyJournal* journalOf(const cdx::CdxFile& file) {
    if (!map_.journal || map_.journalSerial != file.openSerial()) {
      map_.journal = cdx::KeyJournal::open(file.descriptor());
      map_.journalSerial = file.openSerial();
    }
    return map_.journal.get();
  }

  // The update counter up to which the map has seen every write. A batch that kept its hold after
  // the last maintenance raises the counter once more when it lets go, with a write of records
  // the map has seen: nobody else could write in between.
  std::uint32_t seen() const { return map_.heldOn ? map_.counter + 1 : map_.counter; }

  void forget() {
    current_ = false;
    map_.heldOn = false;
    map_.built = false;
    map_.byTag.clear();
  }

  Bag& bag_;
  TableFile& table_;
  std::uint64_t generation_;                      // the table's write count with this write
  Registry::BagCandidates& map_;                  // the bag's map in the registry
  bool current_ = false;                          // the map holds every record's keys
  std::vector<cdx::KeyJournal::Change> preread_;  // re-read by catchUp, in order
};

// Where a batch's queued leaves find their followers when they go in (CdxFile::queueLeave): the
// lowest record of the key in the bag's candidate map, checked against the file as nextCandidate
// does. The map has seen every write of the table by then, as a rule; when it has missed one it is
// built again (as the records stand, under the update lock the queue goes in with), though not for
// keys asked ahead: those are then asked again one by one, when the tree shows they are needed.
// Keys asked together are looked up in the order of their hashes, the order the map keeps its
// slots and buckets in: a long queue's look-ups then walk the map from front to back.
cdx::CdxFile::FollowerSource followerSource(Bag& bag, TableFile& table, const RecordView& like) {
  return
      [&bag, &table, schema = like.sharedSchema(), header = &like.header(), page = like.codePage(),
       memo = like.memo()](const cdx::TagInfo& tag, std::span<const std::string_view> keys,
                           bool ahead, std::vector<std::optional<std::uint32_t>>* found) {
        const Order* order = nullptr;
        for (const Order& o : bag.orders)
          if (o.tag.header == tag.header && o.tag.unique && o.maintainable()) order = &o;
        Registry& r = registry();
        Registry::BagCandidates& bc = r.candidates[bag.path];
        const std::uint64_t writes = r.tableWrites[table.path()];
        const bool current = bc.built && (bc.generation == writes ||
                                          (bc.writing == writes && bc.generation + 1 == writes));
        if (ahead && (!current || !order)) return false;
        found->assign(keys.size(), std::nullopt);
        if (!order) return true;
        const RecordView view(schema, header, page, memo);
        // An evaluation error cannot reach the writer from here: the tag is then marked damaged.
        if (!current && xbase::trapError([&] {
              buildCandidates(bag, table, view, bc);
              bc.generation = writes;
              if (bc.writing == writes) --bc.generation;  // the write in progress still counts it
              bc.bagChanges = bag.file->changeCount();
              bc.counter = bag.file->updateCounter();
              bc.openSerial = bag.file->openSerial();
              bc.heldOn = bag.file->updateLocked();
            }))
          return true;
        KeyRecords& map = bc.byTag[tag.name];
        std::vector<std::pair<std::uint64_t, std::uint32_t>> byHash(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
          byHash[i] = {KeyRecords::hashOf(keys[i]), static_cast<std::uint32_t>(i)};
        std::sort(byHash.begin(), byHash.end());
        CandidateRead read;  // the table is not written meanwhile: a record read stays as read
        std::string wanted;
        for (const auto& [hash, i] : byHash) {
          wanted.assign(keys[i]);
          std::uint32_t follower = 0;
          if (!xbase::trapError(
                  [&] { follower = nextCandidate(map, *order, table, view, wanted, read); }))
            (*found)[i] = follower;
        }
        return true;
      };
}

// Writes one record's key changes into the bag file. A plain order moves the record's entry; a
// unique order keeps one entry per key, on the lowest record that has it.
class KeyWriter {
 public:
  // `defer`: new entries are queued (CdxFile::deferInsert), to go in sorted later; `queue`: so
  // are the unique orders' changes of a record already in them (CdxFile::queueLeave).
  KeyWriter(Bag& bag, TableFile& table, std::uint32_t recno, const RecordView& after,
            UniqueCandidates& candidates, bool defer, bool queue)
      : bag_(bag),
        file_(*bag.file),
        table_(table),
        recno_(recno),
        after_(after),
        candidates_(candidates),
        defer_(defer),
        queue_(queue) {}

  void write(const KeyChange& c) {
    if (c.order->tag.unique)
      writeUnique(c);
    else
      writePlain(c);
  }

  // The tags found damaged by this write, marked so in the file.
  const std::vector<std::string>& damaged() const { return damaged_; }

 private:
  void check(const Order& order, cdx::Status st) {
    if (st != cdx::Status::kOk) raiseMaintenance(bag_, order, "index cannot be updated");
  }
  // An entry already there (a bag behind the table) is what inserting it wants.
  void insert(const Order& order, const std::string& key, std::uint32_t rec) {
    cdx::Status st = file_.insertKey(order.tag, order.type, key, rec);
    if (st != cdx::Status::kInvalid) check(order, st);
  }
  // An entry missing under the key we compute means the tag holds it under another key (written
  // by an engine that computes keys differently, or damaged): it would stay behind as a second
  // entry of the record. The tag is marked damaged, so the next open rebuilds it.
  void remove(const Order& order, const std::string& key, std::uint32_t rec) {
    cdx::Status st = file_.removeKey(order.tag, order.type, key, rec);
    if (st != cdx::Status::kNotFound) {
      check(order, st);
      return;
    }
    if (std::find(damaged_.begin(), damaged_.end(), order.tag.name) != damaged_.end()) return;
    check(order, file_.markDamaged(order.tag));
    damaged_.push_back(order.tag.name);
  }

  void writePlain(const KeyChange& c) {
    if (c.inOld) remove(*c.order, c.oldKey, recno_);
    if (!c.inNew) return;
    if (defer_)
      check(*c.order, file_.deferInsert(c.order->tag, c.order->type, c.newKey, recno_));
    else
      insert(*c.order, c.newKey, recno_);
  }

  void writeUnique(const KeyChange& c) {
    const Order& order = *c.order;
    KeyRecords* map = candidates_.of(order.tag.name);
    if (map && c.inNew)
      map->note(recno_, c.newKey);
    else if (map)
      map->forget(recno_);
    if (map && c.inOld && queue_) {
      // Whether the record holds its key the tree tells when the change goes in, and only then
      // is who follows it looked for: a pass that takes every record of a key off it in turn
      // reads none of them as a follower.
      if (!sourceSet_) {
        file_.setFollowerSource(followerSource(bag_, table_, after_));
        sourceSet_ = true;
      }
      check(order, file_.queueLeave(order.tag, order.type, c.oldKey, recno_,
                                    cdx::CdxFile::kFollowerWhenIn));
    } else if (map && c.inOld) {
      // A unique tag holds the record's entry exactly when the record is its key's
      // representative: the map tells who follows it, in the same change of the leaf.
      const cdx::Status st = file_.handOverKey(order.tag, order.type, c.oldKey, recno_, [&] {
        return nextCandidate(*map, order, table_, after_, c.oldKey, read_);
      });
      if (st != cdx::Status::kNotFound) check(order, st);
    } else if (c.inOld &&
               (c.known ? c.representative : firstWith(file_, order, c.oldKey) == recno_)) {
      remove(order, c.oldKey, recno_);
    }
    if (!c.inNew) return;
    if (defer_)
      check(order, file_.deferInsert(order.tag, order.type, c.newKey, recno_));
    else if (queue_)
      check(order, file_.queueEnter(order.tag, order.type, c.newKey, recno_));
    else
      enter(order, c.newKey);
  }

  // The record enters `key` when it is lower than the key's present entry, which leaves.
  void enter(const Order& order, const std::string& key) {
    std::uint32_t holder = 0;
    cdx::Status st = file_.insertFirst(order.tag, order.type, key, recno_, &holder);
    if (st == cdx::Status::kOk) {
      if (holder > recno_) remove(order, key, holder);
      return;
    }
    if (st != cdx::Status::kNotFound && st != cdx::Status::kInvalid) check(order, st);
    if (st == cdx::Status::kInvalid) return;  // the entry is there already
    std::uint32_t rep = firstWith(file_, order, key);
    if (rep == 0 || recno_ < rep) {
      if (rep) remove(order, key, rep);
      insert(order, key, recno_);
    }
  }

  Bag& bag_;
  cdx::CdxFile& file_;
  TableFile& table_;
  std::uint32_t recno_;
  const RecordView& after_;
  UniqueCandidates& candidates_;
  bool defer_;
  bool queue_;
  std::vector<std::string> damaged_;
  CandidateRead read_;
  bool sourceSet_ = false;  // the bag file's follower source names this write's table
};

}  // namespace

std::uint64_t bagGeneration(const std::string& path) {
  auto& g = registry().bagGenerations;
  auto it = g.find(path);
  return it == g.end() ? 1 : it->second;
}

const std::uint64_t* bagGenerationSlot(const std::string& path) {
  return &registry().bagGenerations.try_emplace(path, 1).first->second;
}

void bagReplaced(const std::string& path) {
  auto& g = registry().bagGenerations;
  auto it = g.try_emplace(path, 1).first;
  ++it->second;
}

void noteTableWrite(const std::string& tablePath) {
  ++registry().tableWrites[tablePath];
}

void forgetCandidates(const std::string& bagPath) {
  registry().candidates.erase(bagPath);
}

namespace {

// A write that changes no key still raises the bag's update counter: other processes learn of a
// record change from it and forget what they cached of the table. The key journal learns of it
// like of any other write, so candidate maps stay current.
void touchBag(Bag& bag, std::uint32_t recno, const RecordView& after, UniqueCandidates& candidates,
              bool batch) {
  cdx::CdxFile& file = *bag.file;
  candidates.catchUp(file, after);
  UpdateLock lock(file, false, batch);
  if (!lock.locked())
    raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                     .operation = "index",
                     .text = "index cannot be locked",
                     .file = bag.path});
  candidates.checkBag(file, after);
  candidates.journal(file, recno);
  if (file.touch() != cdx::Status::kOk || lock.release() != cdx::Status::kOk)
    raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                     .operation = "index",
                     .text = "index file cannot be written",
                     .file = bag.path});
  candidates.noteBag(file);
}

}  // namespace

void maintainRecord(Bag& bag, TableFile& table, std::uint32_t recno, const RecordView* before,
                    const RecordView& after, bool batch) {
  std::vector<KeyChange> changes = keyChanges(bag, before, after);
  UniqueCandidates candidates(bag, table);
  if (changes.empty()) {
    if (table.shared() && bag.file->writable()) touchBag(bag, recno, after, candidates, batch);
    candidates.written();
    return;
  }
  cdx::CdxFile& file = *bag.file;
  const Order& first = *changes.front().order;
  if (!file.writable()) raiseMaintenance(bag, first, "index file is read-only");
  candidates.catchUp(file, after);
  UpdateLock lock(file, !table.shared(), batch);
  if (!lock.locked()) raiseMaintenance(bag, first, "index cannot be locked");
  candidates.checkBag(file, after);
  if (!candidates.prepare(changes, file, recno, after, lock))
    raiseMaintenance(bag, first, "index cannot be locked");
  // Appended records of a batch or an exclusive open enter the orders later, all together in key
  // order: a descent per key through a large tree costs most of a long run of appends.
  // A batch's changes of records already in the orders go in the same way, key by key: a walk
  // and a leaf written per key change cost most of a pass that changes every record.
  KeyWriter writer(bag, table, recno, after, candidates, (batch || !table.shared()) && !before,
                   batch && before);
  for (const KeyChange& c : changes) writer.write(c);
  candidates.journal(file, recno);
  candidates.written();
  if (lock.release() != cdx::Status::kOk)
    raiseMaintenance(bag, first, "index file cannot be written");
  candidates.noteBag(file);
  if (!writer.damaged().empty())
    raiseTableError({.kind = xbase::ErrorKind::kCorrupt,
                     .operation = "index",
                     .text = "index file is damaged: " + writer.damaged().front(),
                     .file = bag.path});
}

}  // namespace table

#include "internal/order_maintenance.h"

#include <algorithm>
#include <map>
#include <set>

#include "internal/bag.h"
#include "internal/cdx_cursor.h"
#include "internal/record_view.h"
#include "internal/table_file.h"
#include "platform/xbase/error.h"

namespace table {

namespace {

struct Registry {
  std::map<std::string, std::uint64_t> bagGenerations;
  std::map<std::string, std::uint64_t> tableWrites;
  // Candidates of unique tags: bag path -> tag name -> key -> record numbers.
  struct BagCandidates {
    std::uint64_t generation = 0;  // table write count they are current with
    std::uint64_t bagChanges = 0;  // the bag file's change count after the last maintenance
    bool built = false;
    std::map<std::string, std::map<std::string, std::set<std::uint32_t>>> byTag;
  };
  std::map<std::string, BagCandidates> candidates;
};

Registry& registry() {
  static Registry r;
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

// Holds a bag's update lock for the key changes of one record write.
class UpdateLock {
 public:
  UpdateLock(cdx::CdxFile& file, bool exclusive) : file_(file), exclusive_(exclusive) {
    locked_ = exclusive_ || file_.lockForUpdate() == cdx::Status::kOk;
  }
  ~UpdateLock() {
    if (locked_ && !exclusive_) file_.unlockUpdate();
  }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  bool locked() const { return locked_; }
  // Writes the changed pages and releases the lock.
  cdx::Status release() {
    locked_ = false;
    return exclusive_ ? cdx::Status::kOk : file_.unlockUpdate();
  }

 private:
  cdx::CdxFile& file_;
  bool exclusive_;
  bool locked_ = false;
};

[[noreturn]] void raiseMaintenance(const Bag& bag, const Order& order, const char* what) {
  xbase::Error e;
  e.kind = xbase::ErrorKind::kWriteFailed;
  e.subsystem = "DBFCDX";
  e.operation = "index";
  e.description = std::string(what) + ": " + order.tag.name;
  e.fileName = bag.path;
  xbase::raiseError(std::move(e));
}

void buildCandidates(Bag& bag, TableFile& table, const RecordView& like,
                     Registry::BagCandidates& bc) {
  bc.byTag.clear();
  std::vector<Order*> unique;
  for (auto& o : bag.orders)
    if (o.tag.unique && o.maintainable()) unique.push_back(&o);
  std::vector<char> buffer(table.recordLength());
  RecordView view(like.sharedSchema(), &like.header(), like.codePage(), like.memo());
  std::string key;
  std::uint32_t count = table.refreshCount();
  // Under the bag's update lock every record another process changed is in the file, though our
  // cache may miss it (a change in the same clock tick as ours leaves no trace in the file time).
  table.dropCachedRecords();
  for (std::uint32_t r = 1; r <= count; ++r) {
    if (!table.readRecord(r, buffer.data())) continue;
    view.view(buffer.data(), r);
    for (Order* o : unique)
      if (o->keyOf(view, &key)) bc.byTag[o->tag.name][key].insert(r);
  }
  bc.built = true;
}

// The lowest candidate with `key` that still has it, checked against the file (the map may hold
// records another area changed without this bag); stale candidates are dropped.
std::uint32_t nextCandidate(std::set<std::uint32_t>& set, const Order& order, TableFile& table,
                            const RecordView& like, const std::string& key) {
  std::vector<char> buffer(table.recordLength());
  RecordView view(like.sharedSchema(), &like.header(), like.codePage(), like.memo());
  std::string actual;
  while (!set.empty()) {
    std::uint32_t r = *set.begin();
    if (table.readRecord(r, buffer.data(), true)) {
      view.view(buffer.data(), r);
      if (order.keyOf(view, &actual) && actual == key) return r;
    }
    set.erase(set.begin());
  }
  return 0;
}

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

void maintainRecord(Bag& bag, TableFile& table, std::uint32_t recno, const RecordView* before,
                    const RecordView& after) {
  struct Change {
    Order* order;
    bool inOld = false, inNew = false;
    std::string oldKey, newKey;
  };
  std::vector<Change> changes;
  for (auto& o : bag.orders) {
    if (!o.maintainable()) raiseMaintenance(bag, o, "order cannot be maintained");
    Change c{&o, false, false, {}, {}};
    c.inOld = before && o.keyOf(*before, &c.oldKey);
    c.inNew = o.keyOf(after, &c.newKey);
    if (c.inOld == c.inNew && (!c.inOld || c.oldKey == c.newKey)) continue;
    changes.push_back(std::move(c));
  }
  Registry& r = registry();
  std::uint64_t generation = r.tableWrites[table.path()];
  Registry::BagCandidates& bc = r.candidates[bag.path];
  bool current = bc.built && bc.generation + 1 == generation;
  if (!current) {
    bc.built = false;
    bc.byTag.clear();
  }
  if (changes.empty()) {
    if (current) bc.generation = generation;
    return;
  }
  cdx::CdxFile& file = *bag.file;
  if (!file.writable()) raiseMaintenance(bag, *changes.front().order, "index file is read-only");
  UpdateLock lock(file, !table.shared());
  if (!lock.locked()) raiseMaintenance(bag, *changes.front().order, "index cannot be locked");
  // The lock revalidated the cache: a change count that moved since our last maintenance means
  // another process changed the orders, and with them which records hold which keys.
  if (current && file.changeCount() != bc.bagChanges) {
    current = false;
    bc.built = false;
    bc.byTag.clear();
  }

  bool needNext = false;  // a representative leaves its key
  for (const auto& c : changes)
    if (c.order->tag.unique && c.inOld && (!c.inNew || c.oldKey != c.newKey) &&
        firstWith(file, *c.order, c.oldKey) == recno)
      needNext = true;
  if (needNext && !current) {
    buildCandidates(bag, table, after, bc);  // sees the record as written
    current = true;
  }
  for (auto& c : changes) {
    const Order& order = *c.order;
    const cdx::TagInfo& tag = order.tag;
    auto fail = [&](cdx::Status st) {
      if (st != cdx::Status::kOk) raiseMaintenance(bag, order, "index cannot be updated");
    };
    // An entry already there (a bag behind the table) is what inserting it wants, as an entry
    // already gone is for removing it; anything else is a failure.
    auto insert = [&](const std::string& key, std::uint32_t rec) {
      cdx::Status st = file.insertKey(tag, order.type, key, rec);
      if (st != cdx::Status::kInvalid) fail(st);
    };
    auto remove = [&](const std::string& key, std::uint32_t rec) {
      cdx::Status st = file.removeKey(tag, order.type, key, rec);
      if (st != cdx::Status::kNotFound) fail(st);
    };
    if (!tag.unique) {
      if (c.inOld) remove(c.oldKey, recno);
      if (c.inNew) insert(c.newKey, recno);
      continue;
    }
    auto* sets = current ? &bc.byTag[tag.name] : nullptr;
    if (sets && c.inOld) (*sets)[c.oldKey].erase(recno);
    if (sets && c.inNew) (*sets)[c.newKey].insert(recno);
    if (c.inOld && firstWith(file, order, c.oldKey) == recno) {
      remove(c.oldKey, recno);
      std::uint32_t next = 0;
      if (sets) {
        auto& set = (*sets)[c.oldKey];
        next = nextCandidate(set, order, table, after, c.oldKey);
        if (set.empty()) sets->erase(c.oldKey);
      }
      if (next) insert(c.oldKey, next);
    }
    if (c.inNew) {
      std::uint32_t holder = 0;
      cdx::Status st = file.insertFirst(tag, order.type, c.newKey, recno, &holder);
      if (st == cdx::Status::kOk) {
        if (holder > recno) remove(c.newKey, holder);
        continue;
      }
      if (st != cdx::Status::kNotFound && st != cdx::Status::kInvalid) fail(st);
      if (st == cdx::Status::kInvalid) continue;  // the entry is there already
      std::uint32_t rep = firstWith(file, order, c.newKey);
      if (rep == 0 || recno < rep) {
        if (rep) remove(c.newKey, rep);
        insert(c.newKey, recno);
      }
    }
  }
  if (current) bc.generation = generation;
  if (lock.release() != cdx::Status::kOk)
    raiseMaintenance(bag, *changes.front().order, "index file cannot be written");
  bc.bagChanges = file.changeCount();
}

}  // namespace table

/*
 * Applies one record write to the stored keys of a bag. maintainRecord compares the record's keys
 * before and after the write, then changes entries through the bag's KeyWriter, which holds sorted
 * lists in memory until sync writes them out. For unique tags it also uses candidate sets, kept
 * per bag in a process-wide registry, to find the record that takes over a key. A count of table
 * writes tells whether those sets still match the table, so noteTableWrite must run once per
 * write, before maintainRecord, for them to stay in use.
 */
#include "platform/table/order_maintenance.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/table/cdx_builder.h"
#include "platform/table/table_file.h"
#include "platform/xbase/error.h"

namespace table {

// ---- KeyWriter

struct KeyWriter::Tag {
  cdx::TagSpec spec;
  std::vector<std::string> entries;  // key bytes + record number big-endian: sorts as stored
};

KeyWriter::KeyWriter(std::string path) : path_(std::move(path)) {}
KeyWriter::~KeyWriter() = default;

namespace {

// Big-endian makes byte order equal number order, so entries with the same key sort by record: key
// "AB" with record 258 becomes "AB" followed by the bytes 0, 0, 1, 2.
std::string entryOf(std::string_view key, std::uint32_t recno) {
  std::string e(key);
  unsigned char be[4];
  cdx::put32be(be, recno);
  e.append(reinterpret_cast<const char*>(be), 4);
  return e;
}

std::uint32_t recnoOf(const std::string& entry) {
  return cdx::get32be(reinterpret_cast<const unsigned char*>(entry.data() + entry.size() - 4));
}

cdx::KeyType typeIn(const Bag& bag, const std::string& tag) {
  for (const auto& o : bag.orders)
    if (o.tag.name == tag) return o.type;
  // A tag that matches no order of the bag is read as character type.
  return cdx::KeyType::kCharacter;
}

}  // namespace

// Reads all tags in one go and sets loaded_ only at the end, so after a failure part way the next
// call starts over from the file.
cdx::Status KeyWriter::load(const Bag& bag) {
  if (loaded_) return cdx::Status::kOk;
  cdx::Status st = cdx::Status::kOk;
  auto file = cdx::CdxFile::open(path_, &st);
  if (!file) return st;
  tags_.clear();
  for (const auto& info : file->tags()) {
    auto tag = std::make_unique<Tag>();
    cdx::KeyType type = typeIn(bag, info.name);
    tag->spec = {info.name,       info.keyExpr, info.forExpr,  info.unique,
                 info.descending, type,         info.keyLength};
    cdx::CdxCursor cursor(file.get(), info, type);
    for (bool ok = cursor.goTop(); ok; ok = cursor.next())
      tag->entries.push_back(entryOf(cursor.key(), cursor.recno()));
    if (cursor.status() != cdx::Status::kOk) return cursor.status();
    // The lower_bound searches need plain ascending bytes, whatever sequence the cursor gave.
    std::sort(tag->entries.begin(), tag->entries.end());
    tags_.push_back(std::move(tag));
  }
  loaded_ = true;
  return cdx::Status::kOk;
}

// Null means either a failed load or a tag the file lacks; insertKey and removeKey report both as
// kCorrupt, firstWith as 0.
KeyWriter::Tag* KeyWriter::tagOf(const Bag& bag, const cdx::TagInfo& info) {
  if (load(bag) != cdx::Status::kOk) return nullptr;
  for (auto& t : tags_)
    if (t->spec.name == info.name) return t.get();
  return nullptr;
}

cdx::Status KeyWriter::insertKey(const Bag& bag, const cdx::TagInfo& info, std::string_view key,
                                 std::uint32_t recno) {
  Tag* tag = tagOf(bag, info);
  if (!tag) return cdx::Status::kCorrupt;
  std::string e = entryOf(key, recno);
  auto at = std::lower_bound(tag->entries.begin(), tag->entries.end(), e);
  // A pair already held is not doubled, though the writer still becomes dirty and the next sync
  // rewrites the file.
  if (at == tag->entries.end() || *at != e) tag->entries.insert(at, std::move(e));
  dirty_ = true;
  return cdx::Status::kOk;
}

cdx::Status KeyWriter::removeKey(const Bag& bag, const cdx::TagInfo& info, std::string_view key,
                                 std::uint32_t recno) {
  Tag* tag = tagOf(bag, info);
  if (!tag) return cdx::Status::kCorrupt;
  std::string e = entryOf(key, recno);
  auto at = std::lower_bound(tag->entries.begin(), tag->entries.end(), e);
  if (at == tag->entries.end() || *at != e) return cdx::Status::kInvalid;
  tag->entries.erase(at);
  dirty_ = true;
  return cdx::Status::kOk;
}

std::uint32_t KeyWriter::firstWith(const Bag& bag, const cdx::TagInfo& info, std::string_view key) {
  Tag* tag = tagOf(bag, info);
  if (!tag) return 0;
  // Record 0 sorts before any real record with the same key, so lower_bound lands on the lowest
  // one. The key must have the tag's full length, because the check below compares only a prefix.
  std::string e = entryOf(key, 0);
  auto at = std::lower_bound(tag->entries.begin(), tag->entries.end(), e);
  if (at == tag->entries.end() || std::string_view(*at).substr(0, key.size()) != key) return 0;
  return recnoOf(*at);
}

std::uint64_t KeyWriter::sync(cdx::Status* status) {
  if (status) *status = cdx::Status::kOk;
  if (!dirty_) return version_;
  std::vector<cdx::TagBuild> builds;
  for (const auto& t : tags_) {
    cdx::KeyList keys(t->spec.keyLength);
    keys.reserve(t->entries.size());
    for (const auto& e : t->entries)
      keys.add(std::string_view(e).substr(0, t->spec.keyLength), recnoOf(e));
    builds.push_back({t->spec, std::move(keys)});
  }
  cdx::Status st = cdx::writeCdx(path_, builds);
  if (status) *status = st;
  // After a failed write dirty_ stays set, so the next sync tries again with the held keys, and
  // holders see no new version.
  if (st != cdx::Status::kOk) return version_;
  dirty_ = false;
  return ++version_;
}

// Changes not yet synced are dropped as well. The raised version makes holders reopen, and the
// next key access loads the new file.
void KeyWriter::fileReplaced() {
  tags_.clear();
  loaded_ = false;
  dirty_ = false;
  ++version_;
}

namespace {

struct Registry {
  // Weak pointers, so the registry does not keep a writer alive after its last holder lets go.
  std::map<std::string, std::weak_ptr<KeyWriter>> writers;
  std::map<std::string, std::uint64_t> tableWrites;
  // Candidates of unique tags: bag path -> tag name -> key -> record numbers.
  struct BagCandidates {
    std::uint64_t generation = 0;  // table write count they are current with
    bool built = false;
    std::map<std::string, std::map<std::string, std::set<std::uint32_t>>> byTag;
  };
  std::map<std::string, BagCandidates> candidates;
};

Registry& registry() {
  static Registry r;
  return r;
}

[[noreturn]] void raiseMaintenance(const Bag& bag, const Order& order, const char* what) {
  xbase::Error e;
  e.kind = xbase::ErrorKind::kWriteFailed;
  e.subsystem = "DBFCDX";
  e.operation = "index";
  e.description = std::string(what) + ": " + order.tag.name;
  e.fileName = bag.path;
  xbase::raiseError(std::move(e));
}

// Evaluates the keys of all maintainable unique orders in a single pass; records that cannot be
// read or that yield no key are left out.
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
    if (table.readRecord(r, buffer.data())) {
      view.view(buffer.data(), r);
      // The record returned stays in the set, since it remains a candidate while it represents the
      // key.
      if (order.keyOf(view, &actual) && actual == key) return r;
    }
    set.erase(set.begin());
  }
  return 0;
}

}  // namespace

// Holders share a writer only if they pass the same path string. An expired slot gets a new
// writer, which loads the file afresh.
std::shared_ptr<KeyWriter> keyWriterFor(const std::string& path) {
  auto& slot = registry().writers[path];
  if (auto w = slot.lock()) return w;
  auto w = std::make_shared<KeyWriter>(path);
  slot = w;
  return w;
}

void noteTableWrite(const std::string& tablePath) {
  ++registry().tableWrites[tablePath];
}

void forgetCandidates(const std::string& bagPath) {
  registry().candidates.erase(bagPath);
}

// Works in two passes: all keys are evaluated first and entries change afterwards, so an
// evaluation error or an unmaintainable order leaves the bag's held keys as they were.
void maintainRecord(Bag& bag, TableFile& table, std::uint32_t recno, const RecordView* before,
                    const RecordView& after) {
  struct Change {
    Order* order;
    bool inOld = false, inNew = false;
    std::string oldKey, newKey;
  };
  std::vector<Change> changes;
  bool needNext = false;  // a representative leaves its key
  KeyWriter& w = *bag.writer;
  for (auto& o : bag.orders) {
    if (!o.maintainable()) raiseMaintenance(bag, o, "order cannot be maintained");
    Change c{&o, false, false, {}, {}};
    c.inOld = before && o.keyOf(*before, &c.oldKey);
    c.inNew = o.keyOf(after, &c.newKey);
    // Nothing to do when the record is in the order neither before nor after, or in it both times
    // under the same key.
    if (c.inOld == c.inNew && (!c.inOld || c.oldKey == c.newKey)) continue;
    if (o.tag.unique && c.inOld && (!c.inNew || c.oldKey != c.newKey) &&
        w.firstWith(bag, o.tag, c.oldKey) == recno)
      needNext = true;
    changes.push_back(std::move(c));
  }
  Registry& r = registry();
  std::uint64_t generation = r.tableWrites[table.path()];
  Registry::BagCandidates& bc = r.candidates[bag.path];
  // This write is already counted, hence the + 1: sets current at 7 are good when the count is now
  // 8. At 9, another write went by without them and they are stale.
  bool current = bc.built && bc.generation + 1 == generation;
  if (!current) {
    bc.built = false;
    bc.byTag.clear();
  }
  if (needNext && !current) {
    buildCandidates(bag, table, after, bc);  // sees the record as written
    current = true;
  }
  for (auto& c : changes) {
    const cdx::TagInfo& tag = c.order->tag;
    auto fail = [&](cdx::Status st) {
      if (st != cdx::Status::kOk) raiseMaintenance(bag, *c.order, "index cannot be updated");
    };
    if (!tag.unique) {
      // An old entry that is already absent (kInvalid) is tolerated here; only kCorrupt stops the
      // update.
      if (c.inOld && w.removeKey(bag, tag, c.oldKey, recno) == cdx::Status::kCorrupt)
        fail(cdx::Status::kCorrupt);
      if (c.inNew) fail(w.insertKey(bag, tag, c.newKey, recno));
      continue;
    }
    // Null only when no representative leaves its key, so the search for a successor below never
    // lacks its sets.
    auto* sets = current ? &bc.byTag[tag.name] : nullptr;
    // After a fresh build the sets already show the new state, and this erase and insert change
    // nothing.
    if (sets && c.inOld) (*sets)[c.oldKey].erase(recno);
    if (sets && c.inNew) (*sets)[c.newKey].insert(recno);
    // With records 3, 7 and 9 under one key, the entry is 3; when 3 leaves, it is removed and 7 is
    // entered in its place.
    if (c.inOld && w.firstWith(bag, tag, c.oldKey) == recno) {
      w.removeKey(bag, tag, c.oldKey, recno);
      std::uint32_t next = 0;
      if (sets) {
        auto& set = (*sets)[c.oldKey];
        next = nextCandidate(set, *c.order, table, after, c.oldKey);
        if (set.empty()) sets->erase(c.oldKey);
      }
      if (next) fail(w.insertKey(bag, tag, c.oldKey, next));
    }
    if (c.inNew) {
      std::uint32_t rep = w.firstWith(bag, tag, c.newKey);
      // If the entry is 7, record 5 replaces it, while record 9 leaves it alone and is at most
      // noted as a candidate.
      if (rep == 0 || recno < rep) {
        if (rep) w.removeKey(bag, tag, c.newKey, rep);
        fail(w.insertKey(bag, tag, c.newKey, recno));
      }
    }
  }
  // Not reached when an update raised, so the count then lags and the next write treats the sets
  // as stale.
  if (current) bc.generation = generation;
}

}  // namespace table

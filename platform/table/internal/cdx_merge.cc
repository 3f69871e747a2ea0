// Many entries into one tag at once: the tag written anew from its leaves and the entries.

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "internal/cdx_update.h"
#include "internal/fd_io.h"

namespace table::cdx {
namespace {

// Below this many entries a run per leaf costs little, and the tag's interior pages are not read.
constexpr std::size_t kFewest = 256;
// What a run costs against reading and writing one leaf of a merge (measured on the log's orders).
constexpr std::size_t kRunCost = 6;

using Entry = TreeUpdate::Entry;

// What the new leaves of a tag being built hold, about: its old leaves and an eighth more, and
// what the entries drawn from runs take.
std::size_t buildEstimate(const TreeUpdate::Merge& merge) {
  const std::size_t leaves = merge.leafOffsets.size();
  return (leaves + leaves / 8 + 1) * kPageSize + merge.spilledBytes;
}

// The first eight bytes of `key` from `at` on as a big-endian word (zeros past its end): words
// compare as the bytes do.
std::uint64_t headWord(std::string_view key, std::size_t at) {
  std::uint64_t w = 0;
  if (at + 8 <= key.size()) {
    std::memcpy(&w, key.data() + at, 8);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
  }
  for (std::size_t i = at; i < at + 8; ++i)
    w = w << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return w;
}

// The entries of a vector, in its order.
class VectorSource : public TreeUpdate::Source {
 public:
  explicit VectorSource(const std::vector<Entry>& entries) : entries_(entries) {}
  bool next(std::string_view* key, std::uint32_t* recno) override {
    if (next_ >= entries_.size()) return false;
    *key = entries_[next_].key;
    *recno = entries_[next_++].recno;
    return true;
  }

 private:
  const std::vector<Entry>& entries_;
  std::size_t next_ = 0;
};

// The entries of sorted runs, merged as they are read.
class RunSource : public TreeUpdate::Source {
 public:
  RunSource(const RunFile* file, const std::vector<KeyRun>& runs, KeyMerge::Memory memory,
            std::size_t keyLength)
      : merge_(file, runs, memory, keyLength) {}
  bool next(std::string_view* key, std::uint32_t* recno) override {
    return merge_.next(key, recno);
  }
  bool ok() const override { return merge_.ok(); }

 private:
  KeyMerge merge_;
};

}  // namespace

// The first 24 key bytes ride along as three words with the record number, so that most
// comparisons, those of equal keys included, read no key at all.
void sortEntries(std::vector<Entry>& entries) {
  constexpr std::size_t kHead = 24;
  struct Head {
    std::uint64_t words[3];
    std::uint32_t recno, index;
  };
  std::vector<Head> heads(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view key = entries[i].key;
    heads[i] = {{headWord(key, 0), headWord(key, 8), headWord(key, 16)},
                entries[i].recno,
                static_cast<std::uint32_t>(i)};
  }
  std::sort(heads.begin(), heads.end(), [&](const Head& a, const Head& b) {
    for (int w = 0; w < 3; ++w)
      if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    const std::string_view x = entries[a.index].key, y = entries[b.index].key;
    if (x.size() != y.size() || x.size() > kHead) {
      // The heads are equal: what follows them decides (the whole keys where they are short).
      const bool past = x.size() >= kHead && y.size() >= kHead;
      const int c = past ? x.substr(kHead).compare(y.substr(kHead)) : x.compare(y);
      if (c != 0) return c < 0;
    }
    return a.recno < b.recno;
  });
  // Written back in place: the entries' memory stays with the thread that made them, which
  // makes the placed pages when they go.
  const std::vector<Entry> unsorted = entries;
  for (std::size_t i = 0; i < heads.size(); ++i) entries[i] = unsorted[heads[i].index];
}

// The pages of each level from the root down, left to right, and the greatest entry of every
// leaf (the separators of the lowest interior level; none for a tree that is one leaf).
struct TreeUpdate::Levels {
  std::vector<std::vector<std::uint32_t>> pages;
  std::string lastKeys;  // keyLength bytes each
  std::vector<std::uint32_t> lastRecnos;
  std::string_view lastKey(std::size_t leaf, std::size_t keyLength) const {
    return std::string_view(lastKeys).substr(leaf * keyLength, keyLength);
  }
};

Status TreeUpdate::readLevels(Levels* out) {
  std::uint32_t root = 0;
  Status st = file_->rootOf(tag_, &root);
  if (st != Status::kOk) return st;
  size_ = file_->size();
  std::vector<bool> seen(size_ / kPageSize + 1);  // by page number: a page met twice is a loop
  std::vector<std::uint32_t> level = {root};
  for (int depth = 0;; ++depth) {
    if (depth > kMaxTreeDepth) return Status::kCorrupt;
    for (const std::uint32_t offset : level) {
      if (!validNodeOffset(offset, size_) || seen[offset / kPageSize]) return Status::kCorrupt;
      seen[offset / kPageSize] = true;
    }
    // A level whose first page is a leaf is the leaves' (loadMerge checks the others).
    const unsigned char* first = read(level.front(), &st);
    if (!first) return st;
    if (isLeafPage(first)) {
      held_.clear();
      out->pages.push_back(std::move(level));
      return Status::kOk;
    }
    std::vector<std::uint32_t> below;
    std::string lastKeys;
    std::vector<std::uint32_t> lastRecnos;
    for (const std::uint32_t offset : level) {
      const unsigned char* page = read(offset, &st);
      if (!page) return st;
      if (isLeafPage(page)) return Status::kCorrupt;
      InteriorNode node;
      if ((st = decodeInterior(page, keyLength_, &node)) != Status::kOk) return st;
      for (std::size_t i = 0; i < node.count; ++i) {
        below.push_back(node.child(i));
        lastKeys.append(node.key(i));
        lastRecnos.push_back(node.recno(i));
      }
    }
    // Pages read for the walk are held by this object only while it lasts.
    held_.clear();
    out->pages.push_back(std::move(level));
    out->lastKeys = std::move(lastKeys);
    out->lastRecnos = std::move(lastRecnos);
    level = std::move(below);
  }
}

Status TreeUpdate::leafOffsets(std::vector<std::uint32_t>* out) {
  Levels levels;
  Status st = readLevels(&levels);
  if (st == Status::kOk) *out = std::move(levels.pages.back());
  return st;
}

Status TreeUpdate::planMerge(const std::vector<Entry>& entries, std::size_t spilled, Merge* merge,
                             bool* merged) {
  *merged = false;
  if (spilled == 0 && entries.size() < kFewest) return Status::kOk;
  Levels levels;
  Status st = readLevels(&levels);
  if (st != Status::kOk) return st;
  // Worth it when the entries fall into a good part of the leaves (counted along both lists).
  const std::size_t leaves = levels.pages.back().size();
  std::size_t touched = 0, leaf = 0;
  bool counted = false;
  for (const Entry& e : entries) {
    while (leaf + 1 < leaves && compareEntry(e.key, e.recno, levels.lastKey(leaf, keyLength_),
                                             levels.lastRecnos[leaf]) > 0) {
      ++leaf;
      counted = false;
    }
    if (!counted) ++touched;
    counted = true;
  }
  if (spilled == 0 && touched * kRunCost <= leaves) return Status::kOk;
  merge->spilledBytes = spilled * (keyLength_ + 4);
  merge->leafOffsets = levels.pages.back();
  // Pages: the tag's own first, in file order, then free or new ones; those left over are freed.
  for (const auto& level : levels.pages)
    merge->pool.insert(merge->pool.end(), level.begin(), level.end());
  std::sort(merge->pool.begin(), merge->pool.end());
  *merged = true;
  return Status::kOk;
}

Status TreeUpdate::loadMerge(Merge* merge) {
  bool direct = false;
  Status st = file_->takePages(merge->leafOffsets, &merge->leaves, &direct);
  if (st != Status::kOk) return st;
  merge->fd = direct ? file_->descriptor() : -1;
  return Status::kOk;
}

Status TreeUpdate::buildMerge(Source& entries, Merge* merge) const {
  // The old leaves merged with the entries, filled page by page.
  LeafEncoder enc(keyLength_, trail_);
  // Room for what buildEstimate counts on, mapped at once (only what is written takes memory).
  merge->images.reserve(buildEstimate(*merge));
  auto flush = [&] {
    const std::size_t at = merge->images.size();
    merge->images.resize(at + kPageSize);
    enc.encode(kNodeLeaf, kNoPage, kNoPage, merge->images.data() + at);
    merge->lastKeys.append(enc.lastKey());
    merge->lastRecnos.push_back(enc.lastRecno());
    enc.clear();
  };
  // The last entry emitted: a queued one (kept in queuedKey: the source may reuse its bytes), or
  // one of the leaf decoded last (kept in lastKey when the next leaf is decoded over it).
  std::string lastKey, queuedKey;
  std::string_view last;
  std::uint32_t lastRecno = 0;
  bool any = false, lastQueued = false;
  auto emit = [&](std::string_view key, std::uint32_t recno, bool queued) {
    // The old leaves' entries follow each other as the tree held them: only where a queued
    // entry meets another one can it be there already.
    if (any && (queued || lastQueued)) {
      if (compareEntry(last, lastRecno, key, recno) == 0) return;  // there already
      // A unique tag keeps the lowest record number of a key that a queued entry brings; what
      // the tag held before is kept as it was.
      if (tag_.unique && comparePrefix(last, key) == 0) return;
    }
    if (!enc.add(key, recno)) {
      flush();
      enc.add(key, recno);  // one entry always fits an empty leaf
    }
    last = queued ? std::string_view(queuedKey.assign(key)) : key;
    lastRecno = recno;
    lastQueued = queued;
    any = true;
  };
  std::string_view nextKey;
  std::uint32_t nextRecno = 0;
  bool more = entries.next(&nextKey, &nextRecno);
  LeafNode leaf;
  // The leaves not held are read here, neighbours in the file in one read.
  constexpr std::size_t kMostRead = 256;
  std::vector<char> block;
  std::size_t readFrom = 0, readTo = 0;  // the leaves `block` holds
  for (std::size_t l = 0; l < merge->leaves.size(); ++l) {
    if (any && !lastQueued && last.data() != lastKey.data()) last = lastKey.assign(last);
    const char* bytes = nullptr;
    if (const Page& page = merge->leaves[l]) {
      bytes = page->data();
    } else {
      if (l >= readTo) {
        const std::uint32_t at = merge->leafOffsets[l];
        readFrom = readTo = l;
        while (readTo < merge->leaves.size() && readTo - readFrom < kMostRead &&
               !merge->leaves[readTo] &&
               merge->leafOffsets[readTo] == at + (readTo - readFrom) * kPageSize)
          ++readTo;
        block.resize((readTo - readFrom) * kPageSize);
        if (merge->fd < 0 || !preadAll(merge->fd, block.data(), block.size(), at))
          return Status::kIoError;
      }
      bytes = block.data() + (l - readFrom) * kPageSize;
    }
    const auto* page = reinterpret_cast<const unsigned char*>(bytes);
    if (!isLeafPage(page)) return Status::kCorrupt;
    if (Status st = decodeLeaf(page, keyLength_, trail_, &leaf); st != Status::kOk) return st;
    // Taken out of the cache (loadMerge): it goes while the new leaves grow.
    merge->leaves[l].reset();
    for (std::size_t i = 0; i < leaf.size(); ++i) {
      const std::string_view key = leaf.key(i);
      const std::uint32_t recno = leaf.recnos[i];
      for (; more && compareEntry(nextKey, nextRecno, key, recno) < 0;
           more = entries.next(&nextKey, &nextRecno))
        emit(nextKey, nextRecno, true);
      emit(key, recno, false);
    }
  }
  for (; more; more = entries.next(&nextKey, &nextRecno)) emit(nextKey, nextRecno, true);
  if (!entries.ok()) return Status::kIoError;
  if (!enc.empty() || merge->images.empty()) flush();
  merge->leaves.clear();
  return Status::kOk;
}

Status TreeUpdate::placeMerge(Merge* merge) {
  size_ = file_->size();  // other tags may have grown the file since the plan
  std::size_t used = 0;
  const std::vector<std::uint32_t>& pool = merge->pool;
  auto take = [&](std::uint32_t* offset) -> Status {
    if (used < pool.size()) {
      *offset = pool[used++];
      return Status::kOk;
    }
    return allocate(offset);
  };
  Status st = Status::kOk;
  const std::size_t count = merge->images.size() / kPageSize;
  std::vector<std::uint32_t> offsets(count);
  for (std::uint32_t& offset : offsets) {
    if ((st = take(&offset)) != Status::kOk) return st;
    pending_.erase(offset);  // a page taken new: its leaf goes there whole
  }
  // The leaves go to the file from their images, linked here.
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char* page = merge->images.data() + i * kPageSize;
    put32(page + kNodeLeftOffset, i == 0 ? kNoPage : offsets[i - 1]);
    put32(page + kNodeRightOffset, i + 1 == count ? kNoPage : offsets[i + 1]);
    if (count == 1) put16(page + kNodeAttrOffset, kNodeLeaf | kNodeRoot);
  }
  const std::vector<std::uint32_t> leafOffsets = offsets;
  std::string lastKeys = std::move(merge->lastKeys);
  std::vector<std::uint32_t> lastRecnos = std::move(merge->lastRecnos);
  auto lastKey = [&](std::size_t i) {
    return std::string_view(lastKeys).substr(i * keyLength_, keyLength_);
  };

  // The interior levels over them, entries spread evenly over as few pages as hold them.
  const std::size_t capacity = InteriorEncoder(keyLength_).capacity();
  while (offsets.size() > 1) {
    const std::size_t n = offsets.size();
    const std::size_t pages = (n + capacity - 1) / capacity;
    const std::size_t per = (n + pages - 1) / pages;
    std::vector<std::uint32_t> up;
    std::string upKeys;
    std::vector<std::uint32_t> upRecnos;
    for (std::size_t from = 0; from < n; from += per) {
      std::uint32_t offset = 0;
      if ((st = take(&offset)) != Status::kOk) return st;
      up.push_back(offset);
    }
    for (std::size_t p = 0; p < up.size(); ++p) {
      const std::size_t from = p * per, to = std::min(n, from + per);
      InteriorEncoder node(keyLength_);
      for (std::size_t i = from; i < to; ++i) node.add(lastKey(i), lastRecnos[i], offsets[i]);
      node.encode(up.size() == 1 ? kNodeRoot : 0, p == 0 ? kNoPage : up[p - 1],
                  p + 1 == up.size() ? kNoPage : up[p + 1], fresh(up[p]));
      upKeys.append(lastKey(to - 1));
      upRecnos.push_back(lastRecnos[to - 1]);
    }
    offsets = std::move(up);
    lastKeys = std::move(upKeys);
    lastRecnos = std::move(upRecnos);
  }
  for (; used < pool.size(); ++used)
    if ((st = release(pool[used])) != Status::kOk) return st;
  if ((st = setRoot(offsets.front())) != Status::kOk) return st;
  file_->applyChange(std::move(pending_), size_, leafOffsets, &merge->images);
  return Status::kOk;
}

namespace {

// The cores this process may run on: more threads would only take turns on them, each holding
// its tag's new leaves meanwhile.
std::size_t usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return static_cast<std::size_t>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

// The merges of tags 0 .. n-1: each tag's entries sorted and its build run on up to one thread
// per core; its plan made, its leaves loaded and its new leaves placed by the calling thread, in
// tag order. The calling thread plans a tag as soon as its entries are sorted, while the threads
// sort the next ones and build those loaded; it loads a tag while the estimates of those loaded
// and not placed stay within the budget (or when none is), and places each as soon as it is
// built, which lets the next ones load. Rethrows the first exception, once every build has ended.
class TagBuilds {
 public:
  TagBuilds(std::size_t n, std::size_t budget)
      : budget_(budget), estimate_(n, 0), sorted_(n, 0), loaded_(n, 0), built_(n, 0) {}

  // plan(k) returns what the new leaves of tag k hold, about (0: it builds nothing);
  // load(k), for such a tag only, false when it builds nothing after all; build(k) and place(k)
  // run for a tag loaded.
  template <typename Sort, typename Plan, typename Load, typename Build, typename Place>
  void run(Sort sort, Plan plan, Load load, Build build, Place place) {
    const std::size_t n = built_.size();
    // Runs what(k) unless an earlier step failed (false then, or when it threw).
    auto step = [&](auto&& what, std::size_t k) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (failed_) return false;
      }
      try {
        what(k);
        return true;
      } catch (...) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failed_) failed_ = std::current_exception();
        return false;
      }
    };
    auto mark = [&](std::vector<char>& done, std::size_t k) {
      std::lock_guard<std::mutex> lock(mutex_);
      done[k] = 1;
      changed_.notify_all();
    };
    auto planned = [&](std::size_t k) {
      if (!step([&](std::size_t t) { estimate_[t] = plan(t); }, k)) estimate_[k] = 0;
    };
    auto loaded = [&](std::size_t k) {
      bool ok = false;
      if (estimate_[k] != 0 && (!step([&](std::size_t t) { ok = load(t); }, k) || !ok))
        estimate_[k] = 0;
    };
    std::vector<std::thread> workers;
    try {
      for (std::size_t t = 0; t < std::min(n, usableCores()); ++t)
        workers.emplace_back([&] {
          for (std::size_t k; (k = nextSort_++) < n; mark(sorted_, k)) step(sort, k);
          for (std::size_t k; (k = nextBuild_++) < n; mark(built_, k)) {
            {
              std::unique_lock<std::mutex> lock(mutex_);
              changed_.wait(lock, [&] { return loaded_[k] != 0; });
            }
            if (estimate_[k] != 0) step(build, k);
          }
        });
    } catch (const std::system_error&) {
      // No more threads to be had: those running do the work.
    }
    if (workers.empty()) {
      // Alone: every tag sorted and planned, then each loaded, built and placed in turn.
      for (std::size_t k = 0; k < n; ++k) sort(k);
      for (std::size_t k = 0; k < n; ++k) estimate_[k] = plan(k);
      for (std::size_t k = 0; k < n; ++k) {
        if (estimate_[k] == 0 || !load(k)) continue;
        build(k);
        place(k);
      }
      return;
    }
    // Placing first (it lets memory go), then loading (it lets a build begin), then planning.
    std::size_t plans = 0, loads = 0, places = 0, held = 0;
    std::vector<std::size_t> charged(n, 0);
    while (places < n) {
      std::unique_lock<std::mutex> lock(mutex_);
      if (places < loads && built_[places]) {
        lock.unlock();
        if (estimate_[places] != 0) step(place, places);
        held -= charged[places++];
      } else if (loads < plans && (held == 0 || held + estimate_[loads] <= budget_)) {
        lock.unlock();
        held += charged[loads] = estimate_[loads];
        loaded(loads);
        mark(loaded_, loads++);
      } else if (plans < n && sorted_[plans]) {
        lock.unlock();
        planned(plans++);
      } else {
        changed_.wait(lock);
      }
    }
    for (auto& w : workers) w.join();
    if (failed_) std::rethrow_exception(failed_);
  }

 private:
  const std::size_t budget_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<std::size_t> nextSort_ = 0;   // the first tag whose sort has not begun
  std::atomic<std::size_t> nextBuild_ = 0;  // the first build not begun
  // Each tag's estimate, written by the calling thread before the tag is marked loaded.
  std::vector<std::size_t> estimate_;
  // Guarded by mutex_:
  std::vector<char> sorted_, loaded_, built_;
  std::exception_ptr failed_;
};

std::size_t spilledCount(const TagEntries& tag) {
  std::size_t count = 0;
  for (const KeyRun& run : tag.runs) count += run.count;
  return count;
}

// A tag's new leaves from its old ones, its sorted entries and its runs.
Status buildTag(const TreeUpdate& update, const TagEntries& tag, TreeUpdate::Merge* merge) {
  if (tag.runs.empty()) {
    VectorSource queued(tag.entries);
    return update.buildMerge(queued, merge);
  }
  // The entries laid out as the runs' merge reads those in memory.
  const std::size_t length = tag.tag->keyLength;
  std::string keys;
  std::vector<std::uint32_t> recnos;
  keys.reserve(tag.entries.size() * length);
  recnos.reserve(tag.entries.size());
  for (const Entry& e : tag.entries) {
    keys.append(e.key);
    recnos.push_back(e.recno);
  }
  RunSource spilled(tag.runFile, tag.runs, {keys.data(), recnos.data(), recnos.size()}, length);
  return update.buildMerge(spilled, merge);
}

}  // namespace

void mergeTags(CdxFile* file, std::vector<TagEntries>& tags, std::size_t budget) {
  // Reading the trees and writing the new ones change the file: one tag at a time, on this
  // thread. The new leaves are built on other threads, one tag each, reading only their own
  // leaves and entries, never the file; they are placed here, in tag order (each gets the pages
  // it would get placed after all builds), as soon as they are built: this thread's pages take
  // the memory of the old ones they replace. A tag's leaves are read only when its build can
  // begin, while what is held stays within a budget whatever the number of cores, so that few
  // tags' leaves, old or new, are held at once.
  std::vector<std::unique_ptr<TreeUpdate>> updates(tags.size());
  std::vector<TreeUpdate::Merge> merges(tags.size());
  TagBuilds builds(tags.size(), budget);
  builds.run([&](std::size_t i) { sortEntries(tags[i].entries); },
             [&](std::size_t i) -> std::size_t {
               updates[i] = std::make_unique<TreeUpdate>(file, *tags[i].tag, tags[i].type);
               tags[i].status = updates[i]->planMerge(tags[i].entries, spilledCount(tags[i]),
                                                      &merges[i], &tags[i].merged);
               if (tags[i].status != Status::kOk || !tags[i].merged) return 0;
               // The old leaves add nothing: those cached go as the new grow, the others are read a
               // block at a time.
               return buildEstimate(merges[i]);
             },
             [&](std::size_t i) {
               tags[i].status = updates[i]->loadMerge(&merges[i]);
               if (tags[i].status == Status::kOk) return true;
               tags[i].merged = false;
               merges[i] = {};
               return false;
             },
             [&](std::size_t i) { tags[i].status = buildTag(*updates[i], tags[i], &merges[i]); },
             [&](std::size_t j) {
               if (tags[j].status == Status::kOk)
                 tags[j].status = updates[j]->placeMerge(&merges[j]);
               if (tags[j].status != Status::kOk) tags[j].merged = false;
               merges[j] = {};
               // A tag written anew needs its entries no more: their memory goes to the next ones.
               if (tags[j].merged) {
                 std::vector<Entry>().swap(tags[j].entries);
                 std::string().swap(tags[j].keys);
               }
             });
}

}  // namespace table::cdx

// Many entries into one tag at once: the tag written anew from its leaves and the entries.

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "internal/cdx_update.h"

namespace table::cdx {
namespace {

// Below this many entries a run per leaf costs little, and the tag's interior pages are not read.
constexpr std::size_t kFewest = 256;
// What a run costs against reading and writing one leaf of a merge (measured on the log's orders).
constexpr std::size_t kRunCost = 6;

using Entry = TreeUpdate::Entry;

}  // namespace

// The pages of each level from the root down, left to right, and the greatest entry of every
// leaf (the separators of the lowest interior level; none for a tree that is one leaf).
struct TreeUpdate::Levels {
  std::vector<std::vector<std::uint32_t>> pages;
  std::vector<std::string> lastKeys;
  std::vector<std::uint32_t> lastRecnos;
};

Status TreeUpdate::readLevels(Levels* out) {
  std::uint32_t root = 0;
  Status st = file_->rootOf(tag_, &root);
  if (st != Status::kOk) return st;
  size_ = file_->size();
  std::unordered_set<std::uint32_t> seen;
  std::vector<std::uint32_t> level = {root};
  for (int depth = 0;; ++depth) {
    if (depth > kMaxTreeDepth) return Status::kCorrupt;
    std::vector<std::uint32_t> below;
    std::vector<std::string> lastKeys;
    std::vector<std::uint32_t> lastRecnos;
    bool leaves = false;
    for (std::size_t k = 0; k < level.size(); ++k) {
      const std::uint32_t offset = level[k];
      if (!validNodeOffset(offset, size_) || !seen.insert(offset).second) return Status::kCorrupt;
      const unsigned char* page = read(offset, &st);
      if (!page) return st;
      const bool leaf = isLeafPage(page);
      if (k == 0) leaves = leaf;
      if (leaf != leaves) return Status::kCorrupt;
      if (leaf) continue;
      InteriorNode node;
      if ((st = decodeInterior(page, keyLength_, &node)) != Status::kOk) return st;
      for (std::size_t i = 0; i < node.count; ++i) {
        below.push_back(node.child(i));
        lastKeys.emplace_back(node.key(i));
        lastRecnos.push_back(node.recno(i));
      }
    }
    // Pages read for the walk are held by this object; leaves are read again one by one.
    held_.clear();
    out->pages.push_back(std::move(level));
    if (leaves) return Status::kOk;
    out->lastKeys = std::move(lastKeys);
    out->lastRecnos = std::move(lastRecnos);
    level = std::move(below);
  }
}

Status TreeUpdate::mergeAll(const std::vector<Entry>& entries, bool* merged) {
  *merged = false;
  if (entries.size() < kFewest) return Status::kOk;
  Levels levels;
  Status st = readLevels(&levels);
  if (st != Status::kOk) return st;
  {
    // Worth it when the entries fall into a good part of the leaves (counted along both lists).
    const std::size_t leaves = levels.pages.back().size();
    std::size_t touched = 0, leaf = 0;
    bool counted = false;
    for (const Entry& e : entries) {
      while (leaf + 1 < leaves &&
             compareEntry(e.key, e.recno, levels.lastKeys[leaf], levels.lastRecnos[leaf]) > 0) {
        ++leaf;
        counted = false;
      }
      if (!counted) ++touched;
      counted = true;
    }
    if (touched * kRunCost <= leaves) return Status::kOk;
  }

  // Pages: the tag's own first, in file order, then free or new ones; those left over are freed.
  // The old leaves are read from the file's cache, never from the pages written here.
  std::vector<std::uint32_t> pool;
  for (const auto& level : levels.pages) pool.insert(pool.end(), level.begin(), level.end());
  std::sort(pool.begin(), pool.end());
  std::size_t used = 0;
  auto take = [&](std::uint32_t* offset) -> Status {
    if (used < pool.size()) {
      *offset = pool[used++];
      return Status::kOk;
    }
    return allocate(offset);
  };

  // The leaves, merged with the entries, filled page by page and chained as they go.
  std::vector<std::uint32_t> offsets;
  std::vector<std::string> lastKeys;
  std::vector<std::uint32_t> lastRecnos;
  unsigned char* previous = nullptr;
  LeafEncoder enc(keyLength_, trail_);
  auto flush = [&]() -> Status {
    std::uint32_t offset = 0;
    if (Status taken = take(&offset); taken != Status::kOk) return taken;
    unsigned char* page = fresh(offset);
    enc.encode(kNodeLeaf, offsets.empty() ? kNoPage : offsets.back(), kNoPage, page);
    if (previous) put32(previous + kNodeRightOffset, offset);
    previous = page;
    offsets.push_back(offset);
    lastKeys.emplace_back(enc.lastKey());
    lastRecnos.push_back(enc.lastRecno());
    enc.clear();
    return Status::kOk;
  };
  std::string lastKey;
  std::uint32_t lastRecno = 0;
  bool any = false, lastQueued = false;
  auto emit = [&](std::string_view key, std::uint32_t recno, bool queued) -> Status {
    if (any) {
      if (compareEntry(lastKey, lastRecno, key, recno) == 0) return Status::kOk;  // there already
      // A unique tag keeps the lowest record number of a key that a queued entry brings; what
      // the tag held before is kept as it was.
      if (tag_.unique && (queued || lastQueued) && comparePrefix(lastKey, key) == 0)
        return Status::kOk;
    }
    if (!enc.add(key, recno)) {
      if (Status flushed = flush(); flushed != Status::kOk) return flushed;
      enc.add(key, recno);  // one entry always fits an empty leaf
    }
    lastKey.assign(key);
    lastRecno = recno;
    lastQueued = queued;
    any = true;
    return Status::kOk;
  };
  std::size_t next = 0;
  LeafNode leaf;
  for (std::uint32_t offset : levels.pages.back()) {
    auto page = file_->page(offset, &st);
    if (!page) return st;
    if ((st = decodeLeaf(reinterpret_cast<const unsigned char*>(page->data()), keyLength_, trail_,
                         &leaf)) != Status::kOk)
      return st;
    for (std::size_t i = 0; i < leaf.size(); ++i) {
      const std::string_view key = leaf.key(i);
      const std::uint32_t recno = leaf.recnos[i];
      for (; next < entries.size() &&
             compareEntry(entries[next].key, entries[next].recno, key, recno) < 0;
           ++next)
        if ((st = emit(entries[next].key, entries[next].recno, true)) != Status::kOk) return st;
      if ((st = emit(key, recno, false)) != Status::kOk) return st;
    }
  }
  for (; next < entries.size(); ++next)
    if ((st = emit(entries[next].key, entries[next].recno, true)) != Status::kOk) return st;
  if ((!enc.empty() || offsets.empty()) && (st = flush()) != Status::kOk) return st;
  if (offsets.size() == 1) put16(previous + kNodeAttrOffset, kNodeLeaf | kNodeRoot);

  // The interior levels over them, entries spread evenly over as few pages as hold them.
  const std::size_t capacity = InteriorEncoder(keyLength_).capacity();
  while (offsets.size() > 1) {
    const std::size_t n = offsets.size();
    const std::size_t count = (n + capacity - 1) / capacity;
    const std::size_t per = (n + count - 1) / count;
    std::vector<std::uint32_t> up;
    std::vector<std::string> upKeys;
    std::vector<std::uint32_t> upRecnos;
    for (std::size_t from = 0; from < n; from += per) {
      std::uint32_t offset = 0;
      if ((st = take(&offset)) != Status::kOk) return st;
      up.push_back(offset);
    }
    for (std::size_t p = 0; p < up.size(); ++p) {
      const std::size_t from = p * per, to = std::min(n, from + per);
      InteriorEncoder node(keyLength_);
      for (std::size_t i = from; i < to; ++i) node.add(lastKeys[i], lastRecnos[i], offsets[i]);
      node.encode(up.size() == 1 ? kNodeRoot : 0, p == 0 ? kNoPage : up[p - 1],
                  p + 1 == up.size() ? kNoPage : up[p + 1], fresh(up[p]));
      upKeys.push_back(std::move(lastKeys[to - 1]));
      upRecnos.push_back(lastRecnos[to - 1]);
    }
    offsets = std::move(up);
    lastKeys = std::move(upKeys);
    lastRecnos = std::move(upRecnos);
  }
  for (; used < pool.size(); ++used)
    if ((st = release(pool[used])) != Status::kOk) return st;
  if ((st = setRoot(offsets.front())) != Status::kOk) return st;
  file_->applyChange(std::move(pending_), size_);
  *merged = true;
  return Status::kOk;
}

}  // namespace table::cdx

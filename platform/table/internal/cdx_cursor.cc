#include "internal/cdx_cursor.h"

#include <algorithm>
#include <cstring>

namespace table::cdx {
namespace {

// Deeper than any real tree (a 240-byte key still fans out by two); stops child-pointer loops.
constexpr int kMaxDepth = 48;

std::uint32_t recnoAt(const InteriorNode& node, std::size_t i) {
  return node.recno(i);
}
std::uint32_t recnoAt(const LeafNode& node, std::size_t i) {
  return node.recnos[i];
}

// The first of n ascending entries of `node` that is not before the target.
template <class Node, class Before>
std::size_t bound(const Node& node, std::size_t n, Before before) {
  std::size_t lo = 0, hi = n;
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (before(node.key(mid), recnoAt(node, mid)))
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// A walk reads a page of each level, a search touching several of its cache lines, and only
// the page before tells where the next one lies: asking for all of the page's lines at once lets
// their loads from memory overlap instead of following one another. The marks of what the page
// was checked as lie past its bytes and are read first on a leaf.
void prefetchPage(const PageBytes& page) {
#if defined(__GNUC__)
  const char* bytes = page.data();
  for (std::size_t at = 0; at < kPageSize; at += 64) __builtin_prefetch(bytes + at);
  __builtin_prefetch(bytes + kPageSize - 1);
  __builtin_prefetch(&page.leafChecked);
#else
  (void)page;
#endif
}

}  // namespace

CdxCursor::CdxCursor(CdxFile* file, const TagInfo& tag, KeyType type)
    : file_(file),
      tag_(tag),
      type_(type),
      trail_(trailByte(type)),
      leaf_(std::make_shared<const LeafNode>()) {}

bool CdxCursor::fail(Status status) {
  status_ = status;
  valid_ = false;
  lazy_ = false;
  return false;
}

bool CdxCursor::loadLeaf(std::uint32_t offset, const Page* page) {
  // Seeks of neighbouring keys land in the same leaf: decoding it again is most of their cost.
  if (offset == leafOffset_ && leafChanges_ == file_->changeCount()) return true;
  leafChanges_ = ~std::uint64_t{0};  // leaf_ is not whole until the decode succeeds
  Status st = Status::kOk;
  Page read;
  if (!page) {
    read = file_->page(offset, &st);
    if (!read) return fail(st);
    page = &read;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>((*page)->data());
  if (!isLeafPage(bytes)) return fail(Status::kCorrupt);
  st = file_->leafOf(offset, *page, tag_.keyLength, trail_, &leaf_);
  if (st != Status::kOk) return fail(st);
  leafOffset_ = offset;
  leafChanges_ = file_->changeCount();
  lazy_ = false;
  return true;
}

bool CdxCursor::materialize() {
  if (!lazy_) return true;
  lazy_ = false;
  const std::size_t index = index_;
  if (lazyChanges_ == file_->changeCount() && loadLeaf(leafOffset_) && index < leaf_->size() &&
      leaf_->recnos[index] == lazyRecno_ && leaf_->key(index) == lazyKey_) {
    index_ = index;
    return true;
  }
  if (status_ != Status::kOk) return false;
  // Steps look at the file's changes first, so this is not met; were it, the entry is sought.
  const std::string key = lazyKey_;
  return findEntry(key, lazyRecno_) && this->key() == key && recno() == lazyRecno_;
}

// Walks from the root to a leaf, taking the child `pick` chooses in each interior node, and
// loads that leaf (with `at`, hands its page back instead).
template <class Pick>
bool CdxCursor::findLeaf(Pick pick, LeafPage* at) {
  if (stale()) {
    Status st = file_->rootOf(tag_, &tag_.root);
    if (st != Status::kOk) return fail(st);
    changes_ = file_->changeCount();
  }
  std::uint32_t offset = tag_.root;
  Page read;  // a page that was not cached, held while used
  for (int depth = 0;; ++depth) {
    if (depth > kMaxDepth) return fail(Status::kCorrupt);
    // A node of the lowest interior level lies in its aligned block pair with its leaves (a
    // build writes them so): their look-ups are readied together with its own.
    if (depth + 1 == leafDepth_) {
      constexpr std::uint32_t kPair = 2 * kBlockPages * kPageSize;
      file_->prefetchCached(offset / kPair * kPair, 2 * kBlockPages);
    }
    // A cached page is used where it lies: no hold is taken, and none is needed until the next
    // call on the file.
    const Page* page = file_->cachedPage(offset);
    if (!page) {
      Status st = Status::kOk;
      using Reach = CdxFile::Reach;
      // The lowest interior level lies where the last walk found it (only how much a miss reads
      // depends on it).
      read = file_->page(offset, &st,
                         depth == 0                ? Reach::kRoot
                         : depth + 1 == leafDepth_ ? Reach::kLowest
                                                   : Reach::kBlock);
      if (!read) return fail(st);
      page = &read;
    }
    prefetchPage(**page);
    const auto* bytes = reinterpret_cast<const unsigned char*>((*page)->data());
    if (isLeafPage(bytes)) {
      leafDepth_ = depth;
      if (!at) return loadLeaf(offset, page);
      at->offset = offset;
      at->page = *page;
      return true;
    }
    InteriorNode node;
    Status st = file_->interiorOf(offset, *page, tag_.keyLength, &node);
    if (st != Status::kOk) return fail(st);
    offset = node.child(pick(node));
  }
}

// Walks from the root to the leaf that holds the first entry not `before` the target and
// positions on it, or past the end (valid_ false) when there is none.
template <class Before, class InPlace>
bool CdxCursor::descendTo(Before before, InPlace inPlace) {
  if (status_ != Status::kOk) return false;
  valid_ = false;
  lazy_ = false;
  siblingSteps_ = 0;
  // Look-ups of neighbouring keys (a prefix search shortening its prefix) end in the leaf the
  // last one ended in: when that leaf is still current and brackets the target, the walk from
  // the root would find it again.
  const LeafNode& held = *leaf_;
  if (leafChanges_ == file_->changeCount() && !stale() && held.size() > 0 &&
      (held.left == kNoPage || before(held.key(0), held.recnos[0])) &&
      !before(held.key(held.size() - 1), held.recnos[held.size() - 1])) {
    index_ = bound(held, held.size(), before);
    valid_ = true;
    return true;
  }
  LeafPage at;
  if (!findLeaf(
          [&](const InteriorNode& node) {
            // Past every separator: the last child still decides (separators may be stale).
            return std::min(bound(node, node.count, before), node.count - 1);
          },
          &at))
    return false;
  if (inPlace(at)) return true;
  if (!loadLeaf(at.offset, &at.page)) return false;
  std::size_t lo = bound(*leaf_, leaf_->size(), before);
  if (lo < leaf_->size()) {
    index_ = lo;
    valid_ = true;
    return true;
  }
  // Everything here is smaller: the answer starts the next non-empty leaf, if any.
  std::uint32_t right = leaf_->right;
  while (right != kNoPage) {
    if (++siblingSteps_ > file_->size() / kPageSize) return fail(Status::kCorrupt);
    if (!loadLeaf(right)) return false;
    if (leaf_->size()) {
      index_ = 0;
      valid_ = true;
      return true;
    }
    right = leaf_->right;
  }
  return false;
}

// First key >= value (> when strict), by prefix.
bool CdxCursor::descend(std::string_view value, bool strict) {
  auto before = [&](std::string_view key, std::uint32_t) {
    int c = comparePrefix(key, value);
    return strict ? c <= 0 : c < 0;
  };
  // A leaf whose decoding is not at hand is searched where it lies, once it has been decoded
  // (and so checked) before; the leaf in hand decoded is searched as it is.
  auto inPlace = [&](const LeafPage& at) {
    const std::size_t keyLength = tag_.keyLength;
    if (at.page->leafChecked.load(std::memory_order_relaxed) !=
            PageBytes::leafCheck(keyLength, trail_) ||
        (at.offset == leafOffset_ && leafChanges_ == file_->changeCount()) ||
        file_->leafDecoded(at.offset, at.page, keyLength, trail_))
      return false;
    std::size_t index = 0;
    std::uint32_t recno = 0;
    if (!leafLowerBound(reinterpret_cast<const unsigned char*>(at.page->data()), keyLength, trail_,
                        value, strict, &index, &lazyKey_, &recno))
      return false;
    lazy_ = true;
    lazyRecno_ = recno;
    lazyChanges_ = file_->changeCount();
    leafOffset_ = at.offset;
    leafChanges_ = ~std::uint64_t{0};
    index_ = index;
    valid_ = true;
    return true;
  };
  return descendTo(before, inPlace);
}

bool CdxCursor::findEntry(std::string_view key, std::uint32_t recno) {
  return descendTo(
      [&](std::string_view k, std::uint32_t r) {
        int c = k.compare(key);
        return c < 0 || (c == 0 && r < recno);
      },
      [](const LeafPage&) { return false; });
}

bool CdxCursor::lowerBound(std::string_view value, bool strict) {
  return descend(value, strict);
}

bool CdxCursor::first() {
  return descend({}, false);
}

bool CdxCursor::lastKey() {
  if (status_ != Status::kOk) return false;
  valid_ = false;
  siblingSteps_ = 0;
  if (!findLeaf([](const InteriorNode& node) { return node.count - 1; })) return false;
  while (leaf_->size() == 0) {
    if (leaf_->left == kNoPage) return false;
    if (++siblingSteps_ > file_->size() / kPageSize) return fail(Status::kCorrupt);
    if (!loadLeaf(leaf_->left)) return false;
  }
  index_ = leaf_->size() - 1;
  valid_ = true;
  return true;
}

bool CdxCursor::forward() {
  if (!valid_) return false;
  if (stale()) {
    std::string key(this->key());
    std::uint32_t recno = this->recno();
    if (!findEntry(key, recno)) {
      // Nothing at or after the old place: the last key stays current.
      if (status_ == Status::kOk) lastKey();
      return false;
    }
    if (this->key() != key || this->recno() != recno) return true;  // its successor
  }
  return stepForward();
}

bool CdxCursor::stepForward() {
  if (inPlaceCurrent()) {
    if (index_ + 1 < inPlace_.size()) {
      standInPlace(index_ + 1);
      return true;
    }
    return nextLeaf();
  }
  if (!materialize()) return false;
  if (index_ + 1 < leaf_->size()) {
    ++index_;
    return true;
  }
  return nextLeaf();
}

bool CdxCursor::inPlaceCurrent() const {
  return lazy_ && inPlacePage_ && inPlaceOffset_ == leafOffset_ &&
         inPlaceChanges_ == file_->changeCount() && index_ < inPlace_.size() &&
         inPlace_.recnos[index_] == lazyRecno_;
}

void CdxCursor::standInPlace(std::size_t index) {
  leafEntryKey(reinterpret_cast<const unsigned char*>(inPlacePage_->data()), inPlace_, index,
               tag_.keyLength, trail_, &lazyKey_);
  lazyRecno_ = inPlace_.recnos[index];
  lazyChanges_ = inPlaceChanges_;
  leafOffset_ = inPlaceOffset_;
  leafChanges_ = ~std::uint64_t{0};
  index_ = index;
  lazy_ = true;
  valid_ = true;
}

bool CdxCursor::nextLeaf() {
  const bool inPlace = inPlaceCurrent();
  std::string lastKey;
  std::uint32_t lastRecno = 0, right = kNoPage;
  std::size_t lastIndex = 0;
  if (inPlace) {
    lastIndex = inPlace_.size() - 1;
    leafEntryKey(reinterpret_cast<const unsigned char*>(inPlacePage_->data()), inPlace_, lastIndex,
                 tag_.keyLength, trail_, &lastKey);
    lastRecno = inPlace_.recnos[lastIndex];
    right = inPlace_.right;
  } else {
    lastIndex = leaf_->size() - 1;
    lastKey = leaf_->key(lastIndex);
    right = leaf_->right;
  }
  const std::uint32_t from = leafOffset_;
  const std::uint64_t fromChanges = leafChanges_;
  std::shared_ptr<const LeafNode> keep = leaf_;
  const std::uint16_t checked = PageBytes::leafCheck(tag_.keyLength, trail_);
  while (right != kNoPage) {
    if (++siblingSteps_ > file_->size() / kPageSize) return fail(Status::kCorrupt);
    Status st = Status::kOk;
    Page page = file_->page(right, &st);
    if (!page) return fail(st);
    const auto* bytes = reinterpret_cast<const unsigned char*>(page->data());
    if (!isLeafPage(bytes)) return fail(Status::kCorrupt);
    // A page checked before is read in place unless its decoding is at hand anyway.
    if (page->leafChecked.load(std::memory_order_relaxed) == checked &&
        !file_->leafDecoded(right, page, tag_.keyLength, trail_)) {
      if (leafEntries(bytes, tag_.keyLength, &inPlace_)) {
        inPlacePage_ = std::move(page);
        inPlaceOffset_ = right;
        inPlaceChanges_ = file_->changeCount();
        if (inPlace_.size() == 0) {
          right = inPlace_.right;
          continue;
        }
        standInPlace(0);
        if (lazyKey_ < lastKey) return fail(Status::kCorrupt);
        return true;
      }
      inPlacePage_ = nullptr;  // decoded below, which tells what is wrong
    }
    if (!loadLeaf(right, &page)) return false;
    if (leaf_->size() == 0) {
      right = leaf_->right;
      continue;
    }
    if (leaf_->key(0) < lastKey) return fail(Status::kCorrupt);
    index_ = 0;
    return true;
  }
  // At the end: stay on the last key.
  leafOffset_ = from;
  index_ = lastIndex;
  if (inPlace) {
    leafChanges_ = ~std::uint64_t{0};
    lazy_ = true;
    lazyKey_ = std::move(lastKey);
    lazyRecno_ = lastRecno;
    lazyChanges_ = file_->changeCount();
  } else {
    leaf_ = std::move(keep);
    leafChanges_ = fromChanges;
    lazy_ = false;
  }
  return false;
}

bool CdxCursor::nextWhere(const std::function<bool(std::uint32_t)>& wanted) {
  while (valid_) {
    if (wanted(recno())) return true;
    if (tag_.descending || stale()) {
      if (!next()) return false;
      continue;
    }
    if (inPlaceCurrent()) {
      const std::size_t n = inPlace_.size();
      std::size_t i = index_ + 1;
      while (i < n && !wanted(inPlace_.recnos[i])) ++i;
      if (i < n) {
        standInPlace(i);
        return true;
      }
    } else {
      if (!materialize()) return false;
      const LeafNode& leaf = *leaf_;
      std::size_t i = index_ + 1;
      while (i < leaf.size() && !wanted(leaf.recnos[i])) ++i;
      if (i < leaf.size()) {
        index_ = i;
        return true;
      }
      index_ = leaf.size() - 1;
    }
    if (!nextLeaf()) return false;
  }
  return false;
}

bool CdxCursor::recnosWhere(const std::function<bool(std::uint32_t)>& wanted,
                            std::vector<std::uint32_t>* out) {
  if (status_ != Status::kOk) return false;
  valid_ = false;
  lazy_ = false;
  siblingSteps_ = 0;
  const std::size_t from = out->size();
  LeafPage at;
  if (!findLeaf([](const InteriorNode&) { return std::size_t{0}; }, &at)) return false;
  const std::uint16_t checked = PageBytes::leafCheck(tag_.keyLength, trail_);
  LeafEntries entries;
  LeafNode scratch;
  std::string firstKey, lastKey;
  bool any = false;  // a leaf with entries came before (lastKey is its last key)
  Page page = std::move(at.page);
  for (std::uint32_t offset = at.offset; page;) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(page->data());
    if (!isLeafPage(bytes)) return fail(Status::kCorrupt);
    // The next leaf is asked for before this one is read: its bytes come from memory meanwhile.
    const std::uint32_t right = get32(bytes + kNodeRightOffset);
    Page next;
    if (right != kNoPage) {
      if (++siblingSteps_ > file_->size() / kPageSize) return fail(Status::kCorrupt);
      Status st = Status::kOk;
      next = file_->page(right, &st);
      if (!next) return fail(st);
      prefetchPage(*next);
    }
    const std::uint32_t* recnos = nullptr;
    std::size_t count = 0;
    // A page checked before is read in place unless its decoding is at hand anyway; the others
    // are decoded, which checks them.
    if (page->leafChecked.load(std::memory_order_relaxed) == checked &&
        !file_->leafDecoded(offset, page, tag_.keyLength, trail_) &&
        leafEntries(bytes, tag_.keyLength, &entries)) {
      recnos = entries.recnos.data();
      count = entries.size();
      if (count) {
        leafEntryKey(bytes, entries, 0, tag_.keyLength, trail_, &firstKey);
        if (any && firstKey < lastKey) return fail(Status::kCorrupt);
        leafEntryKey(bytes, entries, count - 1, tag_.keyLength, trail_, &lastKey);
      }
    } else {
      const LeafNode* node = &scratch;
      if (page->leafChecked.load(std::memory_order_relaxed) == checked ||
          (offset == leafOffset_ && leafChanges_ == file_->changeCount())) {
        // Its decoding at hand (or the page does not read in place: decoding it tells why).
        if (!loadLeaf(offset, &page)) return false;
        node = leaf_.get();
      } else if (const Status st = file_->checkLeaf(page, tag_.keyLength, trail_, &scratch);
                 st != Status::kOk) {
        // Decoded once to be checked, into the same room each time: a pass over the whole tag
        // keeps none of its leaves' decodings.
        return fail(st);
      }
      recnos = node->recnos.data();
      count = node->size();
      if (count) {
        if (any && node->key(0) < lastKey) return fail(Status::kCorrupt);
        lastKey = node->key(count - 1);
      }
    }
    any = any || count > 0;
    for (std::size_t i = 0; i < count; ++i)
      if (wanted(recnos[i])) out->push_back(recnos[i]);
    page = std::move(next);
    offset = right;
  }
  // A descending tag reads its ascending entries backwards, equal keys' too.
  if (tag_.descending) std::reverse(out->begin() + static_cast<std::ptrdiff_t>(from), out->end());
  return true;
}

std::size_t CdxCursor::recnosAhead(bool forward, std::uint32_t* out, std::size_t max) const {
  if (!valid_) return 0;
  const std::uint32_t* recnos;
  std::size_t size;
  if (inPlaceCurrent()) {
    recnos = inPlace_.recnos.data();
    size = inPlace_.size();
  } else if (!lazy_ && leafChanges_ == file_->changeCount()) {
    recnos = leaf_->recnos.data();
    size = leaf_->size();
  } else {
    return 0;
  }
  std::size_t n = 0;
  if (forward != tag_.descending) {
    for (std::size_t i = index_ + 1; i < size && n < max; ++i) out[n++] = recnos[i];
  } else {
    for (std::size_t i = std::min(index_, size); i-- > 0 && n < max;) out[n++] = recnos[i];
  }
  return n;
}

bool CdxCursor::backward() {
  if (!valid_) return false;
  if (stale()) {
    std::string key(this->key());
    std::uint32_t recno = this->recno();
    if (!findEntry(key, recno)) return status_ == Status::kOk && lastKey();
    // On the entry itself or on the one after its old place: the answer is the one before.
  }
  return stepBackward();
}

bool CdxCursor::stepBackward() {
  if (!materialize()) return false;
  if (index_ > 0) {
    --index_;
    return true;
  }
  std::string firstKey(key());
  std::uint32_t from = leafOffset_;
  std::uint64_t fromChanges = leafChanges_;
  std::shared_ptr<const LeafNode> keep = leaf_;
  for (std::uint32_t left = leaf_->left; left != kNoPage; left = leaf_->left) {
    if (++siblingSteps_ > file_->size() / kPageSize) return fail(Status::kCorrupt);
    if (!loadLeaf(left)) return false;
    if (leaf_->size() == 0) continue;
    if (leaf_->key(leaf_->size() - 1) > firstKey) return fail(Status::kCorrupt);
    index_ = leaf_->size() - 1;
    return true;
  }
  leaf_ = std::move(keep);
  leafOffset_ = from;
  leafChanges_ = fromChanges;
  index_ = 0;
  return false;
}

bool CdxCursor::goTop() {
  return tag_.descending ? lastKey() : first();
}
bool CdxCursor::goBottom() {
  return tag_.descending ? first() : lastKey();
}
bool CdxCursor::next() {
  return tag_.descending ? backward() : forward();
}
bool CdxCursor::prev() {
  return tag_.descending ? forward() : backward();
}

bool CdxCursor::seek(std::string_view value, bool soft, bool last) {
  if (status_ != Status::kOk) return false;
  if (value.size() > tag_.keyLength) value = value.substr(0, tag_.keyLength);
  auto matches = [&] { return valid_ && comparePrefix(key(), value) == 0; };
  // In stored (ascending) order the wanted key is either the first one >= value, or the one
  // before the first one > value.
  bool fromBelow = tag_.descending == last;
  if (fromBelow) {
    lowerBound(value, false);
  } else {
    lowerBound(value, true);
    if (status_ != Status::kOk) return false;
    if (!valid_)
      lastKey();
    else if (!backward())
      valid_ = false;  // nothing before: no key <= value
  }
  if (status_ != Status::kOk) return false;
  if (matches()) return true;
  if (!soft) {
    valid_ = false;
    return false;
  }
  // Not found: the first key after the value in the tag's order. For an ascending tag that is
  // the first key > value; for a descending one the last key < value.
  if (tag_.descending) {
    if (fromBelow) {  // standing on the first key > value
      if (valid_) {
        if (!backward()) valid_ = false;
      } else {
        lastKey();
      }
    }
  } else if (!fromBelow) {  // standing on the last key < value
    if (valid_) {
      if (!forward()) valid_ = false;
    } else {
      first();
    }
  }
  return false;
}

std::uint64_t CdxCursor::keyCount(std::optional<std::string_view> top,
                                  std::optional<std::string_view> bottom) {
  if (status_ != Status::kOk) return 0;
  std::optional<std::string_view> low = tag_.descending ? bottom : top;
  std::optional<std::string_view> high = tag_.descending ? top : bottom;
  auto cut = [&](std::optional<std::string_view>& v) {
    if (v && v->size() > tag_.keyLength) v = v->substr(0, tag_.keyLength);
  };
  cut(low);
  cut(high);
  CdxCursor from(*this), to(*this);
  if (low)
    from.lowerBound(*low, false);
  else
    from.first();
  if (from.valid_) from.materialize();
  if (from.status_ != Status::kOk) return fail(from.status_), 0;
  if (!from.valid_) return 0;
  bool toEnd = true;
  if (high) {
    to.lowerBound(*high, true);
    if (to.valid_) to.materialize();
    if (to.status_ != Status::kOk) return fail(to.status_), 0;
    toEnd = !to.valid_;
  }
  if (!toEnd && to.key() < from.key()) return 0;  // bottom before top
  if (!toEnd && from.leafOffset_ == to.leafOffset_)
    return to.index_ > from.index_ ? to.index_ - from.index_ : 0;
  std::uint64_t count = from.leaf_->size() - from.index_;
  std::uint64_t steps = 0;
  for (std::uint32_t right = from.leaf_->right; right != kNoPage;) {
    if (!toEnd && right == to.leafOffset_) return count + to.index_;
    if (++steps > file_->size() / kPageSize) return fail(Status::kCorrupt), 0;
    Status st = Status::kOk;
    auto page = file_->page(right, &st);
    if (!page) return fail(st), 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(page->data());
    if (!isLeafPage(bytes)) return fail(Status::kCorrupt), 0;
    count += pageKeyCount(bytes);
    right = get32(bytes + kNodeRightOffset);
  }
  // The upper bound's leaf was never met: the chain and the tree disagree.
  if (!toEnd) return fail(Status::kCorrupt), 0;
  return count;
}

}  // namespace table::cdx

#include "internal/cdx_update.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace table::cdx {
namespace {

// Reused: its buffers hold a whole page, and every key change encodes a leaf.
LeafEncoder& reusedEncoder(std::size_t keyLength, char trail) {
  static thread_local LeafEncoder encoder(keyLength, trail);
  return encoder;
}

bool isFreePage(const unsigned char* page) {
  for (std::size_t i = 4; i < kPageSize; ++i)
    if (page[i] != 0) return false;
  return true;
}

}  // namespace

// A node decoded into plain entries (for a leaf without its child column).
struct TreeUpdate::Node {
  bool leaf = true;
  std::uint32_t offset = 0;
  std::uint32_t left = kNoPage;
  std::uint32_t right = kNoPage;
  std::size_t keyLength = 0;
  std::string keys;  // size() * keyLength bytes
  std::vector<std::uint32_t> recnos;
  std::vector<std::uint32_t> children;  // interior only

  std::size_t size() const { return recnos.size(); }
  std::string_view key(std::size_t i) const {
    return std::string_view(keys).substr(i * keyLength, keyLength);
  }
  void insert(std::size_t i, std::string_view key, std::uint32_t recno, std::uint32_t child) {
    keys.insert(i * keyLength, key);
    recnos.insert(recnos.begin() + static_cast<std::ptrdiff_t>(i), recno);
    if (!leaf) children.insert(children.begin() + static_cast<std::ptrdiff_t>(i), child);
  }
  void erase(std::size_t from, std::size_t to) {
    keys.erase(from * keyLength, (to - from) * keyLength);
    recnos.erase(recnos.begin() + static_cast<std::ptrdiff_t>(from),
                 recnos.begin() + static_cast<std::ptrdiff_t>(to));
    if (!leaf)
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(from),
                     children.begin() + static_cast<std::ptrdiff_t>(to));
  }
  void append(const Node& other) {
    keys += other.keys;
    recnos.insert(recnos.end(), other.recnos.begin(), other.recnos.end());
    children.insert(children.end(), other.children.begin(), other.children.end());
  }
  // The first entry not below (key, recno).
  std::size_t lowerBound(std::string_view k, std::uint32_t recno) const {
    std::size_t lo = 0, hi = size();
    while (lo < hi) {
      std::size_t mid = (lo + hi) / 2;
      if (compareEntry(key(mid), recnos[mid], k, recno) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    return lo;
  }
};

// A page written for a node: its place and its greatest entry (the parent's separator).
struct TreeUpdate::Piece {
  std::uint32_t offset;
  std::string key;
  std::uint32_t recno;
};

// The pages from the root down to a leaf, the child taken in each interior one, and the leaf.
// Interior nodes are decoded again only when a change reaches them.
struct TreeUpdate::Path {
  Path() {
    offsets.reserve(8);
    index.reserve(8);
  }
  std::vector<std::uint32_t> offsets;
  std::vector<std::size_t> index;
  Node leaf;
};

TreeUpdate::TreeUpdate(CdxFile* file, const TagInfo& tag, KeyType type)
    : file_(file),
      tag_(tag),
      trail_(trailByte(type)),
      keyLength_(tag.keyLength),
      size_(file->size()) {
  held_.reserve(16);
}

const unsigned char* TreeUpdate::read(std::uint32_t offset, Status* status, const Page** cached) {
  auto it = pending_.find(offset);
  if (it != pending_.end()) return reinterpret_cast<const unsigned char*>(it->second.data());
  auto page = file_->page(offset, status);
  if (!page) return nullptr;
  held_.push_back(std::move(page));
  if (cached) *cached = &held_.back();
  return reinterpret_cast<const unsigned char*>(held_.back()->data());
}

unsigned char* TreeUpdate::change(std::uint32_t offset, Status* status) {
  auto it = pending_.find(offset);
  if (it == pending_.end()) {
    const unsigned char* page = read(offset, status);
    if (!page) return nullptr;
    it =
        pending_.emplace(offset, std::string(reinterpret_cast<const char*>(page), kPageSize)).first;
  }
  return reinterpret_cast<unsigned char*>(it->second.data());
}

Status TreeUpdate::readNode(std::uint32_t offset, Node* out) {
  if (!validNodeOffset(offset, size_)) return Status::kCorrupt;
  Status st = Status::kOk;
  const Page* cached = nullptr;
  const unsigned char* page = read(offset, &st, &cached);
  if (!page) return st;
  out->offset = offset;
  out->keyLength = keyLength_;
  if (isLeafPage(page)) {
    out->leaf = true;
    out->children.clear();
    if (cached) {
      // Decoded once per page object: the page the last change of this leaf wrote comes with
      // its decoding (rememberLeaf), so a run of inserts into one leaf decodes it only once.
      std::shared_ptr<const LeafNode> leaf;
      if ((st = file_->leafOf(offset, *cached, keyLength_, trail_, &leaf)) != Status::kOk)
        return st;
      out->left = leaf->left;
      out->right = leaf->right;
      // Room for the entry a change usually adds, so that it does not move them again.
      out->keys.reserve(leaf->keys.size() + keyLength_);
      out->keys.assign(leaf->keys);
      out->recnos.reserve(leaf->recnos.size() + 1);
      out->recnos.assign(leaf->recnos.begin(), leaf->recnos.end());
      return Status::kOk;
    }
    LeafNode leaf;
    st = decodeLeaf(page, keyLength_, trail_, &leaf);
    if (st != Status::kOk) return st;
    out->left = leaf.left;
    out->right = leaf.right;
    out->keys = std::move(leaf.keys);
    out->recnos = std::move(leaf.recnos);
    return Status::kOk;
  }
  InteriorNode node;
  st = decodeInterior(page, keyLength_, &node);
  if (st != Status::kOk) return st;
  out->leaf = false;
  out->left = node.left;
  out->right = node.right;
  out->keys.clear();
  out->recnos.resize(node.count);
  out->children.resize(node.count);
  out->keys.reserve(node.count * keyLength_);
  for (std::size_t i = 0; i < node.count; ++i) {
    out->keys += node.key(i);
    out->recnos[i] = node.recno(i);
    out->children[i] = node.child(i);
  }
  return Status::kOk;
}

Status TreeUpdate::descend(std::string_view key, std::uint32_t recno, Path* path) {
  std::uint32_t offset = 0;
  Status st = file_->rootOf(tag_, &offset);
  if (st != Status::kOk) return st;
  // Entries queued for the tag went in just now (see CdxFile::deferInsert): the file may be larger.
  size_ = file_->size();
  for (int depth = 0;; ++depth) {
    if (depth > kMaxTreeDepth || !validNodeOffset(offset, size_)) return Status::kCorrupt;
    path->offsets.push_back(offset);
    const Page* cached = nullptr;
    const unsigned char* page = read(offset, &st, &cached);
    if (!page) return st;
    if (isLeafPage(page)) return readNode(offset, &path->leaf);
    InteriorNode node;
    // A cached page's key order is checked once per page object, not at every change.
    st = cached ? file_->interiorOf(offset, *cached, keyLength_, &node)
                : decodeInterior(page, keyLength_, &node);
    if (st != Status::kOk) return st;
    // The first separator not below the entry; past every separator the last child takes it
    // (and its separator grows).
    std::size_t lo = 0, hi = node.count;
    while (lo < hi) {
      std::size_t mid = (lo + hi) / 2;
      if (compareEntry(node.key(mid), node.recno(mid), key, recno) < 0)
        lo = mid + 1;
      else
        hi = mid;
    }
    std::size_t i = std::min(lo, node.count - 1);
    path->index.push_back(i);
    offset = node.child(i);
  }
}

Status TreeUpdate::insert(std::string_view key, std::uint32_t recno) {
  Path path;
  Status st = descend(key, recno, &path);
  if (st != Status::kOk) return st;
  Node& leaf = path.leaf;
  std::size_t at = leaf.lowerBound(key, recno);
  if (at < leaf.size() && compareEntry(leaf.key(at), leaf.recnos[at], key, recno) == 0)
    return Status::kInvalid;
  leaf.insert(at, key, recno, 0);
  return finish(path, at + 1 == leaf.size());
}

Status TreeUpdate::insertFirst(std::string_view key, std::uint32_t recno, std::uint32_t* holder) {
  Path path;
  Status st = descend(key, recno, &path);
  if (st != Status::kOk) return st;
  Node& leaf = path.leaf;
  std::size_t at = leaf.lowerBound(key, recno);
  // The entries before and after the place decide; on another page a cursor does. At either end
  // of the tag there is nothing beyond the page (rising keys always insert at its end).
  const bool before = at > 0, after = at < leaf.size();
  if ((!before && leaf.left != kNoPage) || (!after && leaf.right != kNoPage))
    return Status::kNotFound;
  if (after && compareEntry(leaf.key(at), leaf.recnos[at], key, recno) == 0)
    return Status::kInvalid;
  if (before && leaf.key(at - 1) == key) {
    *holder = leaf.recnos[at - 1];
    return Status::kOk;
  }
  *holder = after && leaf.key(at) == key ? leaf.recnos[at] : 0;
  leaf.insert(at, key, recno, 0);
  return finish(path, false);
}

Status TreeUpdate::insertRun(const std::vector<Entry>& entries, std::size_t from,
                             std::size_t* next) {
  // Bounds the entries moved by one insert into a leaf grown in memory.
  constexpr std::size_t kMostPerRun = 512;
  *next = from;
  Path path;
  Status st = descend(entries[from].key, entries[from].recno, &path);
  if (st != Status::kOk) return st;
  Node& leaf = path.leaf;
  // Entries above the leaf's greatest belong to the leaves to its right, except at the end.
  const bool lastLeaf = leaf.right == kNoPage;
  const std::string greatest = lastLeaf ? std::string() : std::string(leaf.key(leaf.size() - 1));
  const std::uint32_t greatestRecno = lastLeaf ? 0 : leaf.recnos[leaf.size() - 1];
  bool changed = false, atEnd = false;
  std::size_t i = from;
  for (; i < entries.size() && (i == from || leaf.size() < kMostPerRun); ++i) {
    const Entry& e = entries[i];
    if (!lastLeaf && compareEntry(e.key, e.recno, greatest, greatestRecno) > 0) break;
    std::size_t at = leaf.lowerBound(e.key, e.recno);
    if (at < leaf.size() && compareEntry(leaf.key(at), leaf.recnos[at], e.key, e.recno) == 0)
      continue;
    if (tag_.unique) {
      if (at == 0 && leaf.left != kNoPage) {
        if (i == from) return Status::kNotFound;
        break;  // a walk of its own decides
      }
      if (at > 0 && leaf.key(at - 1) == e.key) continue;  // a lower record holds the key
      if (at < leaf.size() && leaf.key(at) == e.key) leaf.erase(at, at + 1);  // a higher one
    }
    leaf.insert(at, e.key, e.recno, 0);
    changed = true;
    atEnd = at + 1 == leaf.size();
  }
  *next = i;
  return changed ? finish(path, atEnd) : Status::kOk;
}

Status TreeUpdate::holderRun(
    const std::vector<std::string_view>& keys, std::size_t from, std::size_t* next,
    const std::function<std::uint32_t(std::size_t, std::uint32_t)>& decide) {
  constexpr std::size_t kMostPerRun = 512;  // as insertRun
  *next = from;
  Path path;
  // Below every entry of the key: the walk ends at the leaf that holds its entry, if any.
  Status st = descend(keys[from], 0, &path);
  if (st != Status::kOk) return st;
  Node& leaf = path.leaf;
  const bool lastLeaf = leaf.right == kNoPage;
  const std::string greatest = lastLeaf ? std::string() : std::string(leaf.key(leaf.size() - 1));
  const std::uint32_t greatestRecno = lastLeaf ? 0 : leaf.recnos[leaf.size() - 1];
  bool changed = false;
  std::size_t i = from;
  for (; i < keys.size() && (i == from || leaf.size() < kMostPerRun); ++i) {
    const std::string_view key = keys[i];
    if (!lastLeaf && compareEntry(key, 0, greatest, greatestRecno) > 0) break;
    const std::size_t at = leaf.lowerBound(key, 0);
    const bool present = at < leaf.size() && leaf.key(at) == key;
    const std::uint32_t holder = present ? leaf.recnos[at] : 0;
    const std::uint32_t wanted = decide(i, holder);
    if (wanted == holder) continue;
    if (present) {
      leaf.erase(at, at + 1);
      shrinking_ = true;
    }
    if (wanted != 0) leaf.insert(at, key, wanted, 0);
    changed = true;
  }
  *next = i;
  return changed ? finish(path, false) : Status::kOk;
}

Status TreeUpdate::remove(std::string_view key, std::uint32_t recno) {
  shrinking_ = true;
  Path path;
  Status st = descend(key, recno, &path);
  if (st != Status::kOk) return st;
  Node& leaf = path.leaf;
  std::size_t at = leaf.lowerBound(key, recno);
  if (at == leaf.size() || compareEntry(leaf.key(at), leaf.recnos[at], key, recno) != 0)
    return Status::kNotFound;
  leaf.erase(at, at + 1);
  return finish(path, false);
}

Status TreeUpdate::handOver(std::string_view key, std::uint32_t recno,
                            const std::function<std::uint32_t()>& follower, std::uint32_t* next,
                            bool* handed) {
  *next = 0;
  *handed = false;
  Path path;
  Status st = descend(key, recno, &path);
  if (st != Status::kOk) return st;
  Node& leaf = path.leaf;
  const std::size_t at = leaf.lowerBound(key, recno);
  if (at == leaf.size() || compareEntry(leaf.key(at), leaf.recnos[at], key, recno) != 0)
    return Status::kNotFound;
  *next = follower();
  // With other keys on both sides on this page, the follower's entry stands where the leaving
  // one stood: the record number changes in place. Otherwise it goes in by a walk of its own.
  if (*next != 0 && at > 0 && at + 1 < leaf.size() && leaf.key(at - 1) != key &&
      leaf.key(at + 1) != key) {
    leaf.recnos[at] = *next;
    *handed = true;
    return finish(path, false);
  }
  shrinking_ = true;
  leaf.erase(at, at + 1);
  return finish(path, false);
}

// Writes the changed leaf and carries the change up: each level's node replaces its range of
// the parent's entries by the pieces it was written as. Stops where a parent stays the same.
Status TreeUpdate::finish(Path& path, bool fillLeft) {
  Status st = Status::kOk;
  Node node = std::move(path.leaf), parent;
  for (std::size_t level = path.offsets.size() - 1; level > 0; --level, node = std::move(parent)) {
    std::size_t at = path.index[level - 1];
    std::vector<Piece> pieces;
    // Only a removal leaves a node thin; an insert never joins.
    // A leaf's thinness is found by encoding it; storing it then takes that encoding.
    bool encoded = false;
    const bool joining = node.size() > 0 && shrinking_ && thin(node, &encoded);
    const bool stored = node.size() > 0 && !joining;
    if (stored) {
      // The usual case: the node stays on its page, and the parent, read in place, changes only
      // when the node's greatest entry does.
      const unsigned char* bytes = read(path.offsets[level - 1], &st);
      if (!bytes) return st;
      InteriorNode in;  // its key order was checked on the way down
      if ((st = decodeInterior(bytes, keyLength_, &in, false)) != Status::kOk) return st;
      if (at >= in.count || in.child(at) != node.offset) return Status::kCorrupt;
      const std::string separator(in.key(at));
      const std::uint32_t separatorRecno = in.recno(at);
      if ((st = store(node, false, fillLeft, &pieces, encoded)) != Status::kOk) return st;
      if (pieces.size() == 1 && pieces[0].recno == separatorRecno && pieces[0].key == separator) {
        std::shared_ptr<LeafNode> decoded;
        if (node.leaf) {
          decoded = std::make_shared<LeafNode>();
          decoded->attr = kNodeLeaf;
          decoded->left = node.left;
          decoded->right = node.right;
          decoded->keyLength = keyLength_;
          decoded->keys = std::move(node.keys);
          decoded->recnos = std::move(node.recnos);
        }
        file_->applyChange(std::move(pending_), size_);
        if (decoded) file_->rememberLeaf(node.offset, keyLength_, trail_, std::move(decoded));
        return Status::kOk;
      }
    }
    if ((st = readNode(path.offsets[level - 1], &parent)) != Status::kOk) return st;
    if (parent.leaf || at >= parent.size() || parent.children[at] != node.offset)
      return Status::kCorrupt;
    std::size_t first = at, last = at;
    if (stored) {
      // Written above; the parent takes its pieces.
    } else if (node.size() == 0) {
      if ((st = unlink(node)) != Status::kOk || (st = release(node.offset)) != Status::kOk)
        return st;
    } else {
      if (joining) {
        // A thin node joins a neighbour under the same parent when both fit one page.
        Node other;
        bool joined = false;
        if (at > 0) {
          if ((st = readNode(parent.children[at - 1], &other)) != Status::kOk ||
              (st = join(other, node, &joined)) != Status::kOk)
            return st;
          if (joined) {
            node = std::move(other);
            first = at - 1;
          }
        }
        if (!joined && at + 1 < parent.size()) {
          if ((st = readNode(parent.children[at + 1], &other)) != Status::kOk ||
              (st = join(node, other, &joined)) != Status::kOk)
            return st;
          if (joined) last = at + 1;
        }
      }
      if ((st = store(node, false, fillLeft, &pieces)) != Status::kOk) return st;
      if (first == last && pieces.size() == 1 && pieces[0].offset == parent.children[at] &&
          pieces[0].recno == parent.recnos[at] && pieces[0].key == parent.key(at)) {
        file_->applyChange(std::move(pending_), size_);
        return Status::kOk;
      }
    }
    fillLeft = last + 1 == parent.size();
    parent.erase(first, last + 1);
    for (std::size_t k = 0; k < pieces.size(); ++k)
      parent.insert(first + k, pieces[k].key, pieces[k].recno, pieces[k].offset);
  }
  if ((st = settleRoot(node, fillLeft)) != Status::kOk) return st;
  file_->applyChange(std::move(pending_), size_);
  return Status::kOk;
}

// Writes the changed root: an empty tag keeps an empty leaf, a root left with one child hands
// the root over to it, and a root that no longer fits grows the tree by a level.
Status TreeUpdate::settleRoot(Node& root, bool fillLeft) {
  Status st = Status::kOk;
  if (root.size() == 0) {
    unsigned char* page = fresh(root.offset);
    LeafEncoder(keyLength_, trail_).encode(kNodeLeaf | kNodeRoot, kNoPage, kNoPage, page);
    return Status::kOk;
  }
  if (!root.leaf && root.size() == 1) {
    std::uint32_t child = root.children[0];
    if ((st = release(root.offset)) != Status::kOk) return st;
    for (int depth = 0;; ++depth) {
      Node node;
      if (depth > kMaxTreeDepth) return Status::kCorrupt;
      if ((st = readNode(child, &node)) != Status::kOk) return st;
      if (node.leaf || node.size() > 1) break;
      if ((st = release(child)) != Status::kOk) return st;
      child = node.children[0];
    }
    unsigned char* page = change(child, &st);
    if (!page) return st;
    put16(page + kNodeAttrOffset, get16(page + kNodeAttrOffset) | kNodeRoot);
    put32(page + kNodeLeftOffset, kNoPage);
    put32(page + kNodeRightOffset, kNoPage);
    return setRoot(child);
  }
  std::vector<Piece> pieces;
  if ((st = store(root, true, fillLeft, &pieces)) != Status::kOk) return st;
  while (pieces.size() > 1) {
    Node up;
    up.leaf = false;
    up.keyLength = keyLength_;
    if ((st = allocate(&up.offset)) != Status::kOk) return st;
    for (std::size_t k = 0; k < pieces.size(); ++k)
      up.insert(k, pieces[k].key, pieces[k].recno, pieces[k].offset);
    pieces.clear();
    if ((st = store(up, true, false, &pieces)) != Status::kOk) return st;
  }
  return pieces[0].offset == root.offset ? Status::kOk : setRoot(pieces[0].offset);
}

// Writes `node` at its place, and when it does not fit one page, into further pages chained to
// its right: halves, or a full left page when the change was at the end (ascending inserts
// then fill their pages), or as many full pages as it takes.
Status TreeUpdate::store(const Node& node, bool root, bool fillLeft, std::vector<Piece>* pieces,
                         bool encoded) {
  std::size_t n = node.size();
  std::vector<std::size_t> starts;
  if (node.leaf) {
    auto take = [&](std::size_t from, std::size_t to) {  // entries of [from, to) that fit
      LeafEncoder enc(keyLength_, trail_);
      std::size_t i = from;
      while (i < to && enc.add(node.key(i), node.recnos[i])) ++i;
      return i - from;
    };
    LeafEncoder& whole = reusedEncoder(keyLength_, trail_);
    std::size_t fit = n;
    if (!encoded) {
      whole.reset(keyLength_, trail_);
      fit = 0;
      while (fit < n && whole.add(node.key(fit), node.recnos[fit])) ++fit;
    }
    if (fit == n) {
      // The usual case: one page, encoded at once.
      unsigned char* page = fresh(node.offset);
      whole.encode(static_cast<std::uint16_t>(kNodeLeaf | (root ? kNodeRoot : 0)), node.left,
                   node.right, page);
      pieces->push_back({node.offset, std::string(node.key(n - 1)), node.recnos[n - 1]});
      return Status::kOk;
    } else {
      std::size_t split = fillLeft ? fit : n / 2;
      if (split > 0 && split < n && take(0, split) == split && take(split, n) == n - split) {
        starts = {0, split};
      } else {
        for (std::size_t from = 0; from < n;) {
          std::size_t count = take(from, n);
          if (count == 0) return Status::kInvalid;  // cannot happen for a valid key length
          starts.push_back(from);
          from += count;
        }
      }
    }
  } else {
    std::size_t capacity = InteriorEncoder(keyLength_).capacity();
    std::size_t pages = (n + capacity - 1) / capacity;
    if (pages == 2 && fillLeft) {
      starts = {0, capacity};
    } else {
      std::size_t per = (n + pages - 1) / pages;
      for (std::size_t from = 0; from < n; from += per) starts.push_back(from);
    }
  }

  std::vector<std::uint32_t> offsets = {node.offset};
  Status st = Status::kOk;
  for (std::size_t p = 1; p < starts.size(); ++p) {
    std::uint32_t offset = 0;
    if ((st = allocate(&offset)) != Status::kOk) return st;
    offsets.push_back(offset);
  }
  std::uint16_t attr = static_cast<std::uint16_t>((node.leaf ? kNodeLeaf : 0) |
                                                  (root && starts.size() == 1 ? kNodeRoot : 0));
  for (std::size_t p = 0; p < starts.size(); ++p) {
    std::size_t from = starts[p], to = p + 1 < starts.size() ? starts[p + 1] : n;
    std::uint32_t left = p == 0 ? node.left : offsets[p - 1];
    std::uint32_t right = p + 1 == starts.size() ? node.right : offsets[p + 1];
    unsigned char* page = fresh(offsets[p]);
    if (node.leaf) {
      LeafEncoder enc(keyLength_, trail_);
      for (std::size_t i = from; i < to; ++i) enc.add(node.key(i), node.recnos[i]);
      enc.encode(attr, left, right, page);
    } else {
      InteriorEncoder enc(keyLength_);
      for (std::size_t i = from; i < to; ++i)
        enc.add(node.key(i), node.recnos[i], node.children[i]);
      enc.encode(attr, left, right, page);
    }
    pieces->push_back({offsets[p], std::string(node.key(to - 1)), node.recnos[to - 1]});
  }
  if (starts.size() > 1 && node.right != kNoPage)
    return relink(node.right, kNodeLeftOffset, offsets.back());
  return Status::kOk;
}

// Joins the right neighbour into the left one's page when both fit there, and frees its page.
Status TreeUpdate::join(Node& left, const Node& right, bool* joined) {
  *joined = false;
  if (left.leaf != right.leaf) return Status::kCorrupt;
  Node merged = left;
  merged.append(right);
  merged.right = right.right;
  if (!fitsOnePage(merged)) return Status::kOk;
  Status st = Status::kOk;
  if (right.right != kNoPage &&
      (st = relink(right.right, kNodeLeftOffset, left.offset)) != Status::kOk)
    return st;
  if ((st = release(right.offset)) != Status::kOk) return st;
  left = std::move(merged);
  *joined = true;
  return Status::kOk;
}

bool TreeUpdate::fitsOnePage(const Node& node) const {
  if (!node.leaf) return node.size() <= InteriorEncoder(keyLength_).capacity();
  LeafEncoder enc(keyLength_, trail_);
  for (std::size_t i = 0; i < node.size(); ++i)
    if (!enc.add(node.key(i), node.recnos[i])) return false;
  return true;
}

// Less than a third used: worth joining with a neighbour.
bool TreeUpdate::thin(const Node& node, bool* encoded) const {
  *encoded = false;
  if (!node.leaf) return node.size() * 3 < InteriorEncoder(keyLength_).capacity();
  LeafEncoder& enc = reusedEncoder(keyLength_, trail_);
  enc.reset(keyLength_, trail_);
  for (std::size_t i = 0; i < node.size(); ++i) enc.add(node.key(i), node.recnos[i]);
  // Every entry went in: the encoder holds the leaf as store() would encode it.
  *encoded = enc.size() == node.size();
  unsigned char page[kPageSize];
  enc.encode(kNodeLeaf, kNoPage, kNoPage, page);
  return get16(page + kLeafFreeOffset) * 3 > kLeafSpace * 2;
}

unsigned char* TreeUpdate::fresh(std::uint32_t offset) {
  std::string& page = pending_[offset];
  page.assign(kPageSize, '\0');
  return reinterpret_cast<unsigned char*>(page.data());
}

Status TreeUpdate::relink(std::uint32_t offset, std::size_t field, std::uint32_t value) {
  if (!validNodeOffset(offset, size_)) return Status::kCorrupt;
  Status st = Status::kOk;
  unsigned char* page = change(offset, &st);
  if (!page) return st;
  put32(page + field, value);
  return Status::kOk;
}

Status TreeUpdate::unlink(const Node& node) {
  Status st = Status::kOk;
  if (node.left != kNoPage && (st = relink(node.left, kNodeRightOffset, node.right)) != Status::kOk)
    return st;
  if (node.right != kNoPage) return relink(node.right, kNodeLeftOffset, node.left);
  return Status::kOk;
}

// Takes the first page of the free list, or a new page at the end of the file. A free list that
// does not lead to a free page is abandoned (its pages are lost, never a page in use reused).
Status TreeUpdate::allocate(std::uint32_t* offset) {
  Status st = Status::kOk;
  const unsigned char* header = read(0, &st);
  if (!header) return st;
  std::uint32_t head = get32(header + kFreeListOffset);
  if (head != 0 && head != kNoPage) {
    const unsigned char* page = validNodeOffset(head, size_) ? read(head, &st) : nullptr;
    if (!page && st == Status::kIoError) return st;
    bool usable = page && isFreePage(page);
    std::uint32_t next = usable ? get32(page + kFreeNextOffset) : 0;
    unsigned char* h = change(0, &st);
    if (!h) return st;
    put32(h + kFreeListOffset, next);
    if (usable) {
      fresh(head);
      *offset = head;
      return Status::kOk;
    }
  }
  if (size_ + kPageSize > 0xFFFFFFFFull) return Status::kIoError;  // beyond 32-bit offsets
  *offset = static_cast<std::uint32_t>(size_);
  size_ += kPageSize;
  fresh(*offset);
  return Status::kOk;
}

Status TreeUpdate::release(std::uint32_t offset) {
  Status st = Status::kOk;
  unsigned char* header = change(0, &st);
  if (!header) return st;
  std::uint32_t head = get32(header + kFreeListOffset);
  unsigned char* page = fresh(offset);
  put32(page + kFreeNextOffset, head == kNoPage ? 0 : head);
  put32(header + kFreeListOffset, offset);
  return Status::kOk;
}

Status TreeUpdate::setRoot(std::uint32_t offset) {
  Status st = Status::kOk;
  unsigned char* header = change(tag_.header, &st);
  if (!header) return st;
  put32(header + kRootOffset, offset);
  return Status::kOk;
}

Status checkTag(CdxFile& file, const TagInfo& tag, KeyType type, TagStats* stats) {
  TagStats out;
  char trail = trailByte(type);
  std::uint32_t root = 0;
  Status st = file.rootOf(tag, &root);
  if (st != Status::kOk) return st;
  std::unordered_set<std::uint32_t> seen;
  std::vector<std::uint32_t> level = {root};
  std::vector<std::pair<std::string, std::uint32_t>> separators;  // what each node must end with
  std::string lastKey;
  std::uint32_t lastRecno = 0;
  std::uint64_t count = 0;
  for (int depth = 0;; ++depth) {
    if (depth > kMaxTreeDepth || level.empty()) return Status::kCorrupt;
    std::vector<std::uint32_t> below;
    std::vector<std::pair<std::string, std::uint32_t>> belowSeparators;
    bool leafLevel = false;
    for (std::size_t k = 0; k < level.size(); ++k) {
      std::uint32_t offset = level[k];
      if (!seen.insert(offset).second || offset < kHeaderSize) return Status::kCorrupt;
      auto data = file.page(offset, &st);
      if (!data) return st;
      const auto* page = reinterpret_cast<const unsigned char*>(data->data());
      bool leaf = isLeafPage(page);
      if (k == 0) leafLevel = leaf;
      ++(leaf ? out.leaves : out.interiors);
      std::uint16_t attr = get16(page + kNodeAttrOffset);
      if (leaf != leafLevel || ((attr & kNodeRoot) != 0) != (depth == 0) ||
          get32(page + kNodeLeftOffset) != (k == 0 ? kNoPage : level[k - 1]) ||
          get32(page + kNodeRightOffset) != (k + 1 == level.size() ? kNoPage : level[k + 1]))
        return Status::kCorrupt;
      std::string_view endKey;
      std::uint32_t endRecno = 0;
      if (leaf) {
        LeafNode node;
        if ((st = decodeLeaf(page, tag.keyLength, trail, &node)) != Status::kOk) return st;
        if (node.size() == 0 && depth > 0) return Status::kCorrupt;
        for (std::size_t i = 0; i < node.size(); ++i) {
          if (count > 0 && compareEntry(lastKey, lastRecno, node.key(i), node.recnos[i]) >= 0)
            return Status::kCorrupt;
          lastKey.assign(node.key(i));
          lastRecno = node.recnos[i];
          ++count;
        }
        if (node.size() > 0) {
          endKey = lastKey;
          endRecno = lastRecno;
        }
      } else {
        InteriorNode node;
        if ((st = decodeInterior(page, tag.keyLength, &node)) != Status::kOk) return st;
        for (std::size_t i = 0; i < node.count; ++i) {
          below.push_back(node.child(i));
          belowSeparators.emplace_back(std::string(node.key(i)), node.recno(i));
        }
        endKey = node.key(node.count - 1);
        endRecno = node.recno(node.count - 1);
      }
      if (depth > 0 && (endKey != separators[k].first || endRecno != separators[k].second))
        return Status::kCorrupt;
    }
    out.depth = depth + 1;
    if (leafLevel) break;
    level = std::move(below);
    separators = std::move(belowSeparators);
  }
  // The free list: free pages, none of them in this tree, no loop.
  auto header = file.page(0, &st);
  if (!header) return st;
  std::uint32_t free =
      get32(reinterpret_cast<const unsigned char*>(header->data()) + kFreeListOffset);
  for (std::uint64_t steps = 0; free != 0 && free != kNoPage; ++steps) {
    if (steps > file.size() / kPageSize || !validNodeOffset(free, file.size()) || seen.count(free))
      return Status::kCorrupt;
    auto data = file.page(free, &st);
    if (!data) return st;
    const auto* page = reinterpret_cast<const unsigned char*>(data->data());
    if (!isFreePage(page)) return Status::kCorrupt;
    free = get32(page + kFreeNextOffset);
    ++out.freePages;
  }
  out.keys = count;
  *stats = out;
  return Status::kOk;
}

}  // namespace table::cdx

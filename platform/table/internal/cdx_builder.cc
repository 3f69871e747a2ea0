#include "internal/cdx_builder.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>

#include "internal/cdx_cursor.h"
#include "internal/cdx_temp.h"
#include "platform/os/file_ops.h"
#include "platform/os/release_beside.h"
#include "platform/table/raw_scan.h"
#include "platform/table/side_by_side.h"

namespace table::cdx {
namespace {

// The most threads a large tag's leaves are encoded on.
constexpr std::size_t kEncodingParts = 4;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The first 24 key bytes ride along as three big-endian words, so a sort's comparisons touch no
// key bytes at all for most keys; a longer key's tail and then the record number break ties.
struct SortEntry {
  std::uint64_t head[3];
  std::uint32_t index;
  std::uint32_t recno;
};

// Sequential page output with room left for headers written at the end.
class PageWriter {
 public:
  explicit PageWriter(int fd) : fd_(fd) {}
  std::uint64_t next() const { return next_; }
  // Reserves `bytes` at the current end (zeros for now).
  std::uint64_t reserve(std::size_t bytes) {
    std::uint64_t at = next_;
    buffer_.append(bytes, '\0');
    next_ += bytes;
    flushIfFull();
    return at;
  }
  void append(const unsigned char* page) {
    buffer_.append(reinterpret_cast<const char*>(page), kPageSize);
    next_ += kPageSize;
    flushIfFull();
  }
  bool put(std::uint64_t at, const unsigned char* bytes, std::size_t n) {
    if (at >= written_) {  // still in the buffer
      std::memcpy(buffer_.data() + (at - written_), bytes, n);
      return true;
    }
    return writeAt(at, reinterpret_cast<const char*>(bytes), n);
  }
  bool finish() { return flush() && ok_; }
  bool ok() const { return ok_; }

 private:
  bool flushIfFull() { return buffer_.size() < (1u << 20) || flush(); }
  bool flush() {
    if (!buffer_.empty() && !writeAt(written_, buffer_.data(), buffer_.size())) ok_ = false;
    // The disk writes of each megabyte start as it is written, so that the file's sync at the
    // end waits for little more than the last one (where the file cannot, nothing changes).
    if (ok_ && !buffer_.empty())
      ::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(buffer_.size()),
                        SYNC_FILE_RANGE_WRITE);
    written_ += buffer_.size();
    buffer_.clear();
    return ok_;
  }
  bool writeAt(std::uint64_t at, const char* data, std::size_t n) {
    while (n > 0) {
      ssize_t w = ::pwrite(fd_, data, n, static_cast<off_t>(at));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return ok_ = false;
      data += w;
      at += static_cast<std::uint64_t>(w);
      n -= static_cast<std::size_t>(w);
    }
    return true;
  }

  int fd_;
  std::string buffer_;         // bytes from written_ on
  std::uint64_t written_ = 0;  // bytes already in the file
  std::uint64_t next_ = 0;     // end of the output
  bool ok_ = true;
};

struct Separator {
  std::string key;  // the greatest key of the page
  std::uint32_t recno;
  std::uint32_t page;
};

// Writes the interior levels over `level` until one page is left; returns the root.
std::uint32_t writeInterior(PageWriter& out, std::vector<Separator> level, std::size_t keyLength) {
  InteriorEncoder enc(keyLength);
  unsigned char page[kPageSize];
  while (level.size() > 1) {
    std::size_t pages = (level.size() + enc.capacity() - 1) / enc.capacity();
    std::size_t perPage = (level.size() + pages - 1) / pages;  // spread evenly
    auto base = static_cast<std::uint32_t>(out.next());
    std::vector<Separator> up;
    for (std::size_t p = 0; p < pages; ++p) {
      enc.clear();
      std::size_t from = p * perPage, to = std::min(level.size(), from + perPage);
      for (std::size_t i = from; i < to; ++i) enc.add(level[i].key, level[i].recno, level[i].page);
      auto at = static_cast<std::uint32_t>(base + p * kPageSize);
      enc.encode(pages == 1 ? kNodeRoot : 0, p == 0 ? kNoPage : at - kPageSize,
                 p + 1 == pages ? kNoPage : at + kPageSize, page);
      out.append(page);
      up.push_back({std::move(level[to - 1].key), level[to - 1].recno, at});
    }
    level = std::move(up);
  }
  return level.front().page;
}

// A tag of at least this many entries has its lowest interior nodes written among the leaves.
constexpr std::size_t kGroupedEntries = 4096;

// The keys whose pages are laid out at a time: few enough that their pages are written over
// for the keys after the next rather than made anew (fresh memory costs a fault a page), many
// enough that the threads meet only a few times.
constexpr std::size_t kBatchKeys = 1 << 18;

// The leaves handed out at a time to the threads that fill a batch's pages.
constexpr std::size_t kLeavesTaken = 32;

// The pages of one batch of keys: the first key of each, then the key after the last; the pages
// in order, in room made without zeroing (each page is written whole), and the leaves not yet
// taken by a filling thread.
struct LeafBatch {
  std::vector<std::size_t> starts;
  std::unique_ptr<unsigned char[]> pages;
  std::size_t room = 0;  // leaves `pages` holds
  std::atomic<std::size_t> taken{0};
  bool last = false;  // its last page is the tag's last
};

// Hands the leaf pages of sorted keys in memory, in order, to lay(page, index of its last key,
// whether it is the last page), which patches in siblings and attributes. The pages hold what one
// encoder filling page after page puts in them: where each ends comes first, on this thread, from
// the shared heads and trails of neighbouring keys (found side by side) and the encoder's own rule
// of what fits; then the pages are filled by threads that take a few leaves at a time. A batch's
// last page, still open, starts the next batch. While the other threads fill a batch's pages,
// this one finds where the next batch's pages end, helps to fill, and then lays out the batch as
// the others fill the next one: the work only one thread can do no longer waits for the filling,
// nor the filling for it.
template <typename Lay>
void encodeLeaves(const KeyList& keys, std::size_t keyLength, char trail, std::size_t parts,
                  const Lay& lay) {
  const std::size_t n = keys.size();
  if (n == 0) return;
  const LeafEncoder rule(keyLength, trail);
  // Shared with the key before (unused for the first key of a page), trail bytes: by key.
  std::vector<std::uint8_t> dup(n), tail(n);
  onThreads(parts, [&](std::size_t p) {
    for (std::size_t i = n * p / parts; i < n * (p + 1) / parts; ++i) {
      tail[i] = static_cast<std::uint8_t>(rule.trailOf(keys.key(i)));
      dup[i] = i == 0 ? 0
                      : static_cast<std::uint8_t>(LeafEncoder::sharedHead(
                            keys.key(i - 1), keys.key(i), keyLength - tail[i]));
    }
  });
  // Where the pages of the batch from `from` on end.
  const auto findEnds = [&](std::size_t from, LeafBatch& batch) {
    const std::size_t to = std::min(n, from + kBatchKeys);
    batch.starts.assign(1, from);
    std::size_t entries = 0, storedBytes = 0;
    // The page's highest record number and the entry width it calls for, found anew only when
    // it rises.
    std::uint32_t maxRecno = 0;
    std::size_t width = rule.entryBytes(0);
    for (std::size_t i = from; i < to; ++i) {
      std::size_t stored = keyLength - (entries > 0 ? dup[i] : 0) - tail[i];
      const std::uint32_t recno = keys.recno(i);
      std::uint32_t most = maxRecno;
      std::size_t wide = width;
      if (recno > most) {
        most = recno;
        wide = rule.entryBytes(recno);
      }
      if (entries > 0 && !LeafEncoder::fitsWidth(entries + 1, wide, storedBytes + stored)) {
        batch.starts.push_back(i);
        entries = storedBytes = 0;
        stored = keyLength - tail[i];
        most = recno;
        wide = rule.entryBytes(recno);
      }
      ++entries;
      storedBytes += stored;
      maxRecno = most;
      width = wide;
    }
    batch.last = to == n;
    if (batch.last) batch.starts.push_back(n);
    const std::size_t leaves = batch.starts.size() - 1;
    if (batch.room < leaves) {
      batch.pages = std::make_unique_for_overwrite<unsigned char[]>(leaves * kPageSize);
      batch.room = leaves;
    }
    batch.taken = 0;
  };
  // Fills pages of the batch, a few leaves at a time, until none is left to take.
  const auto fill = [&](LeafBatch& batch) {
    LeafEncoder enc(keyLength, trail);
    const std::vector<std::size_t>& starts = batch.starts;
    const std::size_t leaves = starts.size() - 1;
    for (std::size_t first; (first = batch.taken.fetch_add(kLeavesTaken)) < leaves;)
      for (std::size_t leaf = first; leaf < std::min(leaves, first + kLeavesTaken); ++leaf) {
        enc.clear();
        for (std::size_t i = starts[leaf]; i < starts[leaf + 1]; ++i)
          enc.place(keys.key(i), keys.recno(i), i == starts[leaf] ? 0 : dup[i], tail[i]);
        enc.encode(kNodeLeaf, kNoPage, kNoPage, batch.pages.get() + leaf * kPageSize);
      }
  };
  const std::size_t fillers = std::max<std::size_t>(parts - 1, 1);
  LeafBatch batches[2];
  LeafBatch* now = &batches[0];
  LeafBatch* next = &batches[1];
  PartsAside filling;
  findEnds(0, *now);
  filling.start(fillers, [&fill, now](std::size_t) { fill(*now); });
  for (;;) {
    const bool more = !now->last;
    if (more) findEnds(now->starts.back(), *next);
    fill(*now);
    filling.join();
    if (more) filling.start(fillers, [&fill, next](std::size_t) { fill(*next); });
    const std::size_t leaves = now->starts.size() - 1;
    for (std::size_t leaf = 0; leaf < leaves; ++leaf)
      lay(now->pages.get() + leaf * kPageSize, now->starts[leaf + 1] - 1,
          now->last && leaf + 1 == leaves);
    if (!more) break;
    std::swap(now, next);
  }
}

// Writes one tag's pages (leaves first) and returns its root; 0 when its spilled keys cannot be
// read back. In a large tag each node of the lowest interior level comes first in an aligned pair
// of read blocks (one block when a node holds fewer keys) with the leaves it points to, so that a
// look-up that finds none of the tag cached reads that node and its leaf with one call.
std::uint32_t writeTree(PageWriter& out, const KeyList& keys, std::size_t keyLength, char trail,
                        bool unique) {
  LeafEncoder enc(keyLength, trail);
  InteriorEncoder nodes(keyLength);
  const std::size_t groupPages =
      nodes.capacity() >= 2 * kBlockPages - 1 ? 2 * kBlockPages : kBlockPages;
  const std::size_t groupLeaves = groupPages - 1;
  const bool grouped = keys.count() >= kGroupedEntries && nodes.capacity() >= groupLeaves;
  unsigned char page[kPageSize];
  std::vector<Separator> level;  // separators of the leaves, or of the lowest nodes when grouped
  std::vector<Separator> group;  // the current block's leaves (grouped)
  std::uint32_t left = kNoPage, node = kNoPage;
  std::size_t leaves = 0;
  auto at = static_cast<std::uint32_t>(out.next());
  auto openGroup = [&] {
    const std::uint64_t span = groupPages * kPageSize;
    if (out.next() % span != 0) out.reserve(span - out.next() % span);
    node = static_cast<std::uint32_t>(out.reserve(kPageSize));
    at = static_cast<std::uint32_t>(out.next());
  };
  auto closeGroup = [&](bool last) {
    nodes.clear();
    for (const Separator& s : group) nodes.add(s.key, s.recno, s.page);
    nodes.encode(last && level.empty() ? kNodeRoot : 0, level.empty() ? kNoPage : level.back().page,
                 last ? kNoPage : node + groupPages * kPageSize, page);
    out.put(node, page, kPageSize);
    level.push_back({std::move(group.back().key), group.back().recno, node});
    group.clear();
  };
  if (grouped) openGroup();
  // Lays out the next leaf, whose page fill(attr, left, right) gives.
  auto flush = [&](bool last, const auto& fill, std::string_view lastKey, std::uint32_t lastRecno) {
    if (grouped && group.size() == groupLeaves) {
      closeGroup(false);
      openGroup();
    }
    // The last leaf of a block is followed by the next block's node.
    const bool endsBlock = grouped && group.size() + 1 == groupLeaves;
    std::uint16_t attr = kNodeLeaf | (last && leaves == 0 ? kNodeRoot : 0);
    out.append(fill(attr, left, last ? kNoPage : at + kPageSize * (endsBlock ? 2 : 1)));
    (grouped ? group : level).push_back({std::string(lastKey), lastRecno, at});
    ++leaves;
    left = at;
    at += kPageSize;
  };
  const auto fromEncoder = [&](std::uint16_t attr, std::uint32_t l, std::uint32_t r) {
    enc.encode(attr, l, r, page);
    return page;
  };
  const auto flushEncoder = [&](bool last) {
    flush(last, fromEncoder, enc.lastKey(), enc.lastRecno());
    enc.clear();
  };
  // A large tag in memory: its leaves encoded side by side.
  const std::size_t parts = RangeScan::partsSideBySide(kEncodingParts);
  if (!keys.spilled() && !unique && parts > 1 && keys.size() >= keysForThreads()) {
    encodeLeaves(keys, keyLength, trail, parts,
                 [&](unsigned char* encoded, std::size_t lastKey, bool last) {
                   flush(
                       last,
                       [&](std::uint16_t attr, std::uint32_t l, std::uint32_t r) {
                         put16(encoded + kNodeAttrOffset, attr);
                         put32(encoded + kNodeLeftOffset, l);
                         put32(encoded + kNodeRightOffset, r);
                         return encoded;
                       },
                       keys.key(lastKey), keys.recno(lastKey));
                 });
  } else {
    std::string previous;
    bool first = true;
    auto add = [&](std::string_view key, std::uint32_t recno) {
      if (unique) {
        if (!first && key == previous) return;
        previous.assign(key);
        first = false;
      }
      if (!enc.add(key, recno)) {
        flushEncoder(false);
        enc.add(key, recno);
      }
    };
    if (keys.spilled()) {
      auto merge = keys.merge();
      std::string_view key;
      std::uint32_t recno = 0;
      while (merge->next(&key, &recno)) add(key, recno);
      if (!merge->ok()) return 0;
    } else {
      // All in memory: straight from the sorted keys, without a merge over one run.
      for (std::size_t i = 0; i < keys.size(); ++i) add(keys.key(i), keys.recno(i));
    }
    flushEncoder(true);
  }
  if (grouped && leaves == 1) return group.front().page;  // the one leaf is the root
  if (grouped) closeGroup(true);
  return writeInterior(out, std::move(level), keyLength);
}

void encodeHeader(const TagSpec& spec, std::uint32_t root, std::uint8_t extraOptions,
                  unsigned char* header) {
  std::memset(header, 0, kHeaderSize);
  put32(header + kRootOffset, root);
  put16(header + kKeyLengthOffset, static_cast<std::uint16_t>(spec.keyLength));
  std::uint8_t options = kOptCompact | kOptCompound | extraOptions;
  if (spec.unique) options |= kOptUnique;
  if (!spec.forExpr.empty()) options |= kOptHasFor;
  header[kOptionsOffset] = options;
  header[kSignatureOffset] = kSignature;
  put16(header + kHeaderLenOffset, kHeaderSize);
  put16(header + kPageLenOffset, kPageSize);
  put16(header + kDescendingOffset, spec.descending ? 1 : 0);
  auto keyLen = static_cast<std::uint16_t>(spec.keyExpr.size() + 1);
  auto forLen = static_cast<std::uint16_t>(spec.forExpr.size() + 1);
  put16(header + kKeyPosOffset, 0);
  put16(header + kKeyLenOffset, keyLen);
  put16(header + kForPosOffset, keyLen);
  put16(header + kForLenOffset, forLen);
  std::memcpy(header + kPoolOffset, spec.keyExpr.data(), spec.keyExpr.size());
  std::memcpy(header + kPoolOffset + keyLen, spec.forExpr.data(), spec.forExpr.size());
}

bool validSpec(const TagBuild& tag) {
  const TagSpec& s = tag.spec;
  bool fixedLength = s.type == KeyType::kCharacter || s.keyLength == kNumericKeyLength;
  return !s.name.empty() && s.name.size() <= kMaxTagName &&
         s.name.find_first_of(std::string_view(" \0", 2)) == std::string::npos &&
         s.keyLength >= 1 && s.keyLength <= kMaxKeyLength && fixedLength &&
         s.keyExpr.size() + s.forExpr.size() + 2 <= kPoolSize &&
         s.keyExpr.find('\0') == std::string::npos && s.forExpr.find('\0') == std::string::npos &&
         tag.keys.keyLength() == s.keyLength && tag.keys.isSorted();
}

Status writeAll(int fd, const std::vector<TagBuild>& tags) {
  PageWriter out(fd);
  std::uint64_t directoryHeader = out.reserve(kHeaderSize);
  KeyList names(kDirectoryKeyLength);
  unsigned char header[kHeaderSize];
  for (const TagBuild& tag : tags) {
    std::uint64_t at = out.reserve(kHeaderSize);
    std::uint32_t root =
        writeTree(out, tag.keys, tag.spec.keyLength, trailByte(tag.spec.type), tag.spec.unique);
    if (root == 0) return Status::kIoError;
    encodeHeader(tag.spec, root, 0, header);
    out.put(at, header, kHeaderSize);
    names.add(characterKey(upper(tag.spec.name), kDirectoryKeyLength),
              static_cast<std::uint32_t>(at));
    if (out.next() > 0xFFFFFFFFull) return Status::kInvalid;  // beyond 32-bit offsets
  }
  names.sort();
  std::uint32_t root = writeTree(out, names, kDirectoryKeyLength, ' ', false);
  TagSpec directory;
  directory.keyLength = kDirectoryKeyLength;
  encodeHeader(directory, root, kOptDirectory, header);
  out.put(directoryHeader, header, kHeaderSize);
  return out.finish() ? Status::kOk : Status::kIoError;
}

}  // namespace

std::size_t& keysForThreads() {
  static std::size_t keys = 100000;
  return keys;
}

std::size_t KeyList::count() const {
  std::size_t n = size();
  for (const KeyRun& run : runs_) n += run.count;
  return n;
}

void KeyList::add(std::string_view key, std::uint32_t recno) {
  keys_.append(key.data(), keyLength_);
  recnos_.push_back(recno);
  sorted_ = false;
}

void KeyList::reserve(std::size_t n) {
  keys_.reserve(n * keyLength_);
  recnos_.reserve(n);
}

void KeyList::adopt(std::string keys, std::vector<std::uint32_t> recnos) {
  keys_ = std::move(keys);
  recnos_ = std::move(recnos);
  sorted_ = false;
}

void KeyList::releaseBeside() {
  const std::size_t bytes = keys_.capacity() + recnos_.capacity() * sizeof(std::uint32_t);
  os::releaseBeside(std::pair(std::move(keys_), std::move(recnos_)), bytes);
  keys_ = {};
  recnos_ = {};
  sorted_ = false;
}

void KeyList::sort() {
  if (isSorted()) {
    sorted_ = true;
    return;
  }
  char* keys = keys_.data();
  const std::size_t len = keyLength_;
  const std::size_t headLength = std::min<std::size_t>(len, kSortHeadLength);
  const std::size_t tailLength = len - headLength;
  auto word = [](const char* p, std::size_t n) {
    std::uint64_t w = 0;
    for (std::size_t k = 0; k < 8; ++k)
      w = (w << 8) | (k < n ? static_cast<unsigned char>(p[k]) : 0u);
    return w;
  };
  std::vector<SortEntry> entries(size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const char* k = keys + i * len;
    SortEntry& e = entries[i];
    for (std::size_t w = 0; w < 3; ++w)
      e.head[w] = headLength > 8 * w ? word(k + 8 * w, headLength - 8 * w) : 0;
    e.index = static_cast<std::uint32_t>(i);
    e.recno = recnos_[i];
  }
  auto tail = [&](const SortEntry& e) { return keys + std::size_t{e.index} * len + headLength; };
  std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    if (a.head[2] != b.head[2]) return a.head[2] < b.head[2];
    if (tailLength > 0) {
      int c = std::memcmp(tail(a), tail(b), tailLength);
      if (c != 0) return c < 0;
    }
    return a.recno < b.recno;
  });
  // Written back in place by sequential writes: the heads come from the entries, only the tails
  // are gathered first from their old places.
  std::string tails;
  if (tailLength > 0) {
    tails.resize(entries.size() * tailLength);
    for (std::size_t i = 0; i < entries.size(); ++i)
      std::memcpy(tails.data() + i * tailLength, tail(entries[i]), tailLength);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    char* out = keys + i * len;
    for (std::size_t k = 0; k < headLength; ++k)
      out[k] = static_cast<char>(entries[i].head[k / 8] >> (56 - 8 * (k % 8)));
    if (tailLength > 0) std::memcpy(out + headLength, tails.data() + i * tailLength, tailLength);
    recnos_[i] = entries[i].recno;
  }
  sorted_ = true;
}

std::size_t KeyList::sortScratchPerKey(std::size_t keyLength) {
  return sizeof(SortEntry) + (keyLength > kSortHeadLength ? keyLength - kSortHeadLength : 0);
}

bool KeyList::spill(const std::shared_ptr<RunFile>& file, bool unique) {
  if (size() == 0) return true;
  sort();
  auto kept = [&](std::size_t i) { return !unique || i == 0 || key(i) != key(i - 1); };
  KeyRun run;
  for (std::size_t i = 0; i < size(); ++i) run.count += kept(i);
  const std::size_t entry = keyLength_ + 4;
  // The run's place is claimed first, so that builds spilling at once never interleave.
  run.offset = file->claim(std::uint64_t{run.count} * entry);
  std::uint64_t at = run.offset;
  std::string bytes;
  bytes.reserve(1u << 20);
  for (std::size_t i = 0; i < size(); ++i) {
    if (!kept(i)) continue;
    bytes.append(key(i));
    std::uint32_t r = recnos_[i];
    const char le[4] = {static_cast<char>(r), static_cast<char>(r >> 8), static_cast<char>(r >> 16),
                        static_cast<char>(r >> 24)};
    bytes.append(le, 4);
    if (bytes.size() + entry > bytes.capacity() || i + 1 == size()) {
      if (!file->write(at, bytes)) return false;
      at += bytes.size();
      bytes.clear();
    }
  }
  if (!bytes.empty() && !file->write(at, bytes)) return false;
  if (!file_) file_ = file;
  runs_.push_back(run);
  keys_ = std::string();
  recnos_ = std::vector<std::uint32_t>();
  return true;
}

std::unique_ptr<KeyMerge> KeyList::merge() const {
  return std::make_unique<KeyMerge>(
      file_.get(), runs_, KeyMerge::Memory{keys_.data(), recnos_.data(), size()}, keyLength_);
}

bool KeyList::isSorted() const {
  if (sorted_) return true;
  // Eight bytes at a time, as big-endian words: a million keys handed over sorted are checked in
  // a few milliseconds.
  const std::size_t length = keyLength_;
  const auto order = [length](const char* a, const char* b) {
    std::size_t j = 0;
    for (; j + 8 <= length; j += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + j, 8);
      std::memcpy(&y, b + j, 8);
      if (x == y) continue;
      if constexpr (std::endian::native == std::endian::little) {
        x = __builtin_bswap64(x);
        y = __builtin_bswap64(y);
      }
      return x < y ? -1 : 1;
    }
    for (; j < length; ++j)
      if (a[j] != b[j])
        return static_cast<unsigned char>(a[j]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
    return 0;
  };
  // Each pair of neighbours once; a large list in parts side by side.
  const std::size_t n = size();
  const std::size_t parts =
      n >= keysForThreads() ? RangeScan::partsSideBySide(kEncodingParts) : std::size_t{1};
  std::vector<char> ordered(parts, 1);
  onThreads(parts, [&](std::size_t p) {
    for (std::size_t i = std::max<std::size_t>(1, n * p / parts); i < n * (p + 1) / parts; ++i) {
      const char* k = keys_.data() + i * length;
      const int c = order(k - length, k);
      if (c > 0 || (c == 0 && recnos_[i - 1] >= recnos_[i])) {
        ordered[p] = 0;
        return;
      }
    }
  });
  return std::find(ordered.begin(), ordered.end(), 0) == ordered.end();
}

KeyList collectKeys(std::size_t keyLength, std::uint32_t records,
                    const std::function<bool(std::uint32_t, std::string*)>& keyOf) {
  KeyList keys(keyLength);
  keys.reserve(records);
  std::string key;
  for (std::uint32_t r = 1; r <= records; ++r) {
    key.clear();
    if (keyOf(r, &key)) {
      key.resize(keyLength, ' ');
      keys.add(key, r);
    }
  }
  keys.sort();
  return keys;
}

Status writeCdx(const std::string& path, const std::vector<TagBuild>& tags) {
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (!validSpec(tags[i])) return Status::kInvalid;
    for (std::size_t j = 0; j < i; ++j)
      if (upper(tags[j].spec.name) == upper(tags[i].spec.name)) return Status::kInvalid;
  }
  std::string temp;
  os::UniqueFd owner = createHeldTemporary(path, &temp);
  if (!owner.valid()) return Status::kIoError;
  int fd = owner.get();
  struct stat st;
  // A new index is the user's as the table beside it: the umask narrows it.
  mode_t mode =
      ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~os::fileCreationMask());
  Status status = writeAll(fd, tags);
  // Closed only after the rename: the lock keeps sweepers off the file until it has its name.
  if (status == Status::kOk && (::fchmod(fd, mode) != 0 || ::fdatasync(fd) != 0 ||
                                ::rename(temp.c_str(), path.c_str()) != 0))
    status = Status::kIoError;
  if (status != Status::kOk) ::unlink(temp.c_str());
  return status;  // the descriptor closes here; fdatasync has already reported write errors
}

Status buildCdx(const std::vector<TagBuild>& tags, std::string* bytes) {
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (!validSpec(tags[i])) return Status::kInvalid;
    for (std::size_t j = 0; j < i; ++j)
      if (upper(tags[j].spec.name) == upper(tags[i].spec.name)) return Status::kInvalid;
  }
  os::UniqueFd fd(::memfd_create("cdx", MFD_CLOEXEC));
  if (!fd.valid()) return Status::kIoError;
  Status status = writeAll(fd.get(), tags);
  if (status != Status::kOk) return status;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return Status::kIoError;
  bytes->assign(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes->size()) {
    ssize_t n =
        ::pread(fd.get(), bytes->data() + done, bytes->size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Status::kIoError;
    done += static_cast<std::size_t>(n);
  }
  return Status::kOk;
}

Status replaceTags(const std::string& path, std::vector<TagBuild> tags,
                   const std::function<KeyType(const TagInfo&)>& typeOf) {
  std::vector<TagBuild> all;
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    Status st = Status::kOk;
    auto file = CdxFile::open(path, &st);
    if (!file) return st;
    for (const TagInfo& info : file->tags()) {
      auto same = std::find_if(tags.begin(), tags.end(), [&](const TagBuild& t) {
        return upper(t.spec.name) == upper(info.name);
      });
      if (same != tags.end()) {
        all.push_back(std::move(*same));
        tags.erase(same);
        continue;
      }
      TagBuild kept{{info.name, info.keyExpr, info.forExpr, info.unique, info.descending,
                     typeOf(info), info.keyLength},
                    KeyList(info.keyLength)};
      // Stored order is ascending: a descending tag's stored order is its order backwards.
      CdxCursor cursor(file.get(), info, kept.spec.type);
      if (info.descending) {
        for (bool ok = cursor.goBottom(); ok; ok = cursor.prev())
          kept.keys.add(cursor.key(), cursor.recno());
      } else {
        for (bool ok = cursor.goTop(); ok; ok = cursor.next())
          kept.keys.add(cursor.key(), cursor.recno());
      }
      if (cursor.status() != Status::kOk) return cursor.status();
      all.push_back(std::move(kept));
    }
  }
  for (TagBuild& t : tags) all.push_back(std::move(t));
  return writeCdx(path, all);
}

}  // namespace table::cdx

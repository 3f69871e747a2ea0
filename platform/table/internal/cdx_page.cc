#include "internal/cdx_page.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "internal/cdx_key.h"

namespace table::cdx {
namespace {

std::uint32_t lowMask(int bits) {
  return bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t{1} << bits) - 1;
}

int bitWidth(std::uint32_t v) {
  return static_cast<int>(std::bit_width(v));
}

// Copies n bytes eight at a time, the last word ending with the last byte (n of 8 or more), so
// that nothing past them is read or written.
void copyInWords(char* to, const char* from, std::size_t n) {
  if (n < 8) {
    std::memcpy(to, from, n);
    return;
  }
  for (std::size_t j = 0; j + 8 < n; j += 8) std::memcpy(to + j, from + j, 8);
  std::memcpy(to + n - 8, from + n - 8, 8);
}

// Copies n bytes eight at a time, reading and writing up to seven bytes past them.
void copyWords(char* to, const char* from, std::size_t n) {
  for (std::size_t j = 0; j < n; j += 8) {
    std::uint64_t w;
    std::memcpy(&w, from + j, 8);
    std::memcpy(to + j, &w, 8);
  }
}

// The `bytes` (1 to 8) little-endian bytes of a leaf entry at `at`: one load where the page
// holds eight bytes from there on.
std::uint64_t leafEntry(const unsigned char* page, std::size_t at, std::size_t bytes) {
  std::uint64_t v = 0;
  if (std::endian::native == std::endian::little && at + 8 <= kPageSize) {
    std::memcpy(&v, page + at, 8);
    if (bytes < 8) v &= (std::uint64_t{1} << (8 * bytes)) - 1;
  } else {
    for (std::size_t b = bytes; b-- > 0;) v = (v << 8) | page[at + b];
  }
  return v;
}

// The first j below n where a[j] and b[j] differ, else n: eight bytes at a time.
std::size_t firstDifference(const unsigned char* a, const unsigned char* b, std::size_t n) {
  std::size_t j = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; j + 8 <= n; j += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, a + j, 8);
      std::memcpy(&y, b + j, 8);
      if (x != y) return j + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
    }
    if (j < n && n >= 8) {
      // The rest as the last eight bytes: those before j are equal, so the first difference in
      // them is the first one.
      std::uint64_t x, y;
      std::memcpy(&x, a + n - 8, 8);
      std::memcpy(&y, b + n - 8, 8);
      return x == y ? n : n - 8 + static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
    }
  }
  while (j < n && a[j] == b[j]) ++j;
  return j;
}

// Key i of a leaf page put together from the back into *key, each key before it giving the
// leading bytes the next one shares; `start(k)` and `dup(k)` tell entry k's stored bytes.
template <class Start, class Dup>
void buildKey(const unsigned char* page, std::size_t i, std::size_t keyLength, char trail,
              Start start, Dup dup, std::string* key) {
  key->assign(keyLength, trail);
  std::size_t need = keyLength;
  for (std::size_t k = i + 1; k-- > 0 && need > 0;) {
    const std::size_t from = dup(k);
    if (from >= need) continue;
    const std::size_t stored = (k == 0 ? kPageSize : start(k - 1)) - start(k);
    const std::size_t upTo = std::min(need, from + stored);
    std::memcpy(key->data() + from, page + start(k), upTo - from);
    need = from;
  }
}

}  // namespace

Status decodeLeaf(const unsigned char* page, std::size_t keyLength, char trail, LeafNode* out) {
  std::uint16_t attr = get16(page + kNodeAttrOffset);
  if (!(attr & kNodeLeaf) || attr > (kNodeLeaf | kNodeRoot)) return Status::kCorrupt;
  std::size_t count = get16(page + kNodeCountOffset);
  std::uint32_t recMask = get32(page + kLeafRecMaskOffset);
  int recBits = page[kLeafRecBitsOffset];
  int dupBits = page[kLeafDupBitsOffset];
  int trailBits = page[kLeafTrailBitsOffset];
  std::size_t bytes = page[kLeafEntryBytesOffset];
  if (bytes < 1 || bytes > kMaxEntryBytes || recBits > 32 || dupBits > 8 || trailBits > 8 ||
      static_cast<std::size_t>(recBits + dupBits + trailBits) > bytes * 8 ||
      recMask != lowMask(recBits) || page[kLeafDupMaskOffset] != lowMask(dupBits) ||
      page[kLeafTrailMaskOffset] != lowMask(trailBits) || count * bytes > kLeafSpace)
    return Status::kCorrupt;

  out->attr = attr;
  out->left = get32(page + kNodeLeftOffset);
  out->right = get32(page + kNodeRightOffset);
  out->keyLength = keyLength;
  // Keys are put together eight bytes at a time: each copy may write up to seven bytes past its
  // end, which the next one (or the next key) writes again, the last key's into the slack.
  constexpr std::size_t kSlack = 8;
  out->keys.resize(count * keyLength + kSlack);
  out->recnos.resize(count);
  std::size_t keyEnd = kPageSize;                    // stored key bytes grow down to here
  std::size_t entryEnd = kLeafData + count * bytes;  // entries end here
  char* keys = out->keys.data();
  const std::uint32_t dupMask = lowMask(dupBits), trailMask = lowMask(trailBits);
  const std::uint64_t trailWord = 0x0101010101010101ull * static_cast<unsigned char>(trail);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t v = leafEntry(page, kLeafData + i * bytes, bytes);
    std::uint32_t recno = static_cast<std::uint32_t>(v) & recMask;
    std::size_t dup = (v >> recBits) & dupMask;
    std::size_t tail = (v >> (recBits + dupBits)) & trailMask;
    if (dup + tail > keyLength || (i == 0 && dup != 0)) return Status::kCorrupt;
    std::size_t stored = keyLength - dup - tail;
    if (keyEnd < entryEnd + stored) return Status::kCorrupt;
    keyEnd -= stored;
    char* key = keys + i * keyLength;
    copyWords(key, key - keyLength, dup);
    // The stored bytes end where the key before's begin; the first key's end the page.
    if (keyEnd + stored + 8 <= kPageSize)
      copyWords(key + dup, reinterpret_cast<const char*>(page) + keyEnd, stored);
    else
      std::memcpy(key + dup, page + keyEnd, stored);
    for (std::size_t j = dup + stored; j < keyLength; j += 8) std::memcpy(key + j, &trailWord, 8);
    // The first dup bytes are the key before's own: only the rest can put the two out of order.
    if (i > 0 && dup < keyLength) {
      const std::size_t rest = keyLength - dup;
      if (comparePrefix({key - keyLength + dup, rest}, {key + dup, rest}) > 0)
        return Status::kCorrupt;
    }
    out->recnos[i] = recno;
  }
  out->keys.resize(count * keyLength);
  return Status::kOk;
}

bool leafLowerBound(const unsigned char* page, std::size_t keyLength, char trail,
                    std::string_view value, bool strict, std::size_t* index, std::string* key,
                    std::uint32_t* recno) {
  const std::size_t count = get16(page + kNodeCountOffset);
  const std::uint32_t recMask = get32(page + kLeafRecMaskOffset);
  const int recBits = page[kLeafRecBitsOffset];
  const int dupBits = page[kLeafDupBitsOffset];
  const int trailBits = page[kLeafTrailBitsOffset];
  const std::size_t bytes = page[kLeafEntryBytesOffset];
  const std::uint32_t dupMask = lowMask(dupBits), trailMask = lowMask(trailBits);
  const auto* want = reinterpret_cast<const unsigned char*>(value.data());
  const std::size_t n = value.size();
  // Where each key's stored bytes begin and how many leading bytes it shares with the key before.
  std::array<std::uint16_t, kLeafSpace / kMinEntryBytes + 1> starts, dups;
  if (count > starts.size() || count * bytes > kLeafSpace) return false;  // narrower than ours
  std::size_t keyEnd = kPageSize;
  const std::size_t entryEnd = kLeafData + count * bytes;
  // Each entry in one load of eight bytes where the page holds them past the last entry.
  const bool wordEntries =
      std::endian::native == std::endian::little && bytes >= 1 && entryEnd - bytes + 8 <= kPageSize;
  const std::uint64_t entryMask =
      bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * bytes)) - 1;
  // A key that shares more leading bytes with the key before than that key shares with the value
  // (`same`), or all the bytes compared, compares as that key did: only the others are compared,
  // from the first byte they do not share on. Most keys are passed over by comparing two counts.
  std::size_t same = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t v;
    if (wordEntries) {
      std::memcpy(&v, page + kLeafData + i * bytes, 8);
      v &= entryMask;
    } else {
      v = leafEntry(page, kLeafData + i * bytes, bytes);
    }
    const std::size_t dup = (v >> recBits) & dupMask;
    const std::size_t tail = (v >> (recBits + dupBits)) & trailMask;
    if (dup + tail > keyLength || keyEnd < entryEnd + (keyLength - dup - tail)) return false;
    const std::size_t stored = keyLength - dup - tail;
    keyEnd -= stored;
    starts[i] = static_cast<std::uint16_t>(keyEnd);
    dups[i] = static_cast<std::uint16_t>(dup);
    if (i > 0 && (dup > same || dup >= n)) continue;  // below the value, as the key before
    // The key's bytes from dup on are the stored ones, then the trail byte (the first key
    // shares none: decodeLeaf accepted the page).
    const unsigned char* from = page + keyEnd;
    const std::size_t storedEnd = std::min(n, dup + stored);
    std::size_t j = dup + firstDifference(from, want + dup, storedEnd - dup);
    if (j == storedEnd)
      while (j < n && want[j] == static_cast<unsigned char>(trail)) ++j;
    same = j;
    if (j < n) {
      const unsigned char b = j < storedEnd ? from[j - dup] : static_cast<unsigned char>(trail);
      if (b < want[j]) continue;
    } else if (strict) {
      continue;
    }
    buildKey(
        page, i, keyLength, trail, [&](std::size_t k) { return starts[k]; },
        [&](std::size_t k) { return dups[k]; }, key);
    *index = i;
    *recno = static_cast<std::uint32_t>(v) & recMask;
    return true;
  }
  return false;
}

bool leafEntries(const unsigned char* page, std::size_t keyLength, LeafEntries* out) {
  const std::size_t count = get16(page + kNodeCountOffset);
  const std::uint32_t recMask = get32(page + kLeafRecMaskOffset);
  const int recBits = page[kLeafRecBitsOffset];
  const int dupBits = page[kLeafDupBitsOffset];
  const int trailBits = page[kLeafTrailBitsOffset];
  const std::size_t bytes = page[kLeafEntryBytesOffset];
  if (bytes < 1 || bytes > kMaxEntryBytes || recBits > 32 || dupBits > 8 || trailBits > 8 ||
      count * bytes > kLeafSpace)
    return false;
  const std::uint32_t dupMask = lowMask(dupBits), trailMask = lowMask(trailBits);
  out->left = get32(page + kNodeLeftOffset);
  out->right = get32(page + kNodeRightOffset);
  out->recnos.resize(count);
  out->dups.resize(count);
  out->starts.resize(count);
  std::size_t keyEnd = kPageSize;
  const std::size_t entryEnd = kLeafData + count * bytes;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t v = leafEntry(page, kLeafData + i * bytes, bytes);
    const std::size_t dup = (v >> recBits) & dupMask;
    const std::size_t tail = (v >> (recBits + dupBits)) & trailMask;
    if (dup + tail > keyLength || (i == 0 && dup != 0) ||
        keyEnd < entryEnd + (keyLength - dup - tail))
      return false;
    keyEnd -= keyLength - dup - tail;
    out->recnos[i] = static_cast<std::uint32_t>(v) & recMask;
    out->dups[i] = static_cast<std::uint16_t>(dup);
    out->starts[i] = static_cast<std::uint16_t>(keyEnd);
  }
  return true;
}

void leafEntryKey(const unsigned char* page, const LeafEntries& entries, std::size_t i,
                  std::size_t keyLength, char trail, std::string* key) {
  buildKey(
      page, i, keyLength, trail, [&](std::size_t k) { return entries.starts[k]; },
      [&](std::size_t k) { return entries.dups[k]; }, key);
}

Status decodeInterior(const unsigned char* page, std::size_t keyLength, InteriorNode* out,
                      bool checkOrder) {
  std::uint16_t attr = get16(page + kNodeAttrOffset);
  std::size_t count = get16(page + kNodeCountOffset);
  if (attr > kNodeRoot || count == 0 || count * (keyLength + 8) > kInteriorSpace)
    return Status::kCorrupt;
  out->attr = attr;
  out->left = get32(page + kNodeLeftOffset);
  out->right = get32(page + kNodeRightOffset);
  out->keyLength = keyLength;
  out->count = count;
  out->page = page;
  for (std::size_t i = 1; checkOrder && i < count; ++i)
    if (out->key(i - 1) > out->key(i)) return Status::kCorrupt;
  return Status::kOk;
}

LeafEncoder::LeafEncoder(std::size_t keyLength, char trail)
    : keyLength_(keyLength),
      trail_(trail),
      countBits_(bitWidth(static_cast<std::uint32_t>(keyLength))) {
  // One allocation each for a whole page: key changes make an encoder per change.
  constexpr std::size_t kMostEntries = kLeafSpace / kMinEntryBytes;
  recnos_.reserve(kMostEntries);
  dups_.reserve(kMostEntries);
  trails_.reserve(kMostEntries);
  // Room for a word written past the last stored byte, and the previous key whole.
  stored_.resize(kLeafSpace + 8);
  last_.resize(keyLength_);
}

std::size_t LeafEncoder::entryBytes(std::uint32_t maxRecno) const {
  std::size_t bits = static_cast<std::size_t>(bitWidth(maxRecno) + 2 * countBits_);
  return std::max(kMinEntryBytes, (bits + 7) / 8);
}

std::size_t LeafEncoder::trailOf(std::string_view key) const {
  std::size_t tail = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time from the end: the first that differ from the trail byte end it.
    const std::uint64_t trailWord = 0x0101010101010101ull * static_cast<unsigned char>(trail_);
    while (tail + 8 <= keyLength_) {
      std::uint64_t w;
      std::memcpy(&w, key.data() + keyLength_ - tail - 8, 8);
      if (w != trailWord) {
        tail += static_cast<std::size_t>(std::countl_zero(w ^ trailWord)) / 8;
        break;
      }
      tail += 8;
    }
    if (tail % 8 == 0)
      while (tail < keyLength_ && key[keyLength_ - 1 - tail] == trail_) ++tail;
  } else {
    while (tail < keyLength_ && key[keyLength_ - 1 - tail] == trail_) ++tail;
  }
  return tail;
}

std::size_t LeafEncoder::sharedHead(std::string_view previous, std::string_view key,
                                    std::size_t limit) {
  constexpr bool kLittle = std::endian::native == std::endian::little;
  // Sorted keys share long heads: eight bytes at a time while they agree, the first byte that
  // differs found in the word.
  std::size_t dup = 0;
  while (dup + 8 <= limit) {
    std::uint64_t a, b;
    std::memcpy(&a, previous.data() + dup, 8);
    std::memcpy(&b, key.data() + dup, 8);
    if (a != b && kLittle) return dup + static_cast<std::size_t>(std::countr_zero(a ^ b)) / 8;
    if (a != b) break;
    dup += 8;
  }
  while (dup < limit && previous[dup] == key[dup]) ++dup;
  return dup;
}

bool LeafEncoder::add(std::string_view key, std::uint32_t recno) {
  const std::size_t tail = trailOf(key);
  const std::size_t dup = recnos_.empty() ? 0 : sharedHead(last_, key, keyLength_ - tail);
  if (!fits(recnos_.size() + 1, std::max(maxRecno_, recno), storedSize_ + keyLength_ - dup - tail))
    return false;
  place(key, recno, dup, tail);
  return true;
}

void LeafEncoder::place(std::string_view key, std::uint32_t recno, std::size_t dup,
                        std::size_t tail) {
  constexpr bool kLittle = std::endian::native == std::endian::little;
  const std::size_t stored = keyLength_ - dup - tail;
  recnos_.push_back(recno);
  dups_.push_back(static_cast<std::uint8_t>(dup));
  trails_.push_back(static_cast<std::uint8_t>(tail));
  // Both copies in words of fixed size (a call each for a few bytes cost more than the rest of
  // the entry): the stored part's last word may reach back into the shared head, the key's
  // always lies inside the key.
  char* to = stored_.data() + storedSize_;
  const char* from = key.data() + dup;
  if (kLittle && stored > 0 && stored < 8 && dup + stored >= 8) {
    std::uint64_t w;
    std::memcpy(&w, from + stored - 8, 8);
    w >>= 8 * (8 - stored);
    std::memcpy(to, &w, 8);  // the bytes past the stored ones are overwritten or never read
  } else {
    copyInWords(to, from, stored);
  }
  storedSize_ += stored;
  copyInWords(last_.data(), key.data(), keyLength_);
  maxRecno_ = std::max(maxRecno_, recno);
}

void LeafEncoder::encode(std::uint16_t attr, std::uint32_t left, std::uint32_t right,
                         unsigned char* page) const {
  std::memset(page, 0, kPageSize);
  std::size_t bytes = entryBytes(maxRecno_);
  // Spare bits go to the record number, up to the 32 its mask can hold (short keys with record
  // numbers near 2^32 leave a few bits unused).
  int recBits = std::min(32, static_cast<int>(bytes * 8) - 2 * countBits_);
  put16(page + kNodeAttrOffset, attr);
  put16(page + kNodeCountOffset, static_cast<std::uint16_t>(recnos_.size()));
  put32(page + kNodeLeftOffset, left);
  put32(page + kNodeRightOffset, right);
  put16(page + kLeafFreeOffset,
        static_cast<std::uint16_t>(kLeafSpace - recnos_.size() * bytes - storedSize_));
  put32(page + kLeafRecMaskOffset, lowMask(recBits));
  page[kLeafDupMaskOffset] = static_cast<unsigned char>(lowMask(countBits_));
  page[kLeafTrailMaskOffset] = static_cast<unsigned char>(lowMask(countBits_));
  page[kLeafRecBitsOffset] = static_cast<unsigned char>(recBits);
  page[kLeafDupBitsOffset] = static_cast<unsigned char>(countBits_);
  page[kLeafTrailBitsOffset] = static_cast<unsigned char>(countBits_);
  page[kLeafEntryBytesOffset] = static_cast<unsigned char>(bytes);
  // The entries first, each as one word where the page has room for it: its bytes past the
  // entry's are zeros (its fields fill `bytes` at most), and whatever they cover, the next entry,
  // the free space or the stored keys, is written after them or zero already.
  for (std::size_t i = 0; i < recnos_.size(); ++i) {
    const std::uint64_t v = recnos_[i] | (std::uint64_t{dups_[i]} << recBits) |
                            (std::uint64_t{trails_[i]} << (recBits + countBits_));
    const std::size_t at = kLeafData + i * bytes;
    if (std::endian::native == std::endian::little && at + 8 <= kPageSize) {
      std::memcpy(page + at, &v, 8);
    } else {
      for (std::size_t b = 0; b < bytes; ++b)
        page[at + b] = static_cast<unsigned char>(v >> (8 * b));
    }
  }
  std::size_t keyEnd = kPageSize;
  std::size_t from = 0;
  for (std::size_t i = 0; i < recnos_.size(); ++i) {
    const std::size_t stored = keyLength_ - dups_[i] - trails_[i];
    keyEnd -= stored;
    copyInWords(reinterpret_cast<char*>(page) + keyEnd, stored_.data() + from, stored);
    from += stored;
  }
}

void LeafEncoder::reset(std::size_t keyLength, char trail) {
  keyLength_ = keyLength;
  trail_ = trail;
  countBits_ = bitWidth(static_cast<std::uint32_t>(keyLength));
  last_.resize(keyLength);
  clear();
}

void LeafEncoder::clear() {
  recnos_.clear();
  dups_.clear();
  trails_.clear();
  storedSize_ = 0;
  maxRecno_ = 0;
}

InteriorEncoder::InteriorEncoder(std::size_t keyLength) : keyLength_(keyLength) {}

bool InteriorEncoder::add(std::string_view key, std::uint32_t recno, std::uint32_t child) {
  if (count_ >= capacity()) return false;
  data_.append(key);
  unsigned char tail[8];
  put32be(tail, recno);
  put32be(tail + 4, child);
  data_.append(reinterpret_cast<const char*>(tail), 8);
  ++count_;
  return true;
}

void InteriorEncoder::encode(std::uint16_t attr, std::uint32_t left, std::uint32_t right,
                             unsigned char* page) const {
  std::memset(page, 0, kPageSize);
  put16(page + kNodeAttrOffset, attr);
  put16(page + kNodeCountOffset, static_cast<std::uint16_t>(count_));
  put32(page + kNodeLeftOffset, left);
  put32(page + kNodeRightOffset, right);
  std::memcpy(page + kInteriorData, data_.data(), data_.size());
}

}  // namespace table::cdx

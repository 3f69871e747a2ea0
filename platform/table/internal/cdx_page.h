// Decoding and encoding of single CDX nodes (compact leaf and interior pages). Decoding checks
// every field against the page and the key length and reports a damaged page as kCorrupt;
// encoding chooses the bit widths of a leaf from the key length and the largest record number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal/cdx_format.h"

namespace table::cdx {

// kNotFound: an entry to remove is not in the tag.
enum class Status { kOk, kCorrupt, kIoError, kInvalid, kNotFound };

// A decoded leaf: its keys expanded to the full key length, ascending.
struct LeafNode {
  std::uint16_t attr = 0;
  std::uint32_t left = kNoPage;
  std::uint32_t right = kNoPage;
  std::size_t keyLength = 0;
  std::string keys;  // size() * keyLength bytes
  std::vector<std::uint32_t> recnos;

  std::size_t size() const { return recnos.size(); }
  std::string_view key(std::size_t i) const {
    return std::string_view(keys).substr(i * keyLength, keyLength);
  }
};

// An interior node read in place: valid while the page bytes are.
struct InteriorNode {
  std::uint16_t attr = 0;
  std::uint32_t left = kNoPage;
  std::uint32_t right = kNoPage;
  std::size_t keyLength = 0;
  std::size_t count = 0;
  const unsigned char* page = nullptr;

  std::string_view key(std::size_t i) const {
    return {reinterpret_cast<const char*>(entry(i)), keyLength};
  }
  std::uint32_t recno(std::size_t i) const { return get32be(entry(i) + keyLength); }
  std::uint32_t child(std::size_t i) const { return get32be(entry(i) + keyLength + 4); }

 private:
  const unsigned char* entry(std::size_t i) const {
    return page + kInteriorData + i * (keyLength + 8);
  }
};

inline bool isLeafPage(const unsigned char* page) {
  return (get16(page + kNodeAttrOffset) & kNodeLeaf) != 0;
}
inline std::uint16_t pageKeyCount(const unsigned char* page) {
  return get16(page + kNodeCountOffset);
}

// REQUIRES: page holds kPageSize bytes; 1 <= keyLength <= kMaxKeyLength. kCorrupt when a field
// is out of range, the entries and key bytes overlap, or the keys are not ascending.
Status decodeLeaf(const unsigned char* page, std::size_t keyLength, char trail, LeafNode* out);
// The first entry of a leaf page whose key, compared by prefix with `value` (comparePrefix), is
// not below it (above it when `strict`), found without expanding the keys into a node (only the
// keys up to it are put together, one at a time): its index, its key (keyLength bytes, into *key)
// and record number. False when every key is below the value, or when an entry does not fit the
// page (decode such a page).
// REQUIRES: decodeLeaf accepted the page with these keyLength and trail (so its keys ascend);
// value.size() <= keyLength.
bool leafLowerBound(const unsigned char* page, std::size_t keyLength, char trail,
                    std::string_view value, bool strict, std::size_t* index, std::string* key,
                    std::uint32_t* recno);
// A leaf's entries read without expanding their keys: what a walk that tests record numbers
// needs, and where each key's stored bytes lie, so that only the keys it stops on are built.
struct LeafEntries {
  std::uint32_t left = kNoPage;
  std::uint32_t right = kNoPage;
  std::vector<std::uint32_t> recnos;
  std::vector<std::uint16_t> dups;    // leading bytes each key shares with the key before
  std::vector<std::uint16_t> starts;  // where its stored bytes begin (they end where the key
                                      // before's begin; the first key's end the page)
  std::size_t size() const { return recnos.size(); }
};
// Reads the entries of a leaf page into *out (its vectors reused). False when a field does not
// fit the page (decode such a page: decodeLeaf tells what is wrong).
// REQUIRES: decodeLeaf accepted the page with this keyLength (so its keys ascend).
bool leafEntries(const unsigned char* page, std::size_t keyLength, LeafEntries* out);
// The key of entry i of the page leafEntries read into `entries`, keyLength bytes, into *key.
void leafEntryKey(const unsigned char* page, const LeafEntries& entries, std::size_t i,
                  std::size_t keyLength, char trail, std::string* key);
// An interior page that decodeInterior accepted before with this key length, read as it lies
// without its fields checked again (the bytes it accepted are the same).
inline void interiorInPlace(const unsigned char* page, std::size_t keyLength, InteriorNode* out) {
  out->attr = get16(page + kNodeAttrOffset);
  out->left = get32(page + kNodeLeftOffset);
  out->right = get32(page + kNodeRightOffset);
  out->keyLength = keyLength;
  out->count = get16(page + kNodeCountOffset);
  out->page = page;
}
// `checkOrder` false skips the key-order check, for a page whose order was checked before.
Status decodeInterior(const unsigned char* page, std::size_t keyLength, InteriorNode* out,
                      bool checkOrder = true);

// Fills one leaf page entry by entry.
class LeafEncoder {
 public:
  LeafEncoder(std::size_t keyLength, char trail);

  // Adds a key (exactly keyLength bytes, not below the previous one). False, and nothing
  // changed, when it does not fit.
  bool add(std::string_view key, std::uint32_t recno);
  // The parts of add() a caller that lays out many leaves at once computes ahead: the trail
  // bytes ending `key`, the head `key` shares with `previous` (at most `limit` bytes), and
  // whether `entries` entries with record numbers up to `maxRecno` and `storedBytes` key bytes
  // fill no more than one page.
  std::size_t trailOf(std::string_view key) const;
  static std::size_t sharedHead(std::string_view previous, std::string_view key, std::size_t limit);
  bool fits(std::size_t entries, std::uint32_t maxRecno, std::size_t storedBytes) const {
    return fitsWidth(entries, entryBytes(maxRecno), storedBytes);
  }
  // The same for entries of `width` bytes each, entryBytes() of their highest record number.
  static bool fitsWidth(std::size_t entries, std::size_t width, std::size_t storedBytes) {
    return entries * width + storedBytes <= kLeafSpace;
  }
  // The bytes of each entry on a page whose highest record number is `maxRecno`.
  std::size_t entryBytes(std::uint32_t maxRecno) const;
  // add() of a key whose head shared with the previous one (0 for the first) and trail are
  // known, and that fits().
  void place(std::string_view key, std::uint32_t recno, std::size_t dup, std::size_t tail);
  std::size_t size() const { return recnos_.size(); }
  bool empty() const { return recnos_.empty(); }
  std::string_view lastKey() const { return recnos_.empty() ? std::string_view() : last_; }
  std::uint32_t lastRecno() const { return recnos_.empty() ? 0 : recnos_.back(); }
  // Writes the page (kPageSize bytes) with the given attributes and siblings.
  void encode(std::uint16_t attr, std::uint32_t left, std::uint32_t right,
              unsigned char* page) const;
  void clear();
  // Empty, for keys of another length or trail byte.
  void reset(std::size_t keyLength, char trail);

 private:
  std::size_t keyLength_;
  char trail_;
  int countBits_;  // bits of the duplicate and of the trail count
  std::vector<std::uint32_t> recnos_;
  std::vector<std::uint8_t> dups_, trails_;
  std::string stored_;          // the stored parts of the keys, in order, then room for a word
  std::size_t storedSize_ = 0;  // the bytes of stored_ they take
  std::string last_;            // the previous key, whole (while an entry is held)
  std::uint32_t maxRecno_ = 0;
};

// Fills one interior page.
class InteriorEncoder {
 public:
  explicit InteriorEncoder(std::size_t keyLength);
  std::size_t capacity() const { return kInteriorSpace / (keyLength_ + 8); }
  // False when the page is full.
  bool add(std::string_view key, std::uint32_t recno, std::uint32_t child);
  std::size_t size() const { return count_; }
  void encode(std::uint16_t attr, std::uint32_t left, std::uint32_t right,
              unsigned char* page) const;
  void clear() {
    count_ = 0;
    data_.clear();
  }

 private:
  std::size_t keyLength_;
  std::size_t count_ = 0;
  std::string data_;
};

}  // namespace table::cdx

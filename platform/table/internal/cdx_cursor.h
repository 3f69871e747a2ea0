// A position in one tag of a CDX file, moved in the tag's order (a descending tag reads its
// ascending keys backwards). Reads pages only; it never reads a record.
//
// The file may change under the cursor (CdxFile::insertKey, removeKey, or another process): every
// positioning starts from the tag's current root, and a step after a change first finds the
// cursor's entry (key and record number) again, or the entry that took its place.
//
// A damaged page (bad field, keys out of order, sibling or child pointers that loop or leave the
// file) sets status() to kCorrupt: the cursor then stands on no key and every move fails, so a
// damaged index never yields a wrong record silently.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/cdx_file.h"
#include "internal/cdx_key.h"

namespace table::cdx {

class CdxCursor {
 public:
  // REQUIRES: `file` outlives the cursor; `tag` is one of its tags.
  CdxCursor(CdxFile* file, const TagInfo& tag, KeyType type);

  const TagInfo& tag() const { return tag_; }
  KeyType keyType() const { return type_; }
  Status status() const { return status_; }

  // True when the cursor stands on a key.
  bool valid() const { return valid_; }
  // REQUIRES: valid(). The key (keyLength bytes) and its record number.
  std::string_view key() const { return lazy_ ? std::string_view(lazyKey_) : leaf_->key(index_); }
  std::uint32_t recno() const { return lazy_ ? lazyRecno_ : leaf_->recnos[index_]; }

  // First / last key in the tag's order; false (not valid) for an empty tag.
  bool goTop();
  bool goBottom();
  // One key on; false at the edge, where the cursor stays on its key. After a change of the file
  // the step is taken from the cursor's entry found again; when that entry was removed, the
  // entries that follow and precede its place are the next and previous ones.
  bool next();
  bool prev();
  // From the cursor's entry on, the first entry in the tag's order whose record number `wanted`
  // accepts, stepping as next() does: true standing on it; false at the edge (on the last key)
  // or on damage. The entries turned down cost no step each: a decoded leaf's are tested where
  // they lie, and a leaf decoded (and so checked) before whose decoding is not at hand is read
  // without expanding its keys, only the key of the entry stood on being built.
  // REQUIRES: `wanted` changes nothing in the file.
  bool nextWhere(const std::function<bool(std::uint32_t)>& wanted);

  // The record numbers of every entry of the tag that `wanted` accepts, in the tag's order, onto
  // the end of *out: what nextWhere from goTop() on would stand on one after the other, read leaf
  // by leaf without a step, a key built, or a leaf decoded per entry. The cursor stands on no key
  // afterwards. False on damage (status() says so) or a failed read; *out then holds part.
  // REQUIRES: `wanted` changes nothing in the file; the caller holds one movement's read
  // (CdxFile::beginStep) and takes the walk again when changeCount() moved meanwhile.
  bool recnosWhere(const std::function<bool(std::uint32_t)>& wanted,
                   std::vector<std::uint32_t>* out);

  // The record numbers of up to `max` entries that follow the cursor's in the tag's order
  // (that precede it with !forward) within the leaf it stands in, into `out`, as the leaf read
  // last holds them: no page is read and the cursor does not move. 0 when it stands on no key.
  // A guess of the next steps' records, to read them early: the file may have changed since.
  std::size_t recnosAhead(bool forward, std::uint32_t* out, std::size_t max) const;

  // Seeks `value` (key bytes: see seekKey in cdx_key.h). A key that begins with the value is a
  // match; found: the cursor stands on the first match in the tag's order (the last one with
  // `last`). Not found: with `soft` on the first key after the value in the tag's order (not
  // valid when there is none), without it on no key. Returns found.
  bool seek(std::string_view value, bool soft = false, bool last = false);

  // Keys from `top` to `bottom` in the tag's order, both with the seek's prefix rule and
  // either end open when absent. Reads leaf counts only, the boundary leaves whole.
  std::uint64_t keyCount(std::optional<std::string_view> top = std::nullopt,
                         std::optional<std::string_view> bottom = std::nullopt);

 private:
  // Ascending primitives over the stored order.
  bool first();
  bool lastKey();
  bool forward();
  bool backward();
  bool lowerBound(std::string_view value, bool strict);  // first key >= value (> when strict)
  bool descend(std::string_view value, bool strict);
  // The leaf a walk from the root ended in, not yet loaded.
  struct LeafPage {
    std::uint32_t offset = 0;
    Page page;
  };
  // `inPlace` may position the cursor on the leaf's page without decoding it (see lazy_); false
  // when it did not.
  template <class Before, class InPlace>
  bool descendTo(Before before, InPlace inPlace);
  // Decodes the leaf a lazy positioning stands in; false (with the status set) when it fails.
  bool materialize();
  bool findEntry(std::string_view key, std::uint32_t recno);  // first entry >= (key, recno)
  bool stepForward();
  bool stepBackward();
  // From the current leaf's last entry on to the first entry of the next leaf that has entries;
  // at the end the cursor stays on that last entry.
  bool nextLeaf();
  // Whether the cursor stands in the leaf inPlace_ holds (see below).
  bool inPlaceCurrent() const;
  void standInPlace(std::size_t index);
  bool stale() const { return changes_ != file_->changeCount(); }
  // With `at`, the leaf is handed back there instead of loaded.
  template <class Pick>
  bool findLeaf(Pick pick, LeafPage* at = nullptr);
  // `page`: the leaf's page when the caller has it at hand.
  bool loadLeaf(std::uint32_t offset, const Page* page = nullptr);
  bool fail(Status status);

  CdxFile* file_;
  TagInfo tag_;
  KeyType type_;
  char trail_;
  Status status_ = Status::kOk;
  std::shared_ptr<const LeafNode> leaf_;           // the current leaf, decoded (shared, never null)
  std::uint32_t leafOffset_ = 0;                   // its file offset
  std::uint64_t leafChanges_ = ~std::uint64_t{0};  // the file's change count leaf_ is from
  std::size_t index_ = 0;                          // the current key in it
  bool valid_ = false;
  std::uint64_t siblingSteps_ = 0;             // leaf-to-leaf moves since the last positioning
  std::uint64_t changes_ = ~std::uint64_t{0};  // the file's change count tag_.root is from
  int leafDepth_ = 0;                          // levels above the leaves at the last walk
  // A seek found its entry in a leaf whose decoding was not at hand by reading the page in place
  // (leafLowerBound): the cursor stands on entry index_ of the leaf at leafOffset_ with the key
  // and record number below, and leaf_ is not that leaf (leafChanges_ says so). A step decodes
  // it first (materialize); a seek does without, which spares most seeks the decoding.
  bool lazy_ = false;
  std::string lazyKey_;
  std::uint32_t lazyRecno_ = 0;
  std::uint64_t lazyChanges_ = 0;  // the file's change count at that seek
  // A walk (nextWhere, and the steps after it) stands in leaves read in place the same way: the
  // leaf at inPlaceOffset_ read by leafEntries at change count inPlaceChanges_, its page held.
  LeafEntries inPlace_;
  Page inPlacePage_;
  std::uint32_t inPlaceOffset_ = 0;
  std::uint64_t inPlaceChanges_ = 0;
};

}  // namespace table::cdx

// In-place changes of one tag's B-tree: inserting and removing single entries with page splits,
// merges of thin neighbours, root growth and collapse, and the file's free-page list.
//
// The tree keeps the builder's shape: leaves in the compact layout, interior entries whose key
// and record number are exactly the greatest entry of their child, both levels chained by their
// left and right pointers, the root marked. A change reads every page it needs first and puts
// its pages into the cache only when it has succeeded, so a damaged page fails it (kCorrupt)
// with nothing changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "internal/cdx_file.h"
#include "internal/key_runs.h"
#include "internal/mapped_bytes.h"

namespace table::cdx {

// Deeper than any real tree; stops child-pointer loops.
inline constexpr int kMaxTreeDepth = 48;

// The stored order of entries: by key bytes, equal keys by record number.
inline int compareEntry(std::string_view a, std::uint32_t ra, std::string_view b,
                        std::uint32_t rb) {
  int c = comparePrefix(a, b);
  if (c != 0) return c;
  return ra < rb ? -1 : ra > rb ? 1 : 0;
}

// Whether a node may lie at `offset` of a file of `size` bytes.
inline bool validNodeOffset(std::uint32_t offset, std::uint64_t size) {
  return offset % kPageSize == 0 && offset >= kHeaderSize &&
         std::uint64_t{offset} + kPageSize <= size;
}

// One change of one tag. Used through CdxFile::insertKey and removeKey.
class TreeUpdate {
 public:
  // REQUIRES: `file` is writable and outlives this object; `tag` is one of its tags.
  TreeUpdate(CdxFile* file, const TagInfo& tag, KeyType type);

  // REQUIRES: key.size() == tag.keyLength. Each may be called once per object.
  Status insert(std::string_view key, std::uint32_t recno);
  Status remove(std::string_view key, std::uint32_t recno);
  // See CdxFile::insertFirst.
  Status insertFirst(std::string_view key, std::uint32_t recno, std::uint32_t* holder);
  // See CdxFile::handOverKey: *next is what follower() gave; *handed false when the entry was
  // only removed (its neighbours on the page unknown), and the caller then inserts *next.
  Status handOver(std::string_view key, std::uint32_t recno,
                  const std::function<std::uint32_t()>& follower, std::uint32_t* next,
                  bool* handed);

  // One entry to insert.
  struct Entry {
    std::string_view key;
    std::uint32_t recno;
  };
  // Inserts entries[from], and after it the following entries while they belong to the same
  // leaf, with one walk and one write of that leaf (and of what its growth reaches above it);
  // entries already there are skipped. A unique tag takes an entry as CdxFile::insertFirst and
  // drops its key's entry of a higher record number. *next: the first entry not taken.
  // kNotFound, nothing changed and *next == from, when a unique tag's entries[from] has its
  // neighbour on another page (the caller then looks with a cursor); otherwise as insert.
  // REQUIRES: entries ascending by key and record number, each key tag.keyLength long.
  Status insertRun(const std::vector<Entry>& entries, std::size_t from, std::size_t* next);
  // For a unique tag: sets the entry of keys[from], and after it of the following keys while they
  // belong to the same leaf, to the record `decide(i, present)` gives for key i and the record
  // that holds it now (0: none; 0 given: no entry), with one walk and one write of that leaf (and
  // of what its change reaches above it). *next: the first key not taken.
  // REQUIRES: keys distinct and ascending, each tag.keyLength long.
  Status holderRun(const std::vector<std::string_view>& keys, std::size_t from, std::size_t* next,
                   const std::function<std::uint32_t(std::size_t, std::uint32_t)>& decide);
  // Puts every one of `entries` in by writing the tag anew, when they fall into a good part of
  // its leaves (never for a few hundred or fewer; *merged false and nothing changed otherwise):
  // its leaves are read in order, merged with the entries and written full, on the tag's own
  // pages first, and the interior levels are built over them. Entries already there are skipped;
  // a unique tag keeps the lowest record number of each key that an entry brings. kCorrupt for
  // a damaged page, with nothing changed. REQUIRES: as for insertRun.
  // In four steps, so that the tags of one file can build their leaves side by side (see
  // mergeTags): planMerge reads the tree above the leaves and decides; loadMerge takes the
  // cached leaves out of the cache (they are written anew); buildMerge makes the new leaves from
  // the old, reading those not cached from the file's descriptor and touching neither the cache
  // nor this object (any thread may run it while the calling thread changes other tags), and
  // lets each old one go once read; placeMerge writes the new ones. The file may take other
  // tags' changes between planning and placing.
  // The tag's leaves, left to right, read from the pages above them. kCorrupt for a damaged page.
  Status leafOffsets(std::vector<std::uint32_t>* out);

  // Sorted entries handed to buildMerge one at a time. `key` stays valid until the next call.
  class Source {
   public:
    virtual ~Source() = default;
    // The next entry; false at the end or on a failure (ok() tells which).
    virtual bool next(std::string_view* key, std::uint32_t* recno) = 0;
    virtual bool ok() const { return true; }
  };

  struct Merge;
  // `spilled`: entries besides `entries` that buildMerge draws from elsewhere (sorted runs); the
  // tag is then written anew whatever they are.
  Status planMerge(const std::vector<Entry>& entries, std::size_t spilled, Merge* merge,
                   bool* merged);
  Status loadMerge(Merge* merge);
  Status buildMerge(Source& entries, Merge* merge) const;
  Status placeMerge(Merge* merge);

  struct Node;

 private:
  struct Piece;
  struct Path;
  struct Levels;

  Status readLevels(Levels* out);

  // `cached`, when given, receives the cache's page object as held here, valid until the next
  // read (null for a page this change holds).
  const unsigned char* read(std::uint32_t offset, Status* status, const Page** cached = nullptr);
  unsigned char* change(std::uint32_t offset, Status* status);
  unsigned char* fresh(std::uint32_t offset);  // a zeroed page to write whole
  Status readNode(std::uint32_t offset, Node* out);
  Status descend(std::string_view key, std::uint32_t recno, Path* path);
  Status finish(Path& path, bool fillLeft);
  Status settleRoot(Node& root, bool fillLeft);
  // `encoded`: the reused leaf encoder holds every entry of the leaf `node` (thin() filled it).
  Status store(const Node& node, bool root, bool fillLeft, std::vector<Piece>* pieces,
               bool encoded = false);
  Status relink(std::uint32_t offset, std::size_t field, std::uint32_t value);
  Status unlink(const Node& node);
  Status allocate(std::uint32_t* offset);
  Status release(std::uint32_t offset);
  Status setRoot(std::uint32_t offset);
  Status join(Node& left, const Node& right, bool* joined);
  // *encoded: see store().
  bool thin(const Node& node, bool* encoded) const;
  bool fitsOnePage(const Node& node) const;

  CdxFile* file_;
  const TagInfo& tag_;
  char trail_;
  std::size_t keyLength_;
  std::unordered_map<std::uint32_t, std::string> pending_;  // pages changed so far
  std::vector<Page> held_;                                  // cached pages read so far
  std::uint64_t size_;                                      // the file's size after the change
  bool shrinking_ = false;  // a removal: thin nodes may join their neighbours
};

struct TreeUpdate::Merge {
  std::vector<std::uint32_t> pool;         // the tag's own pages, in file order
  std::vector<std::uint32_t> leafOffsets;  // its leaves, left to right
  // ... those loaded from the cache; the others (null) are read from `fd` as they are built.
  std::vector<Page> leaves;
  int fd = -1;
  // The new leaves, kPageSize bytes each, their siblings not yet linked, with the greatest
  // entry of each (lastKeys: keyLength bytes each, one after another).
  MappedBytes images;  // made on a build thread, let go on the calling one
  std::string lastKeys;
  std::vector<std::uint32_t> lastRecnos;
  std::size_t spilledBytes = 0;  // of the entries drawn from runs, what the new leaves take about
};

// The queued entries of one tag, for mergeTags.
struct TagEntries {
  const TagInfo* tag = nullptr;
  KeyType type = KeyType::kCharacter;
  // In any order; sorted by mergeTags, and emptied once the tag is written anew, with `keys`
  // (the bytes their keys lie in, when given with them).
  std::vector<TreeUpdate::Entry> entries;
  std::string keys;
  // Entries spilled before as sorted runs of `runFile`, merged with `entries` as they are read.
  const RunFile* runFile = nullptr;
  std::vector<KeyRun> runs;
  bool merged = false;  // the tag was written anew with them
  Status status = Status::kOk;
};
// Sorts entries into stored order (key bytes, equal keys by record number).
void sortEntries(std::vector<TreeUpdate::Entry>& entries);

// What the new leaves of the tags loaded and not yet placed may hold at once, about.
inline constexpr std::size_t kMergeBuildBudget = std::size_t{96} << 20;
// Sorts each tag's entries and writes anew every tag where TreeUpdate::planMerge finds that worth
// it; the sorting and the building of the new leaves run side by side, one tag a thread, as
// many tags loaded at once as `budget` (bytes of new leaves held) lets, and always one. The budget
// changes when the tags are built, never what is written.
void mergeTags(CdxFile* file, std::vector<TagEntries>& tags,
               std::size_t budget = kMergeBuildBudget);

// What checkTag counts.
struct TagStats {
  std::uint64_t keys = 0;
  std::uint64_t leaves = 0;
  std::uint64_t interiors = 0;
  std::uint64_t freePages = 0;  // on the file's free list
  int depth = 0;                // levels, the leaves included
};

// Checks a tag page by page: every page decodes; each level's sibling chain runs left to right
// without gaps or loops; every interior entry is exactly its child's greatest entry; only the
// root carries the root mark and only the root may be empty; entries are strictly ascending by
// key and record number across the leaves; the free list is made of free pages the tag does not
// use. kOk with *stats filled, or kCorrupt.
Status checkTag(CdxFile& file, const TagInfo& tag, KeyType type, TagStats* stats);

}  // namespace table::cdx

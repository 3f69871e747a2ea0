// Writing whole CDX files: every tag's pages bottom-up from its sorted keys (full leaves, then
// each interior level), the tag headers and the tag directory. A file is written under a
// temporary name in the same folder and renamed over the target, so readers see the old file or
// the complete new one, never a half-written index.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/cdx_file.h"
#include "internal/cdx_key.h"
#include "internal/key_runs.h"

namespace table::cdx {

// The keys of one tag: fixed-length keys with their record numbers, in memory, and, for a build
// that holds only part of them at a time, the sorted runs spilled before them.
class KeyList {
 public:
  explicit KeyList(std::size_t keyLength = 0) : keyLength_(keyLength) {}

  std::size_t keyLength() const { return keyLength_; }
  // REQUIRES: key.size() == keyLength() (character keys: characterKey pads them); recno is
  // higher than every record number spilled before.
  void add(std::string_view key, std::uint32_t recno);
  void reserve(std::size_t n);
  // Takes `keys` (recnos.size() keys back to back) and their records in place of the entries in
  // memory. REQUIRES: keys.size() == recnos.size() * keyLength().
  void adopt(std::string keys, std::vector<std::uint32_t> recnos);
  // Orders by key bytes, equal keys by record number: the order every tag is stored in. Sorts
  // in place, with sortScratchPerKey() bytes a key of scratch besides the keys.
  void sort();
  static std::size_t sortScratchPerKey(std::size_t keyLength);
  // True once sort() ran and no entry was added since; else checked key by key.
  bool isSorted() const;
  // Sorts the keys in memory and moves them to `file` as one run, which frees their memory;
  // `unique` keeps only the first entry of each key. False on a write error.
  bool spill(const std::shared_ptr<RunFile>& file, bool unique);
  // Every entry in stored order, the spilled runs merged with the keys in memory.
  // REQUIRES: sorted.
  std::unique_ptr<KeyMerge> merge() const;
  // Lets go of the entries in memory (their memory freed beside the caller when it is large),
  // as a build done with them does; the spilled runs stay.
  void releaseBeside();
  // Whether runs were spilled: else every entry is in memory, in stored order once sorted.
  bool spilled() const { return !runs_.empty(); }

  // The entries in memory.
  std::size_t size() const { return recnos_.size(); }
  // Every entry, spilled ones included.
  std::size_t count() const;
  std::string_view key(std::size_t i) const {
    return std::string_view(keys_).substr(i * keyLength_, keyLength_);
  }
  std::uint32_t recno(std::size_t i) const { return recnos_[i]; }

 private:
  static constexpr std::size_t kSortHeadLength = 24;

  std::size_t keyLength_;
  std::string keys_;  // size() * keyLength_ bytes
  std::vector<std::uint32_t> recnos_;
  std::shared_ptr<RunFile> file_;  // where runs_ lie; null until the first spill
  std::vector<KeyRun> runs_;       // in the order they were spilled
  bool sorted_ = false;            // the entries in memory are known to be in stored order
};

// The keys of records 1..records, in record order: keyOf fills the key of a record and returns
// false to leave the record out (its FOR condition is false). Sorted on return.
KeyList collectKeys(std::size_t keyLength, std::uint32_t records,
                    const std::function<bool(std::uint32_t recno, std::string* key)>& keyOf);

// The number of keys in memory from which a tag's leaves are encoded on a few threads (the file
// is the same); a test lowers it to take that path on a few keys.
std::size_t& keysForThreads();

struct TagSpec {
  std::string name;     // 1-10 characters; stored in upper case
  std::string keyExpr;  // expression texts stored with the tag (Windows-1252)
  std::string forExpr;  // empty: no condition
  bool unique = false;  // one entry per key: the first record in record order
  bool descending = false;
  KeyType type = KeyType::kCharacter;
  std::size_t keyLength = 0;  // 8 for numeric and date keys
};

struct TagBuild {
  TagSpec spec;
  KeyList keys;  // REQUIRES: sorted (KeyList::sort)
};

// Writes a CDX file holding exactly `tags`, in this order (their order numbers). kInvalid for a
// bad specification (name, key length, texts longer than the pool, duplicate names, unsorted
// keys), kIoError when the file cannot be written; the target is then unchanged.
Status writeCdx(const std::string& path, const std::vector<TagBuild>& tags);

// The same file built in memory (for orders that live only as long as the process holds them).
Status buildCdx(const std::vector<TagBuild>& tags, std::string* bytes);

// Puts `tags` into the CDX file at `path`: a tag of the same name (in any letter case) is
// replaced in its place, new ones follow the existing tags, and every other tag is kept with its
// keys. A missing file is created. `typeOf` gives the key type of each kept tag (the format does
// not store it). kCorrupt when the existing file is damaged (callers erase and rebuild it).
Status replaceTags(const std::string& path, std::vector<TagBuild> tags,
                   const std::function<KeyType(const TagInfo&)>& typeOf);

}  // namespace table::cdx

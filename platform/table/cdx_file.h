// An open CDX file: its tag directory, the tags' headers and cached page reads. Every offset read
// from the file is checked against the file before use; a damaged directory or header makes open
// fail with kCorrupt.
//
// The format does not record a tag's key type: whoever compiles the key expression knows it and
// gives it to the cursor (see cdx_cursor.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/os/unique_fd.h"
#include "platform/table/cdx_page.h"

namespace table::cdx {

struct TagInfo {
  std::string name;     // as stored: upper case, trailing blanks removed
  std::string keyExpr;  // expression texts as stored (Windows-1252)
  std::string forExpr;  // empty when the tag has no condition
  bool unique = false;
  bool descending = false;
  std::size_t keyLength = 0;
  std::uint32_t header = 0;  // file offset of the tag header
  std::uint32_t root = 0;    // file offset of the root node
};

// Reads and checks the tag header at `bytes` (kHeaderSize bytes); the name is left empty.
Status parseTagHeader(const unsigned char* bytes, TagInfo* out);

class CdxFile {
 public:
  // Opens the file read-only. Null on failure with *status kIoError (missing, unreadable) or
  // kCorrupt (a damaged directory or tag header).
  static std::unique_ptr<CdxFile> open(const std::string& path, Status* status);
  // The same over bytes held in memory (tests and the fuzzer).
  static std::unique_ptr<CdxFile> fromBytes(std::string bytes, Status* status);
  CdxFile(const CdxFile&) = delete;
  CdxFile& operator=(const CdxFile&) = delete;

  // The tags in the order they were created (by header offset): order numbers count here.
  const std::vector<TagInfo>& tags() const { return tags_; }
  // Tag names compare without regard to case; null when there is none of that name.
  const TagInfo* findTag(std::string_view name) const;
  std::uint64_t size() const { return size_; }

  // The kPageSize bytes at `offset`, shared with the cache; null with *status set when the
  // offset is unaligned, outside the file or the read fails. Stays valid while held.
  std::shared_ptr<const std::string> page(std::uint32_t offset, Status* status);
  // Forgets cached pages (the file was changed by another writer).
  void dropCache();

 private:
  CdxFile() = default;
  Status load();
  std::shared_ptr<const std::string> read(std::uint64_t offset, std::size_t length, Status* status);

  os::UniqueFd fd_;                           // invalid for files held in memory
  std::shared_ptr<const std::string> bytes_;  // the whole file when held in memory
  std::uint64_t size_ = 0;
  std::vector<TagInfo> tags_;
  std::unordered_map<std::uint32_t, std::shared_ptr<const std::string>> cache_;  // by offset
};

}  // namespace table::cdx

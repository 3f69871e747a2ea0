// Sorted runs of index keys spilled to a temporary file, and their merge: what lets an index
// build hold only a bounded share of its keys in memory. A run holds entries of one tag in
// stored order (key bytes, then the record number in 4 bytes, little-endian).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/unique_fd.h"

namespace table::cdx {

// An unnamed temporary file that the runs of one build share; it goes when the last holder does.
class RunFile {
 public:
  // Creates the file in `folder` (the index's own folder: the space is needed there anyway);
  // null when it cannot be created.
  static std::shared_ptr<RunFile> create(const std::string& folder);
  RunFile(const RunFile&) = delete;
  RunFile& operator=(const RunFile&) = delete;

  // Claims `size` bytes at the end for one run (safe from several threads); returns their offset.
  std::uint64_t claim(std::uint64_t size);
  bool write(std::uint64_t at, std::string_view bytes);
  bool read(std::uint64_t at, char* out, std::size_t size) const;

 private:
  explicit RunFile(os::UniqueFd fd) : fd_(std::move(fd)) {}
  os::UniqueFd fd_;
  std::mutex mutex_;       // guards end_
  std::uint64_t end_ = 0;  // the next claim's offset
};

struct KeyRun {
  std::uint64_t offset = 0;  // in the run file
  std::size_t count = 0;     // entries
};

// The entries of a tag in stored order, drawn from its spilled runs and the sorted entries still
// in memory. Equal keys come out by record number, whichever runs hold them.
class KeyMerge {
 public:
  struct Memory {  // the sorted entries still in memory, the last run
    const char* keys = nullptr;
    const std::uint32_t* recnos = nullptr;
    std::size_t count = 0;
  };
  // REQUIRES: file outlives the merge; every run was written with keyLength-byte keys.
  KeyMerge(const RunFile* file, const std::vector<KeyRun>& runs, Memory memory,
           std::size_t keyLength);
  ~KeyMerge();
  KeyMerge(const KeyMerge&) = delete;
  KeyMerge& operator=(const KeyMerge&) = delete;

  // The next entry; false at the end or on a read error (ok() tells which). `key` stays valid
  // until the next call.
  bool next(std::string_view* key, std::uint32_t* recno);
  bool ok() const { return ok_; }

 private:
  struct Source;
  bool less(const Source& a, const Source& b) const;
  void siftDown(std::size_t i);

  std::size_t keyLength_;
  std::vector<std::unique_ptr<Source>> sources_;
  std::vector<Source*> heap_;  // smallest first
  Source* last_ = nullptr;     // the source of the entry handed out, advanced on the next call
  bool ok_ = true;
};

}  // namespace table::cdx

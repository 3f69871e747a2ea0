// A FoxPro memo file (FPT): reads and writes the memos of a table's M fields.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "internal/memo_io.h"
#include "internal/memo_store.h"
#include "platform/xbase/error.h"

namespace table {

// One open descriptor of an FPT file. Several FptMemo objects (in this process or others) may
// hold one file: the allocation of new blocks is serialized by an open-file-description lock,
// so no two writers ever hand out the same block. Rewriting one memo from two places at once is
// the caller's business (the record lock of the table covers it). Every pointer and length read
// from the file is checked against the file's current size before use.
class FptMemo final : public MemoStore {
 public:
  // Opens an existing FPT file (a native path). nullptr, with *error set when given, when the
  // file cannot be opened, is shorter than its header or names a block size of 0 or above
  // fpt::kMaxBlockSize (kCorrupt: damage is never written to).
  static std::unique_ptr<FptMemo> open(const std::string& path, bool readOnly, xbase::Error* error);

  // Creates the file, or empties an existing one, with the given block size (64 unless a caller
  // has a reason) and opens it for reading and writing. nullptr and *error on failure.
  // REQUIRES: 0 < blockSize <= fpt::kMaxBlockSize.
  static std::unique_ptr<FptMemo> create(const std::string& path, std::uint16_t blockSize = 64,
                                         xbase::Error* error = nullptr);

  FptMemo(const FptMemo&) = delete;
  FptMemo& operator=(const FptMemo&) = delete;

  // Block 0 reads as "". nullopt (see lastError) for a block inside the header or a block or
  // length beyond the end of the file.
  std::optional<std::string> read(std::uint32_t block) override;

  // Rewrites in place when `oldBlock` holds a memo whose blocks can take the new content, else
  // appends at the next free block. Empty content gives 0 and writes nothing. Type "picture"
  // when `binary`, "text" otherwise. nullopt (see lastError) on a read-only open, a failed
  // write, a full disk, a file past 2^32 blocks or when the allocation lock cannot be had
  // within a few seconds.
  std::optional<std::uint32_t> write(std::string_view bytes, std::uint32_t oldBlock,
                                     bool binary = false) override;

  // fdatasync; false (see lastError) when the system reports an error.
  bool flush() override;

  // Raw access by pointer (a picture pointer kept outside an M field): exactly the stored
  // content of the memo that starts at block `pointer`. Unlike read(), pointer 0 is an error.
  std::optional<std::string> readMemoBlock(std::uint32_t pointer);

  const xbase::Error& lastError() const override { return error_; }
  std::uint32_t blockSize() const { return blockSize_; }
  const std::string& path() const { return path_; }

 private:
  FptMemo(memo_io::FileHandle file, std::string path, std::uint32_t blockSize, bool readOnly);

  // Blocks the memo at `block` occupies, or nullopt when it is not a sound memo of this file.
  std::optional<std::uint64_t> occupiedBlocks(std::uint32_t block);
  // Writes block header, content and zero padding to whole blocks at `block`.
  bool writeMemoAt(std::uint64_t block, std::string_view bytes, bool binary);
  // Reserves `count` blocks past every used one; nullopt and error_ on failure.
  std::optional<std::uint64_t> allocate(std::uint64_t count);
  bool lockAllocation();
  void unlockAllocation();
  void fail(xbase::ErrorKind kind, std::string_view operation, std::string description,
            int osCode = 0);

  memo_io::FileHandle file_;  // open descriptor, owner of the allocation lock
  std::string path_;          // native path as opened, for error reports
  std::uint32_t blockSize_;   // bytes per block, > 0
  bool readOnly_;
  xbase::Error error_;  // detail of the last failure
};

}  // namespace table

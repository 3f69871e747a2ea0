// A dBase memo file (DBT), read only: the memos of old tables read for conversion and restore.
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

// Both DBT layouts, told apart per memo: a block that begins FF FF 08 00 is a dBase IV memo
// whose 32-bit length (little-endian, the 8-byte block header included) follows; any other is
// a dBase III memo that runs over consecutive 512-byte blocks up to 0x1A 0x1A (or the end of
// the file). Block size: 512 for dBase III files (version byte 3 at offset 16), else the 16-bit
// value at offset 20 (512 when 0).
class DbtMemo final : public MemoStore {
 public:
  // Opens an existing DBT file (a native path) for reading. nullptr, with *error set when given,
  // when it cannot be opened or is shorter than its 512-byte header.
  static std::unique_ptr<DbtMemo> open(const std::string& path, xbase::Error* error);

  DbtMemo(const DbtMemo&) = delete;
  DbtMemo& operator=(const DbtMemo&) = delete;

  // Block 0 reads as "". nullopt (see lastError) for a block inside the header or beyond the end
  // of the file, or a dBase IV length beyond the end.
  std::optional<std::string> read(std::uint32_t block) override;
  // Always fails: DBT files are never written.
  std::optional<std::uint32_t> write(std::string_view bytes, std::uint32_t oldBlock,
                                     bool binary = false) override;
  bool flush() override { return true; }

  const xbase::Error& lastError() const override { return error_; }
  std::uint32_t blockSize() const { return blockSize_; }

 private:
  DbtMemo(memo_io::FileHandle file, std::string path, std::uint32_t blockSize);
  void fail(xbase::ErrorKind kind, std::string description, int osCode = 0);

  memo_io::FileHandle file_;
  std::string path_;         // native path as opened, for error reports
  std::uint32_t blockSize_;  // bytes per block, > 0
  xbase::Error error_;       // detail of the last failure
};

}  // namespace table

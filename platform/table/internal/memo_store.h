// The memo file (FPT or DBT) behind a table's M fields, as the table file sees it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/error.h"

namespace table {

// The memo file beside a table: FPT for FoxPro versions, DBT for dBase III and IV ones.
enum class MemoKind { kFpt, kDbt3, kDbt4 };

class MemoStore {
 public:
  virtual ~MemoStore() = default;

  // The stored bytes of the memo that starts at `block` (0 = the empty memo, read as "").
  // nullopt when the block lies outside the file or its header is damaged.
  virtual std::optional<std::string> read(std::uint32_t block) = 0;

  // Stores `bytes` and returns the block the field must now hold (0 for empty content), or
  // nullopt when the file cannot be written. May reuse the space of `oldBlock` when the new
  // content fits there. Safe against other processes writing the same memo file.
  // `binary` marks picture (non-text) content where the format distinguishes it.
  virtual std::optional<std::uint32_t> write(std::string_view bytes, std::uint32_t oldBlock,
                                             bool binary = false) = 0;

  // Makes written memos durable (fdatasync).
  virtual bool flush() = 0;

  // Why the last failed call failed (file name, kind, description, errno), for the caller to
  // raise or report. Unspecified after a call that succeeded.
  virtual const xbase::Error& lastError() const {
    static const xbase::Error unknown{};
    return unknown;
  }
};

}  // namespace table

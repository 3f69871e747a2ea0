// Opening and creating the memo file behind a table, for the table file to call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "internal/memo_store.h"
#include "platform/xbase/error.h"

namespace table {

// Opens an existing memo file (a native path, already resolved). A DBT store (either dBase
// kind: the layout is recognised per memo) is read only
// whatever `readOnly` says. nullptr, with *error set when given (kOpenFailed for a missing or
// unreadable file, kCorrupt for a damaged header), on failure.
std::unique_ptr<MemoStore> openMemoStore(const std::string& path, MemoKind kind, bool readOnly,
                                         xbase::Error* error = nullptr);

// Creates (or empties) an FPT file with the given block size and opens it for reading and
// writing. nullptr and *error (kCreateFailed) on failure. REQUIRES: blockSize > 0.
std::unique_ptr<MemoStore> createFptStore(const std::string& path, std::uint16_t blockSize = 64,
                                          xbase::Error* error = nullptr);

}  // namespace table

// A byte copy of a table file and its memo, for work copies of a table others hold open.
#pragma once

#include <string_view>

#include "platform/xbase/error.h"

namespace table {

// Copies the table `table` (tablePath rules) and, when it has memo fields, its memo file byte for
// byte to `target` and the memo name beside it; nothing else (no index) is copied. For the time
// of the copy the table is held shared with a lock on every record, so no work area of this or
// another process can write a record or append one, while readers go on; the copy is refused
// rather than waited for when that lock cannot be had. The copy is written under temporary names
// and replaces existing target files only when complete.
// False with *error filled: kOpenFailed (table or memo missing, osCode 32 while the table is open
// exclusively), kLockFailed (osCode 33: some work area holds a record or file lock), kCorrupt (not
// a table), kCreateFailed (the target cannot be written; osCode 32 while it is held).
bool copyTableFile(std::string_view table, std::string_view target, xbase::Error* error = nullptr);

}  // namespace table

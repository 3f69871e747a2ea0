// APPEND FROM: records of another table added to a work area, fields matched by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/table/bulk.h"
#include "platform/xbase/error.h"

namespace table {

class WorkArea;

// Appends to `target` every record of `source` that its navigation shows (from the top) and that
// meets options.condition (tested on the source). Fields are matched by name; options.fields
// limits the target fields filled. Text is cut or blank-padded to the target width, memo contents
// are copied into the target's memo file, deletion marks are carried; a field missing on either
// side, or of another kind (text, number, date, logical, memo), stays blank. Returns the number
// of records added; leaves `source` at end of file and `target` on the last record added.
// Raises kLockFailed when the target refuses a new record (another area's file lock), kArgument
// when `target` and `source` are one work area (a second area on the file serves).
std::uint32_t appendFrom(WorkArea& target, WorkArea& source, const TransferOptions& options = {});

// The same from the table `file` (tablePath rules), opened shared and read-only for the call.
// False with *error filled when it cannot be opened; *added (when given) gets the count.
bool appendFrom(WorkArea& target, std::string_view file, const TransferOptions& options = {},
                std::uint32_t* added = nullptr, xbase::Error* error = nullptr);

}  // namespace table

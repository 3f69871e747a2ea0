// COPY TO: a new table from the records of a work area.
#pragma once

#include <string_view>

#include "platform/table/bulk.h"
#include "platform/xbase/error.h"

namespace table {

class WorkArea;

// Writes the table `file` (tablePath rules) with the fields options.fields of `source` in list
// order (all fields when empty) and every record its navigation shows from the top that meets
// options.condition, in that sequence, deletion marks and memo contents kept. The new table is
// written under a temporary name and replaces an existing `file` in one step only when complete.
// A field name `source` lacks raises kArgument. False with *error filled when the table cannot be
// written or replaced (osCode 32 while any work area or process holds `file`). Leaves `source`
// at end of file.
bool copyTo(WorkArea& source, std::string_view file, const TransferOptions& options = {},
            xbase::Error* error = nullptr);

// The whole table: its structure and every record in record order, deleted ones included
// whatever their visibility, into `file`, replacing it as copyTo does. Leaves `source` at the top.
bool copyTable(WorkArea& source, std::string_view file, xbase::Error* error = nullptr);

}  // namespace table

// SORT TO: a new table with the records of a work area in the order of key fields.
#pragma once

#include <string_view>

#include "platform/table/bulk.h"
#include "platform/xbase/error.h"

namespace table {

class WorkArea;

struct SortOptions {
  FieldList keys;  // ascending, the first key first
  TransferOptions transfer;
};

// Writes `file` as copyTo does, with the records in ascending order of options.keys: text, date
// and logical keys compare byte by byte on their stored Windows-1252 bytes (OEM tables converted),
// numeric keys by value; equal keys keep the sequence of the source's navigation. Hidden deleted
// records are left out, as navigation leaves them out. A key that is not a field of `source`, or
// a memo field, raises kArgument. False with *error filled when the table cannot be written or
// replaced. Leaves `source` at end of file.
bool sortTo(WorkArea& source, std::string_view file, const SortOptions& options,
            xbase::Error* error = nullptr);

}  // namespace table

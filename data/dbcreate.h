// _DBCREATE: a table made from a structure-extended table, as the award result building creates
// the multi-band tables.
#pragma once

#include <string_view>

#include "platform/table/work_area.h"

namespace data {

// Creates `file` with one field per record of the structure table `structureFile` (FIELD_NAME,
// FIELD_TYPE, FIELD_LEN, FIELD_DEC, in record order; both names by the table's path rules) and
// opens it in `area` under `alias`, closing what the area held first. A new work area is the
// caller's own `area`, so the new-area flag of the language needs no counterpart. A table that
// cannot be written or opened raises the table layer's run-time error.
void _DBCREATE(std::string_view file, std::string_view structureFile, table::WorkArea& area,
               std::string_view alias);

}  // namespace data

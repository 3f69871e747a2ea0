// Creating tables from other tables' structures, and opening what was created.
#pragma once

#include <string_view>
#include <vector>

#include "platform/table/bulk.h"
#include "platform/table/create.h"
#include "platform/table/open_options.h"
#include "platform/xbase/error.h"

namespace table {

class WorkArea;

// Creates `file` as createTable does and opens it in `area` under `alias` (empty: the file's
// base name). False with *error filled when the table cannot be written or opened; a structure
// createTable refuses raises kArgument.
bool createAndUse(std::string_view file, const std::vector<FieldSpec>& fields, WorkArea& area,
                  std::string_view alias, OpenOptions options, xbase::Error* error = nullptr);

// Creates `file` from the structure-extended table `structureFile` (structureFromTable rules; the
// structure table is opened shared and read-only for the call). With `area` the new table is left
// open there under `alias`, with the default open options. False with *error filled when the
// structure table cannot be opened or the new table cannot be written or opened; a structure that
// describes no valid table raises kArgument.
bool createFromStructureTable(std::string_view file, std::string_view structureFile,
                              WorkArea* area = nullptr, std::string_view alias = {},
                              xbase::Error* error = nullptr);

// COPY STRUCTURE EXTENDED: writes `file` with the fields FIELD_NAME C10, FIELD_TYPE C1,
// FIELD_LEN N3, FIELD_DEC N3 and one record per field of `source`, in field order. A C field wider
// than 255 is written as its width modulo 256 with the quotient in FIELD_DEC, so that
// createFromStructureTable gives it back. False with *error filled when `file` cannot be written.
bool copyStructureExtended(WorkArea& source, std::string_view file, xbase::Error* error = nullptr);

// COPY STRUCTURE [FIELDS]: creates the empty table `file` with the fields `fields` of `source`
// (all when empty) in list order. A name `source` lacks raises kArgument. False with *error
// filled when `file` cannot be written.
bool copyStructure(WorkArea& source, std::string_view file, const FieldList& fields = {},
                   xbase::Error* error = nullptr);

}  // namespace table

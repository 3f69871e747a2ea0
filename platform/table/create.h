// Creating tables: from a structure list, from the language's structure array, and from a
// structure-extended table (one record per field: FIELD_NAME, FIELD_TYPE, FIELD_LEN, FIELD_DEC).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/error.h"
#include "platform/xbase/value.h"

namespace table {

class WorkArea;

struct FieldSpec {
  std::string name;
  char type = 'C';   // C N D L M, and F I B Y T @ for tables other tools read
  int width = 0;     // D, L, M, B, Y, T and @ take their fixed widths whatever is given; I keeps
                     // 1 to 4 or 8 bytes (any other width gives 4)
  int decimals = 0;  // N, F, B and I (0 to 18; I scales its integer by it); Y always has 4
};

// Creates `file` (tablePath rules) with `fields`, marked Windows-1252, version 0x03 or 0xF5 with
// an empty FPT memo when there are memo fields. An existing file is replaced in one step.
// Raises kArgument for an invalid structure (empty, more than 255 fields, a bad or duplicate
// name, an impossible type, width or decimals, a record longer than 65535 bytes). Returns false
// and fills *error (kCreateFailed; osCode 32 while any work area or process holds the table)
// when the files cannot be written.
bool createTable(std::string_view file, const std::vector<FieldSpec>& fields,
                 xbase::Error* error = nullptr);

// {{name, type, width, decimals}, ...} as DBSTRUCT gives it. Raises kArgument for rows of the
// wrong shape.
std::vector<FieldSpec> structureFromArray(const xbase::Array& rows);

// The fields a structure-extended table describes, one per visible record in record order;
// names and types trimmed; a C row with non-zero FIELD_DEC gets FIELD_LEN + 256 * FIELD_DEC.
// Raises kArgument when the table lacks one of the four fields.
std::vector<FieldSpec> structureFromTable(WorkArea& structure);

}  // namespace table

// The DBF header's structural-index flag: other engines open a table's structural CDX with the
// table, and keep it current, only when the flag is set. We open the CDX whatever the flag says
// and set the flag right whenever we write a table or its structural CDX appears or goes.
#pragma once

#include <string>

namespace table {

// Sets the flag of the table file at `tablePath` (native) to whether its structural CDX exists,
// writing the byte only when it changes; the other flag bits and the table's modification time
// stay. Works whatever mode the table is open in here (a read-only area's index build sets it
// too). False when the table cannot be read or written.
bool syncStructuralFlag(const std::string& tablePath);

}  // namespace table

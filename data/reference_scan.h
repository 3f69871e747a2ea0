// Reading a reference table of the program folder record by record, apart from its server: for
// lists built once from the whole table.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/table/work_area.h"

namespace data {

// Calls `visit` on every record of `file` in `folder` (a path ending in a separator), opened
// shared and read-only, in record order, records marked deleted included. A table that is
// missing or cannot be opened visits nothing; a damaged one stops at the damage.
void scanReferenceTable(const std::string& folder, std::string_view file,
                        const std::function<void(table::WorkArea&)>& visit);

}  // namespace data

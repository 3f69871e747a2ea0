// Writing a compound index file over a table by reading its records through a work area. The
// engine's own order creation locks the table for the build, which a read-only open (an outside
// list on a read-only medium, the shipped data) cannot do; this writer never writes or locks the
// table, so it serves those opens.
#pragma once

#include <span>
#include <string>

#include "data/reference_layouts.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace data {

// Writes the index file `path` (native, with extension) holding exactly `tags`, in this order,
// over every record of the open `area` (deleted ones included; filter and scope ignored). Keys
// compile against the area's fields and field aliases. `progress`, when set, is called per record
// of each tag's pass with the running count; false stops. Returns false with *error set when a
// key or condition does not compile, a key has no fixed shape, the build was stopped or the file
// cannot be written; an existing file is then left as it was. The area's position is not kept.
bool writeIndexFile(table::WorkArea& area, const std::string& path,
                    std::span<const ReferenceTag> tags, const table::BuildProgress& progress,
                    std::string* error);

}  // namespace data

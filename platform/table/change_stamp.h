// A stamp of what a work area reads, for contents kept outside the table layer between calls
// (look-up maps made from reference tables): it moves with every record this process writes to
// the table through any work area, every change of the area's attached orders made in this
// process, and every change of another process that the orders' revalidation notices. Equal
// stamps of one area mean that nothing a map was made from changed.
#pragma once

#include <cstdint>

namespace table {

class WorkArea;

// 0 for a closed area. Revalidates the attached orders (one mapped counter read each while
// nothing changed).
std::uint64_t changeStamp(WorkArea& area);

}  // namespace table

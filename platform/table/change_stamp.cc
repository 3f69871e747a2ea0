#include "platform/table/change_stamp.h"

#include "internal/bag.h"
#include "internal/table_file.h"
#include "platform/table/work_area.h"

namespace table {

std::uint64_t changeStamp(WorkArea& area) {
  if (!area.used()) return 0;
  // Mixed rather than added, so that another set of bags does not give an earlier stamp again.
  std::uint64_t stamp = area.file()->changes();
  for (std::size_t i = 0; i < area.bagCount(); ++i) {
    cdx::CdxFile& file = *area.bag(i)->file;
    file.refresh();
    stamp = stamp * 0x100000001B3ull ^ file.openSerial();
    stamp = stamp * 0x100000001B3ull ^ file.changeCount();
  }
  return stamp;
}

}  // namespace table

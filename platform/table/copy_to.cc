/*
 * Writes records of a work area to a new table. copyWith creates it, appends what the walk and the
 * condition let through, then installs it; copyTo follows the area's navigation, copyTable the
 * natural walk with every field and no condition.
 */
#include "platform/table/copy_to.h"

#include "internal/transfer.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

bool copyWith(WorkArea& source, std::string_view file, const TransferOptions& options,
              const transfer::Walk& walk, xbase::Error* error) {
  transfer::NewTable out(file);
  if (!out.create(transfer::fieldSpecsOf(source, options.fields), error)) return false;
  // Takes no field list, since the new table was created with the chosen fields only.
  transfer::RecordCopier copier(source, out.area());
  transfer::forEach(source, walk, options.condition, [&] { copier.appendCurrent(); });
  return out.install(error);
}

}  // namespace

bool copyTo(WorkArea& source, std::string_view file, const TransferOptions& options,
            xbase::Error* error) {
  return copyWith(source, file, options, transfer::navigationWalk(), error);
}

bool copyTable(WorkArea& source, std::string_view file, xbase::Error* error) {
  bool ok = copyWith(source, file, {}, transfer::naturalWalk(), error);
  // Runs after a reported failure too, but not when the pass raises.
  source.goTop();
  return ok;
}

}  // namespace table

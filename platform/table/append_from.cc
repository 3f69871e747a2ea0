/*
 * Adds the records of one table to another: a pass over the source drives a record copier that
 * appends to the target. The overload that takes a file name opens a work area of its own for the
 * source and hands it to the first.
 */
#include "platform/table/append_from.h"

#include "internal/transfer.h"
#include "platform/table/table_error.h"
#include "platform/table/work_area.h"

namespace table {

std::uint32_t appendFrom(WorkArea& target, WorkArea& source, const TransferOptions& options) {
  if (&target == &source)  // appending would move the pass's own position
    raiseTableError({.kind = xbase::ErrorKind::kArgument,
                     .operation = "append",
                     .text = "source and target are one work area",
                     .file = target.path()});
  transfer::RecordCopier copier(source, target, options.fields);
  std::uint32_t n = 0;
  transfer::forEach(source, transfer::navigationWalk(), options.condition, [&] {
    copier.appendCurrent();
    ++n;
  });
  return n;
}

bool appendFrom(WorkArea& target, std::string_view file, const TransferOptions& options,
                std::uint32_t* added, xbase::Error* error) {
  // Local to the call, so the source area also goes away when the pass raises.
  WorkArea source;
  if (!source.tryUse(file, {}, OpenOptions{true, true}, error)) return false;
  std::uint32_t n = appendFrom(target, source, options);
  // Set only after a full pass; a failed open leaves it untouched.
  if (added) *added = n;
  return true;
}

}  // namespace table

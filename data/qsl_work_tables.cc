/*
 * Derives the work table layouts from the current log layout and replaces a file on disk that no
 * longer matches. Because the layouts are computed at each call, a field added to the log makes
 * the next ensureWorkTable rebuild the table.
 */
#include "data/qsl_work_tables.h"

#include "data/log_convert.h"
#include "platform/os/file_ops.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace data {

std::vector<table::FieldSpec> qslSortLayout() {
  std::vector<table::FieldSpec> fields = currentLogLayout();
  fields.push_back({"DXCCMGR", 'C', 5});
  return fields;
}

std::vector<table::FieldSpec> qslMultiLayout() {
  std::vector<table::FieldSpec> fields = currentLogLayout();
  // The loops read this copy because push_back may move the elements of `fields`.
  const std::vector<table::FieldSpec> log = fields;
  for (int slot = 1; slot <= kLabelSlots; ++slot)
    for (std::string_view stem : kSlotStems)
      for (const table::FieldSpec& f : log)
        if (f.name == stem) {
          // Type and width come from the log field: slot 1 of "DATUM" is "DATUM1".
          table::FieldSpec s = f;
          s.name += std::to_string(slot);
          fields.push_back(s);
        }
  return fields;
}

bool ensureWorkTable(const std::string& file, const std::vector<table::FieldSpec>& layout,
                     std::string* reason) {
  if (os::fileExists(file)) {
    table::WorkArea probe;
    xbase::Error held;
    // Held exclusively elsewhere: the caller's own exclusive open says so.
    if (!probe.tryUse(file, {}, {.shared = true, .readOnly = true}, &held)) return true;
    bool complete = true;
    // Only names are compared; a field of another type or width still counts as present.
    for (const table::FieldSpec& f : layout) complete = complete && probe.fieldPos(f.name) != 0;
    // Released before createTable writes to the same path.
    probe.close();
    if (complete) return true;
  }
  xbase::Error error;
  if (table::createTable(file, layout, &error)) return true;
  if (reason) *reason = error.description;
  return false;
}

}  // namespace data

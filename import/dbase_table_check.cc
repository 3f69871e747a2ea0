#include "import/dbase_table_check.h"

#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace qsoimport {

std::string tableErrorText(const xbase::Error& error) {
  return error.description.empty() ? std::string(xbase::describe(error.kind)) : error.description;
}

std::optional<std::string> refusedDbaseTable(const std::string& name, const std::string& text) {
  std::string why = "the name does not end in .dbf";
  if (xbase::UPPER(xbase::RIGHT(name, 4)) == ".DBF") {
    table::WorkArea area;
    xbase::Error error;
    // Read only: another program's table is not changed by being looked at (a record count in
    // its header that its size disagrees with is not rewritten when it is closed).
    if (area.tryUse(name, {}, {.shared = true, .readOnly = true}, &error)) return std::nullopt;
    why = tableErrorText(error);
  }
  return text + "\n\n" + name + ": " + why;
}

}  // namespace qsoimport

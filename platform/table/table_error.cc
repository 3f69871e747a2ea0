/*
 * Turns a TableErrorInfo into an xbase::Error in one function, which both the raising and the
 * returning form call; with a null error pointer the latter drops the details and still returns
 * false.
 */
#include "platform/table/table_error.h"

#include <utility>

namespace table {

xbase::Error tableError(TableErrorInfo info) {
  xbase::Error e;
  e.kind = info.kind;
  e.subsystem = std::move(info.subsystem);
  e.operation = std::move(info.operation);
  e.description = std::move(info.text);
  e.fileName = std::move(info.file);
  e.osCode = info.osCode;
  e.args = std::move(info.args);
  return e;
}

void raiseTableError(TableErrorInfo info) {
  xbase::raiseError(tableError(std::move(info)));
}

bool failTableError(xbase::Error* error, TableErrorInfo info) {
  if (error) *error = tableError(std::move(info));
  return false;
}

}  // namespace table

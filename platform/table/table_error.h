// The table driver's run-time errors: one place builds them, so every site fills the same fields.
#pragma once

#include <string>
#include <vector>

#include "platform/xbase/error.h"

namespace table {

// The subsystem of the memo files' errors: a caller may tell a damaged memo from other failures.
inline constexpr char kMemoSubsystem[] = "DBFMEMO";

// What a table error says. Fields left at their defaults stay empty or zero in the error.
struct TableErrorInfo {
  xbase::ErrorKind kind = xbase::ErrorKind::kGeneric;
  std::string operation{};           // the function that failed ("use", "index", "append")
  std::string text{};                // for the user; the kind's standard text when empty
  std::string file{};                // the file the operation worked on
  int osCode = 0;                    // the Windows error number of a failed file operation
  std::vector<xbase::Value> args{};  // the offending value(s)
  std::string subsystem = "DBFCDX";  // "DBFMDX" and "DBFMEMO" for the MDX reader and the memos
};

// The error that `info` describes.
xbase::Error tableError(TableErrorInfo info);

// Raises tableError(info) through xbase::raiseError.
[[noreturn]] void raiseTableError(TableErrorInfo info);

// Fills *error (when given) with tableError(info) and returns false, for the functions that
// report a failure instead of raising it.
bool failTableError(xbase::Error* error, TableErrorInfo info);

}  // namespace table

// Whether a table may serve as the log, and bringing a log of an older layout to the current
// 59 fields. The QSO count goes to the named global store under GIQSOS.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/table/create.h"

namespace data {

// TRUE when `file` (a full path) exists and has the log layout: at least 26 fields, fields 1, 7
// and 24 named beginning with "PREFIX", "MODE" and "SPEZ"; and its base name is none of
// ROUNDQSO, LOG_SAVE and VEL_SRCH (compared without regard to case, as file names are). Stores
// the record count, deleted records included, under GIQSOS when it passes.
bool CHECK_LOGFILE_STRUCT(std::string_view file);
// The same test without storing anything: for a table chosen as something other than the log.
bool isLogTable(std::string_view file);

// Makes sure a log in the current layout is available: `folder` (ending in a separator) + `name`
// (".DBF" optional). A current log (59 fields or more, field 2 not named CALL) is left as it is;
// an older one (26 fields or more) is copied record by record into folder + "__TEMP__.DBF" in
// the current layout, which then takes the log's place while the old log is kept as
// folder + base + ".BAK" until the new one is in place; the log's index file is erased. Records
// keep their order and their deletion marks; QSONBR is 0 in all of them. A log with fewer than 26
// fields is refused with a box. A missing log switches GCLOGPATH/GCLOGNAME to the program
// folder's "VELMARW", whose presence (NOLOGFILEFOUND) gives TRUE and absence a box and FALSE.
// Returns whether a log is available; FALSE also when the converted copy could not take the
// log's place (the old log stays, the copy stays as "__TEMP__.DBF"), which a box tells.
bool CONVERT_LOGFILE_STRUCT(std::string_view folder, std::string_view name);

// The current log layout (59 fields), as the conversion creates it.
std::vector<table::FieldSpec> currentLogLayout();

// Tells the operator that the configured log was not found and the default log is used.
bool NOLOGFILEFOUND();

// The "WAS." rule of the conversion on one SPEZ value: the US state (upper case) and, after a
// ":", the county it names; empty texts when it names none.
struct UsStateCounty {
  std::string state;
  std::string county;
  bool hasState = false;
  bool hasCounty = false;
};
UsStateCounty usStateFromSpez(std::string_view spez);

}  // namespace data

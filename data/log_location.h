// The program-wide values of the current log: its folder and base name (set by the start
// sequence, the configuration dialogs, the log choice and the restore) and the dates of its
// first and last QSO in record order (set by the index service). GUI thread only.
#pragma once

#include <string>

#include "platform/xbase/date.h"

namespace data {

// The log folder, with a trailing separator; until set, the program folder.
const std::string& GCLOGPATH();
// The log's base name without extension; until set, "VELMARW".
const std::string& GCLOGNAME();
void setLogLocation(std::string folder, std::string name);

// GCLOGPATH() + GCLOGNAME() with trailing blanks of both removed: the log path without
// extension.
std::string logPath();
// The log table and its compound index: logPath() + ".DBF" and + ".CDX", in the system's path
// form (os::resolvePath gives the native file, whatever case the extension has on disk). Every
// part of the program that opens, copies or checks the log names it through these two.
std::string logTablePath();
std::string logIndexPath();

const xbase::Date& FIRST_QSO_DATE();
const xbase::Date& LAST_QSO_DATE();
void setQsoDates(xbase::Date first, xbase::Date last);

}  // namespace data

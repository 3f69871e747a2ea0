// The log table: LOGFILE_VO (the generated server on the log record) and LOG_FILE, which opens
// the current log GCLOGPATH + GCLOGNAME + ".DBF", attaches its compound index of the same base
// name and selects the order "log1".
#pragma once

#include "data/table_server.h"

namespace data {

// LOGFILE_VO: the 59 log fields, no index list, file "VELMARW.DBF", driver "DBFCDX", label
// "Logfile_vo".
const table::ServerDefinition& logFileDefinition();

class LOG_FILE : public TableServer {
 public:
  // `readOnly` TRUE opens read-only (else writable); `shared` FALSE opens exclusively (else
  // shared). The index file is attached and "log1" selected whether or not the open succeeded;
  // nothing is reported.
  explicit LOG_FILE(const xbase::Value& readOnly = {}, const xbase::Value& shared = {});
};

// Registers LOGFILE_VO, its description classes and LOG_FILE by name.
void registerLogFileClasses();

}  // namespace data

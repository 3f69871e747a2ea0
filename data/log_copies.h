// The two tables that hold copies of log records: the postponed-QSO table ROUNDQSO.DBF and the
// search-result table VEL_SRCH.DBF, both in the program folder, both without an order.
#pragma once

#include "data/table_server.h"

namespace data {

// QSOPOSTPONEFILE_VO: the log record with the pictures of this table ("99.99.9999" for DATUM,
// "999999" for DIG, "!!" for ITU and QTHREF, none for USSTATE and USCOUNTY) and the caption
// "Name" for OP_NAME; label "QsoPostponeFile_vo".
const table::ServerDefinition& postponeFileDefinition();
// SEARCH_FILE_VO: the log record with the pictures "99.99.9999" for DATUM, "999999" for DIG,
// "!!!!" for PWR and none for USSTATE and USCOUNTY; label "Search_file_vo".
const table::ServerDefinition& searchFileDefinition();

// ROUNDQSO.DBF, always exclusive; read-only only when `readOnly` is TRUE.
class QSOPOSTPONEFILE : public TableServer {
 public:
  explicit QSOPOSTPONEFILE(const xbase::Value& readOnly = {});
};

// VEL_SRCH.DBF, always shared whatever the exclusive default; read-only only when `readOnly`
// is TRUE; records in physical order.
class SEARCH_FILE : public TableServer {
 public:
  explicit SEARCH_FILE(const xbase::Value& readOnly = {});
};

// Empties ROUNDQSO.DBF in the program folder, deleted records included: opens it exclusively
// under the alias "RUNDE", zaps and closes it. A failed open goes to the run-time error handler
// and empties nothing.
void ROUNDQSOZAP();

void registerLogCopyClasses();

}  // namespace data

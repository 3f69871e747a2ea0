// The three side tables of the program folder: the home QTHs (Home_Qth.DBF), the QSL-manager
// addresses of the QSO entry (VXQSLMGR.DBF) and the read-only US-county list (uscounty.dbf).
#pragma once

#include "data/table_server.h"

namespace data {

// HOMEQTH_VO: twelve declared fields, no pictures, label "HomeQth_vo". TIMEDIFF is declared
// under the symbol TIMEDIF ("Timedif"); OP_NAME has the caption "Name". The file also holds
// START_DATE (D), START_TIME (C), END_DATE (D) and END_TIME (C), reached by name.
const table::ServerDefinition& homeQthDefinition();
// VELQSLMGRFILE_VO: MANAGER C13, HINWEIS C15, DATUM D8, ADR1..ADR5 C20; label
// "VelQslMgrFile_vo".
const table::ServerDefinition& qslManagerFileDefinition();
// USCOUNTYFILE_VO: USCOUNTY C25; label "USCountyFile_vo".
const table::ServerDefinition& usCountyDefinition();

// Home_Qth.DBF: shared unless `shared` is the logical FALSE; always writable with "DBFCDX";
// the other arguments are ignored.
class HOMEQTH : public TableServer {
 public:
  explicit HOMEQTH(const xbase::Value& file = {}, const xbase::Value& shared = {},
                   const xbase::Value& readOnly = {}, const xbase::Value& driver = {});
};

// VXQSLMGR.DBF, always exclusive; read-only only when `readOnly` is TRUE.
class VELQSLMGRFILE : public TableServer {
 public:
  explicit VELQSLMGRFILE(const xbase::Value& readOnly = {});
};

// uscounty.dbf, always read-only; shared unless `shared` is the logical FALSE; a given driver
// name replaces "DBFCDX". Its own index file uscounty.cdx is closed after the open: records
// come in physical order, without scope.
class USCOUNTYFILE : public TableServer {
 public:
  explicit USCOUNTYFILE(const xbase::Value& file = {}, const xbase::Value& shared = {},
                        const xbase::Value& readOnly = {}, const xbase::Value& driver = {});
  // Sets the top and the bottom scope of the controlling order to `state` unchanged.
  USCOUNTYFILE& SETSCOPE(const xbase::Value& state);
};

void registerSmallTableClasses();

}  // namespace data

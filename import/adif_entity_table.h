// The entity table of an ADIF import: ADIFDXC.DBF (DXCC, CN, ZN, ITU, WAE, ADIF_NBR) with its
// order ADIFDXC on ADIF_NBR, rebuilt at every run from the countries of lan.dbf and la1n.dbf
// that represent their entity (FIRST_LAND 1, DXCC not blank). WAE-only rows never enter it.
#pragma once

#include <string>

#include "platform/xbase/error.h"

namespace table {
class WorkArea;
}

namespace qsoimport {

// Builds the table in `folder` (ending with a separator), where the two reference tables lie,
// and leaves it open exclusively in `area` under "Adif_DB" at its first record. False with
// *error (its fileName the table concerned) when a table cannot be read, written or opened;
// `area` is then closed and no reference table stays open.
bool buildAdifEntityTable(const std::string& folder, table::WorkArea& area, xbase::Error* error);

}  // namespace qsoimport

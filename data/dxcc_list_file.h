// The DXCC entity list LADXCC.DBF: one record per first-land entity of the country table and of
// the special-prefix table, searchable by DXCC prefix with one seek. Rebuilt at every start.
#pragma once

#include <string>

namespace data {

// Replaces LADXCC.DBF and LADXCC.CDX in `folder` (a path ending in a separator) with the records
// of lan.dbf, then of la1n.dbf, whose DXCC is not blank and whose FIRST_LAND is 1, each in record
// order, deleted entities included; la1n.dbf records leave OBLAST and OBLASTNAME blank. The one
// order, tag LADXCC, is unique on DXCC, so a seek finds the first such record (the lan.dbf one
// when both tables have the prefix). Leaves no work area open. A table that cannot be opened,
// created or written raises the table layer's run-time error.
void CREATEDXCCFILE(const std::string& folder);

}  // namespace data

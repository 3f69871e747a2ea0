// The empty tables the report designer offers for the 5-band and 9-band DXCC award lists:
// "Dxcc5bnd.dbf" and "Dxcc9bnd.dbf". The award evaluation writes both results to one multi-band
// table of another name, so forms are laid out on these two, shipped with the program.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/table/create.h"

namespace refdata {

// The multi-band DXCC layout over `bands` (in field order): DXCC C5, LAND_ C38, DEL_CTRY N1,
// then per band PREFIX<b> C8, CALL<b> C10, SUFFIX<b> C6, DATE<b> D8, TIME<b> C5, BAND<b> N3,
// MODE<b> C8, DSTATUS<b> C10, and last STATUSMB C1.
std::vector<table::FieldSpec> dxccBandLayout(std::span<const int> bands);

// Writes the two tables, without records, into `folder` (replacing them). False with *error
// when one cannot be written.
bool writeDesignTables(const std::string& folder, std::string* error);

}  // namespace refdata

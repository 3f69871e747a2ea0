// Lists the program reads from its side tables: the DXCC codes of the district table and the club
// member files searched by the QSO entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

// The DXCC codes for which dok.dbf of the program folder holds districts: each once, as stored
// (padded), ascending in Windows-1252 order, none blank; {"DL"} when the table cannot be opened.
std::vector<std::string> CREATEDXCCLIST();

// One usable member table of the registry MEMBRDAT.DBF.
struct MemberFile {
  std::string name;        // base name of the table in MemberFiles (FILE_NAME before its ".")
  std::string memberText;  // MEMBERTEXT, trimmed
  std::string toField, copyName, copyDok, copyRem, copyNbr, tone;  // copied as stored
  int callWidth = 0;  // width of the table's CALL field; callsigns are padded to it for a seek
  bool operator==(const MemberFile&) const = default;
};

// The member-file list, empty until FILLMGDARRAY runs.
const std::vector<MemberFile>& GAMEMBERFILES();

// Rebuilds GAMEMBERFILES from the registry: one entry per record whose SEARCH_MEM is not blank
// and whose table MemberFiles\<name>.DBF is a dBase table with the fields NR, CALL, NAME, DOK and
// BEMERKUNG. A name that would leave the MemberFiles folder is skipped. Returns TRUE.
bool FILLMGDARRAY();

}  // namespace data

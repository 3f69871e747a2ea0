// Small program-wide lists and names: the DXCC codes of the district table, the club member
// files searched by the QSO entry, the QSO entry's field layout and the contest counter files.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace radio {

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

// One input field of the QSO entry window: field number, input position, visible (> 0), focus
// selection flag.
using QsoInField = std::array<int, 4>;
// The layout "1,1,1,0,2,2,1,0,...,26,26,1,0".
std::string defaultQsoInFields();
// The 26 groups of a layout text; a text shorter than 222 characters gives the default layout,
// a group whose field number is 0 its default group; a missing or non-numeric number reads 0.
std::vector<QsoInField> CONVQSOIN2ARR(std::string_view layout);

// The counter file of the running contest QSO number for the configuration's contest type
// (DEF_CTPKT): "qsonrfd.nbr" for "FD", "qsonr<band>.nbr" for "UKW", else "qsonr.nbr".
std::string GET_MEM_FILE(int band);

}  // namespace radio

// The index files of the side and reference tables, built by the program itself at the shell's
// creation: every index file older than its table is thrown away, every missing one is built with
// its fixed orders and keys, each order behind a progress dialog.
//
// Eighteen entries, handled in this order (files in the program folder unless named):
//   1 DOK.DBF -> DOK.CDX: dok "DOK+DXCC", dxcc "DXCC+DOK"
//   2 STATION.DBF -> STATION.CDX: station "ID"
//   3 ANT.DBF -> ANT.CDX: ant "ID"
//   4 TX.DBF -> TX.CDX: tx "ID"
//   5 LAN.DBF -> LAN.CDX: la "REF_LA"                     (packed first)
//   6 LA1N.DBF -> LAWPRN.CDX: la1 "WPR"                   (packed first)
//   7 LAZ.DBF -> LAZ.CDX: laz "PREFIX"                    (packed first)
//   8 LA2.DBF -> LA2.CDX: la2 "DXCC"                      (packed first)
//   9 SYNONYM.DBF -> SYNONYM.CDX: synonym "SYNONYME"      (packed first)
//  10 QSONOTIZ.DBF -> QSONOTIZ.CDX: callsign "CALLSIGN"   (exclusive open; when the table exists)
//  11 IOTA.DBF -> IOTA.CDX: iota "IOTA"                   (when the table exists)
//  12 DIG_LIST.DBF -> DIG_LIST.CDX: digdig "DIGNR", digcall "CALL_AKT" (when the table exists and
//     its first four fields are DIGNR, CALL_AKT, VORNAME, DOK)
//  13 <QSL-manager path>DATA\DIR.DBF -> DIR.CDX of the program folder: callsign "CALLSIGN", the
//     first field read as CALLSIGN (when the list is installed and the table exists; read-only)
//  14 PACKDXCC.DBF -> PackDXCC.CDX: PACKDXCC "DXCC"       (no age test, no progress)
//  15 QSLIMAGE.DBF -> QslImage.CDX: QSLIMAGE "CALLSIGN"   (after the image-table check; no age
//     test, no progress)
//  16 VXKORRIN.DBF -> VXKORRIN.CDX: CALLSIGN "CALLSIGN"   (when the table exists)
//  17 MemberFiles\<name>.DBF -> MemberFiles\<name>.CDX: CALLSIGN "CALLSIGN", NR "NR", the field
//     CALL read as CALLSIGN (for every member list)
//  18 LAS.DBF -> LAS.CDX: las "CALLSIGN"                  (when the table exists)
// No order has a condition or the unique flag. The index of a reference table (entries 5 to 9 and
// 18) that does not fit its table (indexFitsTable) is damage: it is erased and built anew.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window.h"

namespace data {

struct SideIndexOptions {
  std::string programFolder;     // native, with a trailing separator; empty: os::programFolder()
  bool german = false;           // the interface language is German
  bool tesselInstalled = false;  // the outside QSL-manager list is installed
  std::string qslManagerPath;    // its folder as configured (Windows form, trailing "\" expected)
  std::vector<std::string> memberLists;  // names of the club member lists (blanks are trimmed)
  std::function<void()> checkQslImages;  // the image-table check, run when QSLIMAGE.DBF exists
  gui::Window* owner = nullptr;          // owns the progress dialogs
};

struct SideIndexProblem {
  std::string file;     // native path of the table or index file concerned
  std::string order;    // the order that failed; empty for the whole file
  std::string message;  // in English; a failed order has also been shown in a box
};

struct SideIndexResult {
  std::vector<std::string> built;  // native paths of the index files written, in build order
  std::vector<SideIndexProblem> problems;
  // False when the club's DIG list has another layout: its editor's menu item is to be disabled.
  bool digListEditorEnabled = true;
  // Reference tables (entries 5 to 9) whose pack was skipped because another user held the
  // table: they keep their deleted records until the next exclusive build.
  std::vector<std::string> packSkipped;
};

// Checks and builds every entry; each order of entries 1 to 13 and 16 to 18 through __CREATEINDEX
// behind a progress dialog owned by `owner` (a failed order is shown in a box there), entries
// 14 and 15 without one. Never raises for a table or index that cannot be opened or written:
// the entry is reported in problems and the run goes on with the next one. Temporary files of
// index builds killed earlier are removed beside every index checked
// (table::removeIndexLeftovers). GUI thread only.
SideIndexResult buildSideIndexes(const SideIndexOptions& options);

// False when the index file `index` cannot be read, or one of its orders is keyed by a character
// field of `table` with a key of another type or length than the field (an index built for a
// table of another width); true otherwise, also when the table cannot be opened.
bool indexFitsTable(const std::string& table, const std::string& index);

// Erases `index` when it exists and `table`'s time stamp (YYYYMMDDhhmmss, local) is later than
// its own; an index as old as its table stays. False when an outdated index could not be erased
// (held by a user, read-only folder); true otherwise.
bool eraseOutdatedIndex(const std::string& table, const std::string& index);

// The folder of the outside QSL-manager list's tables: the configured path followed directly by
// "data\" (no separator added, as the users join it), resolved; the program folder's "data"
// folder when the path is empty. Native, with a trailing separator.
std::string tesselDataFolder(std::string_view qslManagerPath, std::string_view programFolder);

}  // namespace data

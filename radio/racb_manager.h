// The QSL-manager file of the RACB callbook CD ("DATA\QSLMGR.DAT" in the CD's folder): records
// of fixed length addressed by the manager number of a RACB entry, in one of two layouts named by
// a mark in the file's header. Read anew for every look-up; a file that does not fit gives
// nothing and no message.
#pragma once

#include <optional>
#include <string>

namespace radio {

// One record, texts in UTF-8.
struct RacbManager {
  std::string manager;  // the manager's callsign
  std::string info;     // "Info" layout only
  std::string date;     // ddmmyyyy
};

// Record `number` (1-based) of the manager file at native path `file`; nothing when the file is
// missing, its header names neither layout or the record is not there whole. Each length byte
// counts only up to its field's size, since the file comes from an outside CD.
std::optional<RacbManager> readRacbManager(const std::string& file, int number);

// The record for the manager number `number` (a RACB item's numeric value) from the manager file
// of the CD folder held in the named global GCCD_PATH; nothing for a number outside 1 .. 1e9.
std::optional<RacbManager> racbManagerOnCd(double number);

}  // namespace radio

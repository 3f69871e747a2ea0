// PACKDXCC.DBF in the program folder: per DXCC entity of the log one record, per band of the band
// table one field "B<band>" of two digits, the confirmed (paper QSL received) and the worked
// mode-group bits: 1 CW, 2 SSB, 4 RTTY. The DX-spot windows find an entity through the index
// PackDXCC.CDX (order on DXCC).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window.h"

namespace shell {

// The mode-group bit of a mode: exactly (surrounding blanks aside) one of the first six members
// of the CW, then the SSB, then the RTTY group; 0 for none and for an empty mode.
int modeGroupBit(std::string_view mode, const std::vector<std::string>& cw,
                 const std::vector<std::string>& ssb, const std::vector<std::string>& rtty);

// A status value from its two digits and back; a blank or missing digit reads as 0.
struct DxccStatus {
  int confirmed = 0;
  int worked = 0;
  static DxccStatus parse(std::string_view value);
  std::string text() const;
  // Adds a QSO's bit: worked always, confirmed too when `confirmedQsl`. Bits are merged, never
  // added up, so two QSOs of one group leave one bit.
  void add(int bit, bool confirmedQsl);
  DxccStatus operator|(const DxccStatus& other) const;
};

// Builds PACKDXCC.DBF from the current log (rebuild: anew; otherwise only when it is missing),
// then credits every additional code of la2.dbf to its main code. The log is read once in
// DXCC + band order through the work index velpkdxc.cdx of the program folder, behind progress
// dialogs over `owner`. When the work index cannot be built (the box says so) no file is left,
// so the next call builds it again. Returns TRUE.
bool CREATEPACKETDXCC(gui::Window* owner, bool rebuild);

// Folds one QSO into PACKDXCC.DBF: the entity's record is appended when missing (every band
// "00"); the band's field, when the file has one, gets the mode's group bit as worked, and as
// confirmed too for the EQSL letter "E" or "R". Nothing happens without the file. Returns TRUE.
bool UPDATEPACKETDXCC(std::string_view dxcc, std::string_view eqsl, std::string_view mode,
                      int band);

}  // namespace shell

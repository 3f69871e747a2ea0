// The mode list of the QSL matrix (up to ten modes, one per matrix row, kept in section QslMatrix
// of the active configuration) and QSLMATRIXMODE, the small dialog in which it is edited. GUI
// thread only.
#pragma once

#include "browse/matrix_scan.h"
#include "qso/layouts/qslmatrixmode_vo.h"

namespace qso {

// The list as stored (keys Mode1 .. Mode10): every element upper-cased and padded or cut to 8
// characters, a missing one 8 blanks. When all ten are blank (no file, no section, or a list
// saved empty) the list is SSB, CW, FM; that default is not written.
browse::MatrixModes GETQSLMATRIXVALUES();
// Writes element n, upper-cased, to key "Mode<n>"; blank elements are written as they are.
void PUTQSLMATRIXVALUES(const browse::MatrixModes& modes);

class QSLMATRIXMODE : public QSLMATRIXMODE_VO {
 public:
  // `owner` is the matrix window; the dialog calls its CAPTINIT, CREATE_QSLMATRIXBRW and FINDIT
  // by name after saving.
  QSLMATRIXMODE(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Save: writes the ten fields, has the owner rebuild and refill its grid, and closes.
  void OKPB();
};

}  // namespace qso

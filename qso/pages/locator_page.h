// TABQSOLOCATOR: the locator calculator, the eleventh tab page of the QSO entry window. The
// operator types a locator, or a longitude and then a latitude; the page shows the locator, the
// distance and bearing from the own station and the position, and "Übernehmen" puts locator,
// distance and beam into the QSO. It stores nothing. GUI thread only.
#pragma once

#include <string>

#include "qso/layouts/qsolocator_vo.h"

namespace qso {

// The position in degrees, minutes and whole seconds, e.g. "  9°30' 0\" E   " / "48°45' 0\" N".
// `longitude` picks the width of the degrees (3, else 2) and the hemisphere words; German words
// when `german`. Seconds that round to 60 carry into the minutes.
std::string degreesText(double degrees, bool longitude, bool german);

class TABQSOLOCATOR : public QSOLOCATOR_VO {
 public:
  TABQSOLOCATOR(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  void editFocusChange(gui::Window& edit, bool gained) override;
  // Computes and shows everything for the position, or for the locator typed when there is one.
  void CALC_DEG(double longitude, double latitude);
  // "Übernehmen": locator, partner position, distance and beam into the QSO being entered.
  void QSO_LOC_PB();
  // The entry window's locator written into the field; the results stay until the field is left.
  void SETLOCATOR(const std::string& locator);
  std::string locator() const;

  // The last result.
  double QSO_LOC_LG = 0;
  double QSO_LOC_BR = 0;
  std::string QSO_LOC_LOC = std::string(6, ' ');  // six blanks: no result
  double QSO_LOC_QRB = 0;
  double QSO_LOC_QRB_MI = 0;
  double QSO_LOC_BEAM = 0;

 private:
  void leaveLocator();
  void leaveCoordinate(bool longitude);
  void clearResults();
};

// Registers TABQSOLOCATOR by name.
void registerLocatorPageClass();

}  // namespace qso

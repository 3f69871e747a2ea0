// The part of the by-name accessors (GET<part>VAR / PUT<part>VAR) of each display of the entry
// window's information group, as the test stand-ins of the window record them.
#pragma once

#include <string>

#include "qso/entry_form.h"

namespace qso::testing {

inline std::string infoPart(Info display) {
  switch (display) {
    case Info::kDxcc:
      return "DXCC";
    case Info::kWpx:
      return "WPX";
    case Info::kWae:
      return "WAE";
    case Info::kContinent:
      return "CN";
    case Info::kWaz:
      return "WAZ";
    case Info::kItu:
      return "ITU";
    case Info::kLotw:
      return "LOTW";
    case Info::kQslType:
      return "QSLTYPE";
    case Info::kDistrict:
      return "DS";
    case Info::kCountry:
      return "LAND";
    case Info::kBeam:
      return "BEAM";
    case Info::kIotaName:
      return "IOTANAME";
    case Info::kLocalTime:
      return "TIME";
    case Info::kDokName:
      return "DOK";
  }
  return {};
}

}  // namespace qso::testing

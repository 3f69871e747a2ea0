// The kinds of reference a worked/confirmed matrix row shows. Each number is also that of the
// log order searched for it ("log2" .. "log13") and the code the entry window's pages pass
// around by name.
#pragma once

#include <cstdint>

namespace qso::matrix {

enum Kind : std::uint16_t {
  kDxcc = 2,
  kWaz = 3,
  kDok = 4,
  kLocator = 5,
  kWpx = 6,
  kIota = 7,
  kCall = 8,
  kSquare = 9,
  kWae = 10,
  kWas = 13,
};

}  // namespace qso::matrix

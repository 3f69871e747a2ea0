// The letters of page 1's worked/confirmed grid as the tests read and preset them.
#pragma once

#include <string>

#include "qso/qso_data_page.h"

namespace qso::testing {

// The letters of the row `label` ("DXCC", "LOC" ...), one per band; "" when the grid has no such
// row.
inline std::string matrixRow(const TABQSOIN& page, const char* label) {
  std::string letters;
  for (const xbase::Value& v : page.workedState.MATRIXROWS.items()) {
    const xbase::Array& row = v.asArray();
    if (row.at(1).asString() != label) continue;
    for (std::size_t n = 2; n <= row.size(); ++n) letters += row.at(n).asString();
  }
  return letters;
}

// Every cell of every row "W", as after a search of a worked value.
inline void markAllWorked(TABQSOIN& page) {
  for (const xbase::Value& v : page.workedState.MATRIXROWS.items())
    for (std::size_t n = 2; n <= v.asArray().size(); ++n) v.asArray().at(n) = xbase::Value("W");
}

}  // namespace qso::testing

// The band grid of the two summaries: one row per band of the band table with its name and
// counts, over a fresh array source (so a new count shows every band again), and the filter that
// keeps the bands with counts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/gdi_objects.h"

namespace grid {
class Grid;
}

namespace awards::summaries {

struct CountColumn {
  std::string field;    // the source's field name (ACFM, AWKD, ...)
  std::string caption;  // may hold CR LF for two lines
  gui::Color colour;
  std::vector<int> values;  // one per band
};

// REQUIRES: every column has as many values as `bandNames`.
void showBandGrid(grid::Grid& g, const std::string& firstCaption, int nameWidth, int countWidth,
                  const std::vector<std::string>& bandNames,
                  const std::vector<CountColumn>& columns, std::optional<int> captionHeight);

// On: only rows with a count above 0 in one of the `fields`; off: every row. Refreshes the grid.
void filterBandGrid(grid::Grid& g, const std::vector<std::string>& fields, bool on);

}  // namespace awards::summaries

// The statistics charts drawn on a Graphics surface: columns, a line through the same points,
// and a pie. `toolbar` is the height of the toolbar that covers the top of the surface. Each
// chart draws nothing at all when it has nothing to show.
#pragma once

#include <string>
#include <vector>

#include "platform/chart/graphics.h"

namespace chart {

struct Entry {
  std::string label;
  double value = 0;
};

// Columns: up to 15 entries with horizontal labels under a base line 20 px up, more entries with
// upright labels under a base line 50 px up; column i a third of its slot narrower than the slot,
// the largest value reaching 20 px below the usable top; the value above each column.
void columnChart(Graphics& g, const std::vector<Entry>& entries, int toolbar);
// The same scale as the columns, the values joined by lines through the columns' top-left
// corners, a dot of the entry's colour at each.
void lineChart(Graphics& g, const std::vector<Entry>& entries, int toolbar);
// A pie: sectors clockwise from 12 o'clock in the entries' colours (entries of value 0 get no
// sector and keep the colours of the others), the label of each at 1/2.5 of the smaller side
// from the centre along the sector's middle, drawn after all sectors.
void pieChart(Graphics& g, const std::vector<Entry>& entries, int toolbar);

}  // namespace chart

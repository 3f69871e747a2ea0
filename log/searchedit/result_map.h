// The points a beam or circle map draws for a search result: a record with a locator at the
// centre of its square, a record without one at the position of its DXCC entity, each entity
// once, in the result's record order, as pixels of one map of the map table.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/ref_maps.h"
#include "platform/gui/geometry.h"

namespace table {
class WorkArea;
}

namespace logbook {

// Latitude and longitude (degrees) by DXCC code without blanks: the first-land entities of the
// country table lan.dbf, then of the special-prefix table la1n.dbf in `folder`; an entity in both
// keeps the country table's position. A table that cannot be read adds nothing.
std::map<std::string, std::pair<double, double>> entityPositions(const std::string& folder);

struct ResultMap {
  std::vector<gui::Point> points;
  gui::Point own;  // the own station; 0,0 when no record gave a point
};

// The points of every record of the result open in `result`, on `map`.
ResultMap resultMapPoints(table::WorkArea& result, const data::MapRecord& map,
                          const std::map<std::string, std::pair<double, double>>& entities);

}  // namespace logbook

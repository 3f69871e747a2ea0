// What the maps draw, worked out from the records: the locator squares of a log or search result
// with their confirmed flag, and the beam targets of a search result's DXCC entities. Plain
// functions over records; the tables are read by the overloads taking a work area.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace table {
class WorkArea;
}

namespace awards::maps {

// The four-character square a stored locator counts for, in capitals ("jo31ab" is JO31); empty
// when it counts for none: empty, an old five-character locator, fewer than four characters,
// letters outside A-R or a square whose digits are not digits.
std::string squareOf(std::string_view locator);

// The QSOs a locator map counts. Dates as stored (YYYYMMDD, blanks for none): an empty first
// date lets every date pass, an empty last date none.
struct LocatorFilter {
  bool apply = false;  // false: date, band and mode are not looked at
  std::string first = "        ", last = "        ";
  std::string mode;  // "ALL" or empty: every mode; else the QSO's mode begins with it
  int band = 0;      // 0: every band
  int homeQth = 0;   // 0: every home QTH; applies also when `apply` is false
};

// One QSO as the locator map reads it; text fields as stored.
struct LocatorQso {
  std::string_view locator, date, mode, eqsl;
  int band = 0;
  int homeQth = 0;
};

bool passes(const LocatorFilter& filter, const LocatorQso& qso);

struct SquareMark {
  std::string square;
  bool confirmed = false;  // a QSO that passed has a received card (EQSL "E" or "R")
  bool operator==(const SquareMark&) const = default;
};

// The squares in which a QSO passed the filter, in locator order.
std::vector<SquareMark> locatorSquares(const std::vector<LocatorQso>& qsos,
                                       const LocatorFilter& filter);
// The same over every record of the table in `area` (log or search result), read once in file
// order.
std::vector<SquareMark> locatorSquares(table::WorkArea& area, const LocatorFilter& filter);

// A DXCC entity's position from the country tables (longitude as stored, up to 360).
struct EntityPosition {
  std::string dxcc;
  double latitude = 0, longitude = 0;
};
// An entity found in the search result: its square and the end of its beam line (longitude
// brought below 180).
struct BeamTarget {
  std::string square;
  double longitude = 0, latitude = 0;
  bool operator==(const BeamTarget&) const = default;
};
// A search-result record as the beam map reads it.
struct BeamQso {
  std::string dxcc, locator;
};

// One target per entity of `qsos` (in their order) that `entities` knows, an additional code of
// `additional` ({entity, additional code}) standing for its entity: at the first QSO's six-
// character locator (its square in capitals) when that names a subsquare, else at the entity's
// position and its square.
std::vector<BeamTarget> beamTargets(
    const std::vector<EntityPosition>& entities,
    const std::vector<std::pair<std::string, std::string>>& additional,
    const std::vector<BeamQso>& qsos);

// The same from the tables of `folder` (ending in "/"): lan.dbf, then la1n.dbf for entities lan
// lacks, la2.dbf and VEL_SRCH.DBF. A table that cannot be opened adds nothing.
std::vector<BeamTarget> searchBeamTargets(const std::string& folder);

}  // namespace awards::maps

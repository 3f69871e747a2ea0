// Recalculating the distances (POINTS) of a log's QSOs: from the own locator of the
// configuration each QSO was logged from (its QTHREF) to the QSO's locator or, without one, to
// the coordinates of its DXCC entity. GUI thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/table/work_area.h"

namespace maintenance {

// Great-circle distance between two positions (degrees, longitude first), in kilometres or
// miles, unrounded. The cosine of the central angle is held within -1 and 1, so nearly equal
// positions give 0 rather than failing.
double CALCPOINTS(double longitudeA, double latitudeA, double longitudeB, double latitudeB,
                  bool kilometres);

// A distance as POINTS stores it: rounded to whole units, halves away from zero.
int distancePoints(double distance);

// The own locator of one configuration: number padded to 2, locator to 6, both upper case.
struct HomeLocator {
  std::string number;
  std::string locator;
};
// Those of every configuration file in `configFolder` (VelCfg of the program folder).
std::vector<HomeLocator> homeLocators(const std::string& configFolder);

// The main coordinates of the entities, as lan.dbf and la1n.dbf give them for the record that
// is the first of its entity (FIRST_LAND 1), and the additional entities of la2.dbf.
struct EntityPositions {
  struct Position {
    double longitude = 0;
    double latitude = 0;
  };
  std::map<std::string, Position> main;  // by DXCC, trimmed; the first record of a DXCC counts
  // DXCC, ADD_DXCC, trimmed, in la2.dbf's DXCC order (data/additional_dxcc.h)
  std::vector<std::pair<std::string, std::string>> additional;
  // The position of `dxcc`, or of the entity it is an additional entity of; null when neither.
  const Position* find(const std::string& dxcc) const;
};
// Read from lan.dbf, la1n.dbf and la2.dbf of `programFolder`; a missing table adds nothing.
EntityPositions entityPositions(const std::string& programFolder);

struct RecalcOptions {
  bool withLocator = true;      // QSOs with a locator of 4 or more characters
  bool withoutLocator = false;  // QSOs without one, by their entity
  bool overwrite = false;       // also QSOs whose POINTS is above 0
  bool kilometres = true;       // else miles
};

// Recalculates POINTS of every record of `log`, in record-number order. A record is left as it
// is when it is not selected by `options`, when its QTHREF matches no home (exactly, blanks
// count) or the first matching home's locator has fewer than 4 characters or is no locator, when
// its position is unknown (no entity position, or a locator that is none), when it lies at the
// own position, or when it is locked elsewhere. `progress` is told each record number. Returns
// the number of records changed.
int recalculateDistances(table::WorkArea& log, const RecalcOptions& options,
                         const std::vector<HomeLocator>& homes, const EntityPositions& entities,
                         const std::function<void(std::uint32_t recno)>& progress = {});

}  // namespace maintenance

// The counts behind the QSO charts: QSOs of a date range per band, per month, per continent and
// per distance class. A count reads the log in date order from the first QSO of the range to the
// first one after it, or, when the range holds more than a quarter of the log, the whole log in
// record order; records marked as deleted count like the others.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "awards/statistics/distance_classes.h"
#include "platform/xbase/date.h"

namespace table {
class WorkArea;
}

namespace awards::statistics {

// What a QSO must match to be counted.
struct ChartFilter {
  xbase::Date from, to;  // both days included
  // Blank: every mode. Else MODE must equal it padded with blanks to 8 characters, case and all.
  std::string mode = {};
  // Band numbers; a QSO on any other band (0 and unknown codes too) is never counted.
  std::vector<int> bands = {};
};

// Told how many records of the range were read so far, skipped ones included.
using RecordTick = std::function<void(std::uint32_t)>;

inline constexpr std::array<std::string_view, 6> kContinents = {"AF", "AS", "EU", "NA", "SA", "OC"};

// REQUIRES for every count: `log` is open on the log with an order on DATUM in control.

// One count per band of `filter.bands`, in that order.
std::vector<int> countPerBand(table::WorkArea& log, const ChartFilter& filter,
                              const RecordTick& tick = {});
// The QSOs of the range (a month for the month chart); no tick.
int countRange(table::WorkArea& log, const ChartFilter& filter);
// One count per continent of kContinents; CN must equal the code exactly ("AN", blank or lower
// case count nowhere).
std::array<int, 6> countPerContinent(table::WorkArea& log, const ChartFilter& filter,
                                     const RecordTick& tick = {});
// One count per class of `classes` (the open class last). A QSO without locator and points
// counts nowhere.
std::vector<int> countPerDistance(table::WorkArea& log, const ChartFilter& filter,
                                  const DistanceClasses& classes, const OwnPositions& own,
                                  const RecordTick& tick = {});

// The number of records in the range, for a progress bar: the keys of the date order between
// the two days (the index alone is read).
std::uint32_t rangeEstimate(table::WorkArea& log, xbase::Date from, xbase::Date to);

}  // namespace awards::statistics

// The band plan editor's rows without a window: the work rows built from the band table, the
// cell rules, the sort, the check before writing and the {key, value} pairs written.
//
// A band row is {BAND, LQRG, UQRG, ID} and a mode row {MODE, LQRG, UQRG, ID}, all texts; the rows
// are xbase arrays shared with the grids' work tables, so an edit in a grid is an edit here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xbase/value.h"
#include "radio/bands.h"

namespace config::band_plan {

enum Field { kName = 1, kLow = 2, kHigh = 3, kId = 4 };

// The work tables' field structures ({name, type, length, decimals} per field).
xbase::Array bandStructure();
xbase::Array modeStructure();

// One row per entry, in list order, numbers as written in the configuration (1.810 stays 1.810).
xbase::Array bandRows(const std::vector<radio::BandEntry>& bands);
xbase::Array modeRows(const std::vector<radio::ModeSegment>& segments);

// Text field `field` of `row` (a row array); "" when missing.
std::string fieldText(const xbase::Array& row, int field);

// An edge as typed: "," read as ".", nothing when its numeric value is 0 (empty, "0", "abc").
std::optional<std::string> edgeText(std::string_view typed);
// Whether an edge fits the other edge of its row: the lower not above the upper. An edge not yet
// set (numeric 0) fits anything.
bool edgesInOrder(std::string_view low, std::string_view high);
// Whether band number `typed` may stand in band row `row` (0-based): numeric value above 0 and no
// other row of `bands` holds the same text (trailing blanks of `typed` removed).
bool bandNumberFree(const xbase::Array& bands, std::size_t row, std::string_view typed);

// Orders rows by the numeric value of their lower edge, in place.
void sortByLowerEdge(const xbase::Array& rows);

// What keeps a plan from being written: the 0-based band row and the text number of the message.
struct PlanFault {
  std::size_t row = 0;
  int textId = 0;
  std::string band;  // the band's name as shown, for the message
};
// A band row without name, number or edges (kIncompleteBand), or a name that an earlier row
// already has, compared without case as the configuration's keys are (kDuplicateBand).
std::optional<PlanFault> checkPlan(const xbase::Array& bands);
inline constexpr int kIncompleteBand = 3981;
inline constexpr int kDuplicateBand = 3982;
inline constexpr int kWriteDefaultPlan = 3983;

// The section's pairs: per band row in order, key "Band" + trimmed name, value
// "ID:LQRG-UQRG" followed by ",MODE:LQRG-UQRG" for each mode row of that band number, in order.
std::vector<std::pair<std::string, std::string>> freqPairs(const xbase::Array& bands,
                                                           const xbase::Array& modes);

}  // namespace config::band_plan

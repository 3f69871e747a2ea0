// The numeric statistics: how many different callsigns, DOKs, locator squares, locators and
// countries a log holds on the chosen bands (and in one mode), and how many of them are
// confirmed by a received paper card (EQSL "E" or "R").
//
// The count reads the log once in record order and sorts in memory; values, their order and the
// counts are those of a walk through the order "value + QSL rank" (keys in Windows-1252 byte
// order), where the first QSO of a value on a chosen band decides whether it is confirmed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace table {
class WorkArea;
}

namespace awards::statistics {

inline constexpr int kCategoryCount = 5;

// One category of the report, in the fixed order callsigns, DOKs, squares, locators, countries.
struct NumberCategory {
  std::string_view field;  // log field of the value
  int valueWidth;          // characters of the field counted (squares: 4), 0 = whole field
  int listWidth;           // characters of a value in the report file
  int perLine;             // values on one line of the report file
  int statusText;          // language text shown while counting
  int heading, headingConfirmed;
  int trailer, trailerConfirmed;
  int summaryLabel;
  std::string_view checkBox, workedText, confirmedText;  // dialog controls
};
extern const std::array<NumberCategory, kCategoryCount> kNumberCategories;

struct NumberStatRun {
  std::vector<int> bands = {};  // chosen band numbers; a QSO on another band is never counted
  std::string mode = {};  // empty: every mode; else MODE without trailing blanks equals it exactly
  std::array<bool, kCategoryCount> categories{};
};

struct CountedValue {
  std::string value;  // UTF-8, with the field's trailing blanks
  bool confirmed = false;
  bool operator==(const CountedValue&) const = default;
};

struct CategoryCount {
  std::vector<CountedValue> values;  // ascending key order
  int worked = 0;
  int confirmed = 0;
};

// QSL rank of the order key: 'E' received, 'N' none, 'J' anything else.
char qslRank(std::string_view eqsl);
bool isCardReceived(std::string_view eqsl);

// Counts the ticked categories of `run` over every record of the open `log` in record order
// (records the area hides stay out). REQUIRES: `log` is open on a log-shaped table whose
// counted fields are at most 15 bytes wide (the log's are). Categories not ticked come back
// empty. Holds 16 bytes per counted record and category while it runs.
std::array<CategoryCount, kCategoryCount> countNumbers(table::WorkArea& log,
                                                       const NumberStatRun& run);

// The band choice of a band list whose first item is "ALL": the indexes (from 1) of the bands a
// run uses. "ALL" selected stands for every band.
std::vector<int> chosenBandItems(const std::vector<bool>& selected);

// The selection after the user toggled item `clicked` (0 = "ALL"): a band clears "ALL", and
// with nothing selected "ALL" comes back.
void applyBandClick(std::vector<bool>& selected, int clicked);

}  // namespace awards::statistics

// The search form's criteria as the run over the log tests them: the 52 criterion edits (the
// texts the program remembers between openings of the search window), and their preparation
// into alternatives, dates and numeric conditions. No window and no table here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"

namespace logsearch {

// How the text of a criterion edit becomes a condition.
enum class CriterionKind {
  kText,       // alternatives matched with "*" and "?" against the field text
  kLocator,    // kText; a first alternative ending in "#" asks for one QSO per locator square
  kDxcc,       // kText; each alternative also brings its additional DXCC
  kBand,       // alternatives compared as numbers
  kBeginDate,  // the date range
  kEndDate,
  kNumber,  // zone, ITU zone, home QTH: alternatives compared as numbers
  kPoints,  // "low-high", "low-", "-high", "-" or one value
  kPower,   // "-n" at most, "n-" at least, "n" equal
};

// One criterion edit of the search form.
struct CriterionEdit {
  std::string_view control;  // the edit's name in the layout
  std::string_view field;    // the log field it is compared with
  CriterionKind kind;
  int limit;  // the edit's text limit
};

inline constexpr int kCriterionCount = 52;
// The 52 criterion edits in the order of the remembered form (gaLastSearch).
std::span<const CriterionEdit> criterionEdits();
// Index (0-based) of the edit `control` in criterionEdits(); -1 when there is none.
int criterionIndex(std::string_view control);

// The texts of the 52 edits, UTF-8, in criterionEdits() order.
using SearchTexts = std::array<std::string, kCriterionCount>;
// The texts of a cleared form: blank, the dates "  .  .    ", the points eight blanks.
SearchTexts clearedTexts();

// A text criterion on one log field: its alternatives in Windows-1252, every letter upper-cased.
struct TextCriterion {
  std::string field;
  std::vector<std::string> alternatives;  // the first is not empty
  bool numeric = false;                   // the band: compared by numeric value
};

struct PointsCriterion {
  long low = 0, high = 0;
  bool range = false;  // false: POINTS equals low
};

struct PowerCriterion {
  enum class Compare { kAtMost, kAtLeast, kEqual } compare = Compare::kEqual;
  long value = 0;
};

struct SearchCriteria {
  std::vector<TextCriterion> textCriteria;  // in the order of criterionEdits()
  xbase::Date begin, end;                   // each empty when absent
  std::vector<double> zone, itu, qthref;
  std::optional<PointsCriterion> points;
  std::optional<PowerCriterion> power;
  bool locatorSquares = false;  // one result per four-character locator square
  bool datesExchanged = false;  // the end date lay before the begin date: the form swaps them

  // Whether any criterion is given; a form without one runs nothing.
  bool any() const;
};

// The additional DXCC of a DXCC ("" when it has none).
using AdditionalDxcc = std::function<std::string(std::string_view dxcc)>;

// Prepares the form's texts. Texts are split at "|" and trimmed (an alternative beginning with
// a blank and "*" keeps that blank); a criterion whose first alternative is empty is none.
// Dates are read in the program's date format; one that is no date counts as absent.
SearchCriteria prepareCriteria(const SearchTexts& texts, const AdditionalDxcc& additionalDxcc = {});

// The numeric value a text begins with after leading blanks; 0 when it begins with none.
double numericValue(std::string_view text);

// Windows-1252 bytes with every letter upper-cased (à to þ, š, œ, ž and ÿ included).
std::string upperAnsi(std::string_view bytes);
unsigned char upperByte(unsigned char byte);
// The same as a table of the 256 bytes, for loops over whole fields.
const std::array<unsigned char, 256>& upperBytes();

}  // namespace logsearch

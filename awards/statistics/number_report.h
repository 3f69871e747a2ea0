// The text of the numeric statistics report VEL_STAT.TXT, as UTF-8 with CR LF line ends; the
// writer stores it in Windows-1252. Language texts come from the loaded library (empty when
// missing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "awards/statistics/number_count.h"
#include "platform/xbase/date.h"

namespace awards::statistics {

// "DD MON YYYY" with the English month abbreviation in capitals, whatever the interface
// language, so that reports read alike; an empty date gives blanks of that width.
std::string reportDate(const xbase::Date& date);

// The header: text 2149, the date, text 2150, the log name, and an empty line.
std::string reportHeader(const xbase::Date& today, std::string_view logName);

// One counted category: heading and rule; then, when anything was worked, the listed values
// (only the confirmed ones under `confirmedOnly`), the unfinished last line, and the trailer.
std::string reportCategory(int category, const CategoryCount& count, bool confirmedOnly);

struct ReportSummary {
  xbase::Date first, last;
  std::vector<std::string> bandNames = {};  // the chosen bands
  std::string mode = {};                    // empty: every mode
  std::array<bool, kCategoryCount> categories{};
  std::array<CategoryCount, kCategoryCount> const* counts = nullptr;
};
std::string reportSummary(const ReportSummary& summary);

}  // namespace awards::statistics

#include "awards/statistics/number_report.h"

#include <cstdio>

#include "platform/lang/texts.h"
#include "platform/xbase/strings.h"

namespace awards::statistics {
namespace {

constexpr const char* kCrLf = "\r\n";

// A label padded with dots to 26 characters, then ": ".
std::string dotted(std::string label) {
  label = xbase::TRIM(label);
  while (xbase::LEN(label) < 26) label += '.';
  return label + ": ";
}

}  // namespace

std::string reportDate(const xbase::Date& date) {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  if (date.empty()) return std::string(11, ' ');
  int y = 0, m = 0, d = 0;
  date.ymd(y, m, d);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d %s %04d", d, kMonths[m - 1], y);
  return buf;
}

std::string reportHeader(const xbase::Date& today, std::string_view logName) {
  return lang::text(2149) + reportDate(today) + lang::text(2150) + std::string(logName) + kCrLf +
         kCrLf;
}

std::string reportCategory(int category, const CategoryCount& count, bool confirmedOnly) {
  const NumberCategory& c = kNumberCategories[category];
  std::string out = lang::text(confirmedOnly ? c.headingConfirmed : c.heading) + kCrLf +
                    std::string(80, '-') + kCrLf;
  if (count.worked == 0) return out;
  std::string line;
  int onLine = 0;
  for (const CountedValue& v : count.values) {
    if (confirmedOnly && !v.confirmed) continue;
    line += xbase::PADR(v.value, c.listWidth);
    if (++onLine == c.perLine) {
      out += line + kCrLf;
      line.clear();
      onLine = 0;
    }
  }
  out += line + kCrLf + kCrLf;
  out += lang::text(confirmedOnly ? c.trailerConfirmed : c.trailer) +
         std::to_string(confirmedOnly ? count.confirmed : count.worked) + kCrLf + kCrLf;
  return out;
}

std::string reportSummary(const ReportSummary& s) {
  std::string out =
      std::string(kCrLf) + lang::text(2197) + kCrLf + std::string(65, '=') + kCrLf + kCrLf;
  out += lang::text(2198) + reportDate(s.first) + kCrLf;
  out += lang::text(2199) + reportDate(s.last) + kCrLf;
  std::string names;
  for (const std::string& n : s.bandNames) names += n + " ";
  out += (s.bandNames.size() > 1 ? dotted(lang::text(2172)) : dotted("Band")) + names + kCrLf;
  out += s.mode.empty() ? dotted("Modes") + lang::text(1922) : dotted("Mode") + s.mode;
  out += kCrLf;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (!s.categories[c]) continue;
    const CategoryCount empty;
    const CategoryCount& count = s.counts ? (*s.counts)[c] : empty;
    out += lang::text(kNumberCategories[c].summaryLabel) +
           xbase::PADR(std::to_string(count.worked), 7) + lang::text(2181) +
           std::to_string(count.confirmed) + kCrLf;
  }
  return out;
}

}  // namespace awards::statistics

#include "import/value_conversion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/xbase/strings.h"
#include "radio/dates.h"

namespace qsoimport {

namespace {

std::string_view part(std::string_view s, std::size_t from, std::size_t count = std::string::npos) {
  return from < s.size() ? s.substr(from, count) : std::string_view();
}

// Digits only, at least one.
std::optional<int> number(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc() || end != s.data() + s.size() || s.front() == '-' || s.front() == '+')
    return std::nullopt;
  return n;
}

xbase::Date fromParts(std::string_view day, std::string_view month, std::string_view year,
                      int currentYear) {
  const auto d = number(day), m = number(month), y = number(year);
  if (!d || !m || !y || (year.size() != 2 && year.size() != 4)) return {};
  int full = *y;
  if (year.size() == 2) {
    const int base = currentYear - 70;
    full = base - base % 100 + *y;
    if (full < base) full += 100;
  }
  return xbase::Date::fromYmd(full, *m, *d);
}

xbase::Date compact(std::string_view s) {
  if (s.size() != 8) return {};
  const auto y = number(s.substr(0, 4)), m = number(s.substr(4, 2)), d = number(s.substr(6, 2));
  if (!y || !m || !d) return {};
  return xbase::Date::fromYmd(*y, *m, *d);
}

}  // namespace

std::string normaliseDateForm(std::string_view form) {
  std::string f = xbase::UPPER(form);
  for (char& c : f) {
    if (c == 'J') c = 'Y';
    if (c == 'T') c = 'D';
    if (c == '/' || c == '-') c = '.';
  }
  return f;
}

xbase::Date importDate(std::string_view text, std::string_view form, int currentYear) {
  std::string v = xbase::ALLTRIM(text);
  for (char& c : v)
    if (c == '/') c = '.';
  const std::string_view f = form;
  if (f == "YYYY.MM.DD")
    return compact(std::string(part(v, 0, 4)) + std::string(part(v, 5, 2)) +
                   std::string(v.size() >= 2 ? v.substr(v.size() - 2) : v));
  if (f == "YYYYMMDD") return compact(v);
  const bool dotted = v.find('.') != std::string::npos;
  if (const std::size_t mmm = f.find("MMM"); mmm != std::string_view::npos) {
    const bool tight = mmm == 2;
    const std::string month = radio::MMMONTH2MM(xbase::UPPER(part(v, tight ? 2 : 3, 3)));
    return fromParts(part(v, 0, 2), month, part(v, tight ? 5 : 7), currentYear);
  }
  if (f.starts_with("DD"))
    return dotted ? fromParts(part(v, 0, 2), part(v, 3, 2), part(v, 6), currentYear)
                  : fromParts(part(v, 0, 2), part(v, 2, 2), part(v, 4), currentYear);
  if (f.starts_with("MM"))
    return dotted ? fromParts(part(v, 3, 2), part(v, 0, 2), part(v, 6), currentYear)
                  : fromParts(part(v, 2, 2), part(v, 0, 2), part(v, 4), currentYear);
  if (f.starts_with("YY"))
    return dotted ? fromParts(part(v, 6, 2), part(v, 3, 2), part(v, 0, 2), currentYear)
                  : fromParts(part(v, 4, 2), part(v, 2, 2), part(v, 0, 2), currentYear);
  return compact(v);
}

std::string importTime(std::string_view text, std::string_view form) {
  const std::string v = xbase::ALLTRIM(text);
  const std::string f = xbase::TRIM(form);
  const auto last2 = [&] { return std::string(v.size() >= 2 ? v.substr(v.size() - 2) : v); };
  if (f.size() == 4) return std::string(part(v, 0, 2)) + ":" + last2();
  const bool colon = v.find(':') != std::string::npos;
  if (f.size() == 6 && !colon) return std::string(part(v, 0, 2)) + ":" + std::string(part(v, 2, 2));
  if (colon || v.empty()) return v;
  std::string t = v;
  if (t.size() >= 3) t[2] = ':';
  return t;
}

std::string importFrequency(std::string_view text, bool kilohertz) {
  std::string v = xbase::ALLTRIM(text);
  for (char& c : v)
    if (c == ',') c = '.';
  v = xbase::ALLTRIM(v);
  if (v.empty() || !kilohertz) return v;
  // The leading number counts ("14025kHz" is 14025), a text without one as 0.
  double khz = 0;
  std::from_chars(v.data(), v.data() + v.size(), khz);
  if (!std::isfinite(khz)) khz = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10f", khz / 1000.0);
  return buffer;
}

std::string importQsl(std::string_view text, const QslLetters& letters, std::string_view doneLetter,
                      bool german) {
  const std::string v = xbase::TRIM(text);
  if (v == letters.done) return std::string(doneLetter);
  if (v == letters.awaited) return german ? "J" : "Y";
  if (v == letters.none) return "N";
  return {};
}

}  // namespace qsoimport

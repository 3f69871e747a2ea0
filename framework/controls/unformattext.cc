#include "framework/controls/unformattext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/xbase/codepage.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace framework {
namespace {

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The date-shown value: the digits of the text at the places the date format gives them.
double dateDigits(std::string_view text) {
  const std::string format = xbase::UPPER(xbase::settings().dateFormat);
  struct Piece {
    std::size_t at;
    std::size_t length;
  };
  std::vector<Piece> pieces;
  for (auto [name, length] : {std::pair<const char*, std::size_t>{"MM", 2}, {"DD", 2}}) {
    const std::size_t at = format.find(name);
    if (at != std::string::npos) pieces.push_back({at, length});
  }
  std::size_t year = format.find("YYYY");
  std::size_t yearLength = 4;
  if (year == std::string::npos) {
    year = format.find("YY");
    yearLength = 2;
  }
  if (year != std::string::npos) pieces.push_back({year, yearLength});
  std::sort(pieces.begin(), pieces.end(),
            [](const Piece& a, const Piece& b) { return a.at < b.at; });
  const std::u32string chars = xbase::toChars(text);
  std::u32string joined;
  for (const Piece& p : pieces)
    if (p.at < chars.size()) joined += chars.substr(p.at, p.length);
  return xbase::VAL(xbase::fromChars(joined));
}

}  // namespace

double UNFORMATTEXT(std::string_view text, std::string_view picture, std::string_view type) {
  if (type.empty() || (type[0] != 'N' && type[0] != 'n')) return 0;
  std::string t = xbase::ALLTRIM(text);
  const std::string pic = xbase::UPPER(picture);
  std::string tmpl = pic;
  bool neg = false;

  if (!pic.empty() && pic[0] == '@') {
    const std::size_t blank = pic.find(' ');
    const std::size_t p = blank == std::string::npos ? pic.size() - 1 : blank - 1;
    tmpl = p + 1 < pic.size() ? xbase::ALLTRIM(pic.substr(p + 1)) : std::string();
    const std::string functions = pic.substr(1, p);
    auto has = [&](char c) { return functions.find(c) != std::string::npos; };
    if (has('X') && endsWith(t, "DB")) {
      neg = true;
      t = xbase::ALLTRIM(t.substr(0, t.size() - 2));
    }
    if ((has('(') || has(')')) && !t.empty() && t.front() == '(' && t.back() == ')') {
      neg = true;
      t = xbase::ALLTRIM(t.substr(1, t.size() - 2));
    } else if (has('C') && endsWith(t, "CR")) {
      t = xbase::ALLTRIM(t.substr(0, t.size() - 2));
    }
    if (has('D')) return dateDigits(text);
  }

  const auto count = [](std::string_view s) { return std::count(s.begin(), s.end(), '-'); };
  if (count(t) > count(tmpl)) neg = true;
  if (tmpl.empty()) {
    const double v = std::fabs(xbase::VAL(t));
    return neg ? 0 - v : v;
  }

  const std::u32string chars = xbase::toChars(t);
  const std::u32string form = xbase::toChars(tmpl);
  const char32_t d = xbase::settings().decimalSeparator;
  const long length = long(chars.size());
  const std::size_t textPoint = chars.find(d);
  const std::size_t formPoint = form.find(U'.');
  const long a = textPoint == std::u32string::npos ? length + 1 : long(textPoint) + 1;
  const long b = formPoint == std::u32string::npos ? long(form.size()) + 1 : long(formPoint) + 1;
  long i = b < a ? a - b : 0;
  long j = b < a ? 1 : b - a + 1;

  std::string digits;
  double whole = 0;
  bool separator = false;
  for (; j <= long(form.size()); ++j) {
    if (++i > length) break;
    const char32_t c = chars[std::size_t(i - 1)];
    if (c == d && !separator) {
      whole = xbase::VAL(digits);
      digits.clear();
      separator = true;
      continue;
    }
    const char32_t slot = form[std::size_t(j - 1)];
    if (slot != U'9' && slot != U'#' && slot != U'$' && slot != U'*') continue;
    if (c >= U'0' && c <= U'9')
      digits += char(c);
    else if (c == U'-')
      neg = true;
  }
  // Digits beyond the template's end still count.
  if (i < length) digits += xbase::fromChars(chars.substr(std::size_t(i)));

  double value;
  if (separator && !digits.empty()) {
    const int f = int(digits.size());
    xbase::DecimalsGuard decimals(f);
    value = whole + xbase::VAL(digits) / std::pow(10.0, f);
  } else if (separator) {
    value = whole;
  } else {
    value = xbase::VAL(digits);
  }
  return neg ? 0 - value : value;
}

}  // namespace framework

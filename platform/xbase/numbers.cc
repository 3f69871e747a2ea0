/*
 * Converts between doubles and decimal text, and rounds on the decimal digits instead of the
 * binary value. Formatting and ROUND share one path: shortestDigits splits a double into digits
 * and a decimal exponent, roundTo cuts the digits, and fixedText, scientificText or from_chars
 * builds the result. STR bypasses that path for whole numbers, and parseNumber goes the other way,
 * from text to double. Nothing is kept between calls; the run-time settings are read afresh where
 * a default or a display format needs them.
 */
#include "platform/xbase/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/xbase/codepage.h"
#include "platform/xbase/settings.h"

namespace xbase {
namespace {

// Powers of ten up to 1e22, the last one a double holds exactly; the fast path of parseNumber
// relies on that exactness, so the table must not be extended.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Below 2^53 every integer converts to double without loss.
constexpr std::uint64_t kExactMantissa = 1ull << 53;

// |x| = 0.digits * 10^point, digits without leading zeros ("" for 0).
struct Digits {
  std::string digits;
  int point = 0;
};

// For 125 the buffer holds "1.25e+02", which gives digits "125" and point 3, that is 0.125 * 10^3.
// The sign is dropped, so callers take it from n themselves.
Digits shortestDigits(double x) {
  Digits out;
  if (x == 0) return out;
  char buf[40];
  auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific).ptr;
  const char* p = buf;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') out.digits.push_back(*p);
  int exponent = 0;
  // from_chars rejects a leading '+', so it is stepped over; a '-' is left for it to read.
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  out.point = exponent + 1;
  return out;
}

// Keeps the first `keep` digits, rounding half away from zero.
void roundTo(Digits& x, int keep) {
  if (keep >= static_cast<int>(x.digits.size())) return;
  // With keep 0 the first digit still decides: 0.5 to no decimals has digits "5" and point 0, and
  // becomes "1" with point 1. A negative keep cuts above the first digit, so it can only give 0.
  bool up = keep >= 0 && x.digits[keep] >= '5';
  x.digits.resize(keep < 0 ? 0 : keep);
  if (!up) {
    // Everything was rounded away, so the value takes the same form as zero.
    if (x.digits.empty()) x.point = 0;
    return;
  }
  int i = keep - 1;
  for (; i >= 0 && x.digits[i] == '9'; --i) x.digits[i] = '0';
  if (i >= 0) {
    ++x.digits[i];
  } else {
    // All kept digits were nines: 9.996 cut to three digits turns "999" into "000", then "1000"
    // with point 2, and loses its trailing zeros to end as "1", which is 10.
    x.digits.insert(x.digits.begin(), '1');
    ++x.point;
  }
  while (!x.digits.empty() && x.digits.back() == '0') x.digits.pop_back();
}

// Positions outside the stored digits read as '0', which supplies the zeros before and after them.
char digitAt(const Digits& x, int index) {
  return index >= 0 && index < static_cast<int>(x.digits.size()) ? x.digits[index] : '0';
}

// Places the integer and fraction digits with the given point and grouping characters.
std::string fixedText(const DecimalDigits& d, char32_t point, char32_t group) {
  std::string out;
  out.reserve(d.integer.size() + d.fraction.size() + 8);
  if (d.negative) out.push_back('-');
  if (group == 0) {
    out += d.integer;
  } else {
    for (std::size_t i = 0; i < d.integer.size(); ++i) {
      // The count of digits still to come decides: "1234567" gets a separator before index 1 (six
      // left) and index 4 (three left).
      if (i > 0 && (d.integer.size() - i) % 3 == 0) appendChar(out, group);
      out.push_back(d.integer[i]);
    }
  }
  if (!d.fraction.empty()) {
    appendChar(out, point);
    out += d.fraction;
  }
  return out;
}

std::string scientificText(double n, int decimals, char32_t point) {
  Digits x = shortestDigits(n);
  roundTo(x, decimals + 1);
  // The sign is chosen after rounding, so a value without digits is shown without a minus.
  std::string out = n < 0 && !x.digits.empty() ? "-" : "";
  out.push_back(digitAt(x, 0));
  if (decimals > 0) appendChar(out, point);
  for (int i = 1; i <= decimals; ++i) out.push_back(digitAt(x, i));
  // point counts from before the first digit while the exponent counts from after it, hence the
  // minus one; 9.996 with 2 decimals gives "1.00E+01".
  int exponent = x.digits.empty() ? 0 : x.point - 1;
  out += exponent < 0 ? "E-" : "E+";
  if (std::abs(exponent) < 10) out.push_back('0');
  out += std::to_string(std::abs(exponent));
  return out;
}

std::string padLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

ParsedNumber parseNumber(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  std::size_t start = i;
  std::uint64_t mantissa = 0;
  bool exact = true, point = false, digits = false;
  int decimals = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      if (point) ++decimals;
      mantissa = mantissa * 10 + (c - '0');
      // The flag drops before the product can wrap around 64 bits, so a wrapped mantissa is not
      // used.
      if (mantissa >= kExactMantissa) exact = false;  // stays false; slow path below
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return {};
  double value = 0;
  if (exact && decimals <= 22) {
    // Both operands exact, so the one division is correctly rounded.
    value = static_cast<double>(mantissa) / kPow10[decimals];
  } else {
    // Too many digits for the exact division, so the scanned span is converted as a whole; it
    // starts after the sign, which is applied below.
    std::from_chars(t.data() + start, t.data() + i, value, std::chars_format::fixed);
  }
  // The test for 0 keeps "-0" from giving a negative zero.
  return {negative && value != 0 ? -value : value, decimals};
}

double VAL(std::string_view text) {
  return parseNumber(text).value;
}

std::string withDecimalPoint(std::string_view text) {
  std::string number(text);
  if (number.find('.') == std::string::npos)
    if (const std::size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
  return number;
}

// The order matters: a field's own width wins even when its value is an integer.
NumberLayout defaultLayout(const NumberShape& shape) {
  if (shape.fieldWidth > 0) return {shape.fieldWidth, shape.fieldDecimals};
  if (shape.integer) return {10, 0};
  int decimals = shape.decimals >= 0 ? shape.decimals : settings().decimals;
  // With 2 decimals the width is 13: ten places, the point and the two decimals.
  return {decimals > 0 ? 11 + decimals : 10, decimals};
}

DecimalDigits roundedDigits(double n, int decimals) {
  Digits x = shortestDigits(n);
  // point digits lie before the decimal point, so point + decimals are kept: 2.345 to 2 places has
  // point 1, keeps three and becomes "235".
  roundTo(x, x.point + decimals);
  DecimalDigits out;
  out.negative = n < 0 && !x.digits.empty();
  if (x.point <= 0) {
    out.integer.push_back('0');
  } else {
    out.integer.reserve(x.point);
    for (int i = 0; i < x.point; ++i) out.integer.push_back(digitAt(x, i));
  }
  // A negative point yields leading zeros: 0.005 to 2 places rounds to "1" with point -1, so index
  // -1 reads '0' and index 0 reads '1', giving "01".
  for (int i = 0; i < decimals; ++i) out.fraction.push_back(digitAt(x, x.point + i));
  return out;
}

std::string STR(double n, int width, int decimals) {
  if (width <= 0) return {};
  if (!std::isfinite(n)) return std::string(width, '*');
  // The 1e18 bound keeps llround within the range of long long; larger values go through the digit
  // path.
  if (decimals <= 0 && std::fabs(n) < 1e18) {
    // Whole numbers are the common case (index keys); llround halves away from zero.
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, std::llround(n)).ptr;
    return padLeft(std::string(buf, end), width);
  }
  return padLeft(fixedText(roundedDigits(n, decimals), U'.', 0), width);
}

std::string STR(double n, NumberLayout layout) {
  return STR(n, layout.width, layout.decimals);
}

std::string STR(int n) {
  return STR(n, 10, 0);
}

// The default shape carries no decimals, so the width and decimals follow settings().decimals,
// unlike the overloads that are given a width.
std::string STR(double n) {
  return STR(n, defaultLayout({}));
}

double ROUND(double n, int decimals) {
  if (!std::isfinite(n)) return n;
  Digits x = shortestDigits(n);
  // Returning n itself avoids a needless trip through text when no digit would be cut.
  if (x.point + decimals >= static_cast<int>(x.digits.size())) return n;  // nothing to drop
  roundTo(x, x.point + decimals);
  if (x.digits.empty()) return 0;
  // 0.digits * 10^point, read back as the nearest double.
  std::string text = n < 0 ? "-0." : "0.";
  text += x.digits;
  text += 'e';
  text += std::to_string(x.point);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double INT(double n) {
  return std::trunc(n);
}

double MOD(double dividend, double divisor) {
  return divisor == 0 ? 0 : std::fmod(dividend, divisor);
}

std::string numberToText(double n, int decimals, bool grouped) {
  const RuntimeSettings& s = settings();
  if (!std::isfinite(n)) return "*";
  // Fixed decimals override even a count the caller gave; the next line covers a negative setting.
  if (s.fixedDecimals || decimals < 0) decimals = s.decimals;
  if (decimals < 0) decimals = 0;
  if (s.scientific) return scientificText(n, decimals, s.decimalSeparator);
  return fixedText(roundedDigits(n, decimals), s.decimalSeparator,
                   grouped ? s.thousandsSeparator : 0);
}

}  // namespace xbase

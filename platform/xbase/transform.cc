/*
 * Formats numbers and text under a picture. Parsing splits off the function letters first; a
 * number is then laid into the digit slots, or goes through STR when there is no template, and the
 * functions finally change or surround the body. Text is filled in one pass from left to right.
 * Separators and date format are read from settings() on each call, so nothing derived from them
 * is kept.
 */
#include "platform/xbase/transform.h"

#include <cmath>

#include "platform/xbase/codepage.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace xbase {
namespace {

// Turns the date format into digit slots: "DD.MM.YYYY" becomes "99.99.9999".
std::u32string dateTemplate() {
  std::u32string out;
  for (char ch : settings().dateFormat) {
    // Clearing this bit makes a letter upper case but spoils punctuation, so the result serves
    // only for the test and ch itself is written.
    char upper = ch & ~0x20;
    out.push_back(upper == 'D' || upper == 'M' || upper == 'Y'
                      ? U'9'
                      : char32_t(static_cast<unsigned char>(ch)));
  }
  return out;
}

char32_t leadingFill(char32_t slot) {
  return slot == U'*' || slot == U'$' ? slot : U' ';
}

// The template filled with the digits of n, or "" when they do not fit. *zero tells whether the
// value shown is 0.
std::u32string layoutDigits(double n, const NumberTemplate& t, bool withSign, bool* zero) {
  const std::u32string& f = t.format;
  // Without a point the whole template is the integer part.
  std::size_t intEnd = t.point == std::u32string::npos ? f.size() : t.point;
  int decimals = 0, intSlots = 0;
  for (std::size_t j = 0; j < f.size(); ++j)
    (j > intEnd ? decimals : intSlots) += isDigitSlot(f[j]);
  // Rounding comes before placing because a carry can add a digit: 99.995 under "99.99" becomes
  // 100.00 and no longer fits.
  DecimalDigits d = roundedDigits(n, decimals);
  *zero = (d.integer + d.fraction).find_first_not_of('0') == std::string::npos;
  // Under ".99" a lone 0 would have no slot and count as overflow, so it is dropped and 0.5 shows
  // as ".50".
  std::string digits = intSlots == 0 && d.integer == "0" ? "" : d.integer;
  if (withSign && d.negative) digits.insert(0, 1, '-');

  std::u32string out(f.size(), U' ');
  const RuntimeSettings& s = settings();
  std::size_t left = digits.size();  // digits not placed yet, taken from the right
  char32_t fill = U' ';
  for (std::size_t j = intEnd; j-- > 0;) {
    char32_t c = f[j];
    if (isDigitSlot(c)) {
      // Remembered for a comma further left, which takes the fill of the slot to its right.
      fill = leadingFill(c);
      out[j] = left > 0 ? char32_t(digits[--left]) : fill;
    } else if (c == U',') {
      // A remaining sign is not a digit group: -123 under "9,999" gets no separator before the 1.
      bool digitLeft = left > 0 && digits[left - 1] != '-';
      out[j] = digitLeft ? s.thousandsSeparator : fill;
    } else {
      out[j] = c;
    }
  }
  // Digits are left over, so the number does not fit; the empty result tells the caller to write
  // stars.
  if (left > 0) return {};
  if (intEnd < f.size()) out[intEnd] = s.decimalSeparator;
  std::size_t k = 0;
  for (std::size_t j = intEnd + 1; j < f.size(); ++j)
    out[j] = isDigitSlot(f[j]) ? char32_t(d.fraction[k++]) : f[j];
  return out;
}

}  // namespace

Picture parsePicture(std::string_view picture) {
  Picture p;
  std::string_view format = picture;
  if (!picture.empty() && picture[0] == '@') {
    // The first blank ends the function letters. Without one, the whole picture is functions and
    // the template stays empty.
    std::size_t blank = picture.find(' ');
    std::string_view letters =
        picture.substr(1, blank == std::string_view::npos ? blank : blank - 1);
    for (char ch : letters) p.functions.push_back(ch >= 'a' && ch <= 'z' ? ch - 0x20 : ch);
    format = blank == std::string_view::npos ? std::string_view() : picture.substr(blank + 1);
  }
  p.format = toChars(format);
  return p;
}

bool isDigitSlot(char32_t c) {
  return c == U'9' || c == U'#' || c == U'$' || c == U'*';
}

bool isTextSlot(char32_t c) {
  return c == U'!' || c == U'9' || c == U'X';
}

NumberTemplate numberTemplate(const Picture& picture) {
  NumberTemplate t;
  if (picture.has('D')) {
    t.format = dateTemplate();
  } else {
    t.format = picture.format;
    t.point = t.format.find(U'.');
  }
  return t;
}

std::string TRANSFORM(double n, std::string_view picture, NumberLayout layout) {
  Picture p = parsePicture(picture);
  NumberTemplate t = numberTemplate(p);
  bool parens = p.has('(') || p.has(')');
  // The digits then show only the magnitude, and the sign needs no slot.
  bool signOutside = parens || p.has('X');
  std::u32string body;
  bool zero = false;  // the value shown, after rounding, is 0
  if (t.format.empty()) {
    body = toChars(STR(signOutside ? std::fabs(n) : n, layout));
    // Stars from STR mean overflow and go out at once, before a function can add parentheses or a
    // suffix.
    if (body.find(U'*') != std::u32string::npos) return fromChars(body);
    zero = body.find_first_of(U"123456789") == std::u32string::npos;
  } else {
    body = std::isfinite(n) ? layoutDigits(n, t, !signOutside, &zero) : std::u32string();
    // The template is not empty here, so an empty body can only mean overflow, NaN or infinity.
    if (body.empty()) return std::string(t.format.size(), '*');
  }
  // A value that rounds to zero counts as unsigned: -0.001 under "@X 9.99" gives "0.00" without
  // DB.
  bool negative = n < 0 && !zero;

  if (p.has('Z') && zero) body.assign(body.size(), U' ');
  if (p.has('B')) {
    // Leading blanks move to the end, so the width stays: " 12.50" becomes "12.50 ". A body
    // blanked by Z has nothing to move.
    std::size_t lead = body.find_first_not_of(U' ');
    if (lead != std::u32string::npos) body = body.substr(lead) + std::u32string(lead, U' ');
  }
  std::string out = fromChars(body);
  if (negative && parens) return "(" + out + ")";
  if (negative && p.has('X')) return out + " DB";
  if (!negative && !zero && p.has('C')) return out + " CR";
  return out;
}

std::string TRANSFORM(double n, std::string_view picture) {
  return TRANSFORM(n, picture, defaultLayout({}));
}

std::string TRANSFORM(std::string_view text, std::string_view picture) {
  Picture p = parsePicture(picture);
  std::u32string format = p.has('D') ? dateTemplate() : p.format;
  bool upperAll = p.has('!');
  // Without a template the text keeps its own length; otherwise the template sets it.
  if (format.empty()) return upperAll ? UPPER(text) : std::string(text);

  std::u32string chars = toChars(text);
  bool insertLiterals = p.has('R');
  std::string out;
  out.reserve(format.size());
  std::size_t k = 0;
  for (char32_t c : format) {
    if (isTextSlot(c)) {
      char32_t ch = k < chars.size() ? chars[k++] : U' ';
      appendChar(out, c == U'!' || upperAll ? upperChar(ch) : ch);
    } else {
      appendChar(out, c);
      // The literal replaces a character of the text: "1405" under "99:99" loses its 0 and gives
      // "14:5 ". The index may pass the end, which the slot branch checks before reading.
      if (!insertLiterals) ++k;
    }
  }
  return out;
}

}  // namespace xbase

// The classic number functions of the runtime: text <-> number, rounding, and the number texts
// that index keys (STR) and displays (numberToText) are made of.
//
// Rounding is decimal-exact and halves go away from zero: a double is taken as the shortest
// decimal text that reads back as it (2.345, not 2.34499999...), so ROUND(2.345, 2) is 2.35.
#pragma once

#include <string>
#include <string_view>

namespace xbase {

// VAL's result with the number of digits it read after the decimal point, so that a caller can
// carry them ("12.50" -> 12.5 with 2 decimals).
struct ParsedNumber {
  double value = 0;
  int decimals = 0;
};

// Leading blanks (spaces, tabs) skipped, an optional sign, digits with at most one decimal point
// ("."); the conversion stops at the first other character and no digits give 0:
// "  12abc" -> 12, "1.2.3" -> 1.2, "- 13" -> 0, "1e5" -> 1.
ParsedNumber parseNumber(std::string_view text);
double VAL(std::string_view text);
// `text` with its decimal comma ("14,025", as operators who write it so type it) made the point
// that VAL and the file formats read; a text that has a point keeps its commas.
std::string withDecimalPoint(std::string_view text);

// Width and decimals of a number text.
struct NumberLayout {
  int width = 10;
  int decimals = 0;
};

// What a number value carries besides its value, as far as STR needs it.
struct NumberShape {
  bool integer = false;   // an integer (literal, integer field, integer arithmetic)
  int fieldWidth = 0;     // > 0: read from a numeric field of this width ...
  int fieldDecimals = 0;  // ... and these decimals
  int decimals = -1;      // decimals the value carries; -1: settings().decimals
};

// The layout STR uses when the caller gives no width: a field value keeps its field's width and
// decimals (STR of an N3 field is 3 wide); other integers are 10 wide; other numbers are
// 10 + 1 + decimals wide (10 when decimals is 0).
NumberLayout defaultLayout(const NumberShape& shape);

// n right-aligned in width characters with `decimals` decimals ("." as the point, no grouping),
// rounded half away from zero. A value that does not fit, or is not finite, gives width
// asterisks. width <= 0 gives ""; decimals < 0 count as 0. Never depends on settings(), so index
// keys do not either.
std::string STR(double n, int width, int decimals = 0);
std::string STR(double n, NumberLayout layout);
// Without width: an integer is 10 wide; a double is a computed number (defaultLayout).
std::string STR(int n);
std::string STR(double n);

double ROUND(double n, int decimals);  // decimals may be negative: ROUND(1250, -2) = 1300
double INT(double n);                  // toward zero
// Remainder with the sign of the dividend: MOD(-5, 10) = -5. A zero divisor gives 0; the
// expression evaluator raises its own error before it gets here.
double MOD(double dividend, double divisor);

// n as the runtime shows a number, without padding, by settings(): `decimals` decimals (the ones
// the value carries; -1: settings().decimals), replaced by settings().decimals when fixed
// decimals are on; settings().decimalSeparator as the point; settings().thousandsSeparator
// between groups of three integer digits when `grouped`; d.ddddE+nn when scientific notation is
// on. A value that is not finite gives "*".
std::string numberToText(double n, int decimals = -1, bool grouped = false);

// |n| rounded half away from zero to `decimals` places, as digit texts: `integer` without leading
// zeros ("0" when the integer part is 0) and `fraction` of exactly max(decimals, 0) digits.
// `negative` is set only when the rounded value is not 0. REQUIRES: n is finite.
struct DecimalDigits {
  bool negative = false;
  std::string integer;
  std::string fraction;
};
DecimalDigits roundedDigits(double n, int decimals);

}  // namespace xbase

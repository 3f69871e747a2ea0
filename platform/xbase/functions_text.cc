// The string functions of expression text.
#include <algorithm>
#include <cstdint>

#include "platform/xbase/codepage.h"
#include "platform/xbase/functions_builtin.h"
#include "platform/xbase/strings.h"

namespace xbase::builtin {
namespace {

// Refuses a text of more than kMaxTextLength characters before it is built.
void checkLength(const Call& c, int n, std::int64_t length) {
  // The length is 64 bits wide so that callers can multiply or add before the test. Exactly
  // kMaxTextLength characters still pass; n is the argument named in the error.
  if (length > kMaxTextLength) c.argumentError(n, "Argument Error: result too long");
}

// The first character of an optional fill argument; a blank when it is omitted or empty.
char32_t fillChar(const Call& c, int n) {
  if (!c.has(n)) return U' ';
  const std::string& s = c.text(n);
  std::size_t pos = 0;
  // The fill is decoded as a whole character, since one may take several bytes. The advanced
  // position is not needed.
  return s.empty() ? U' ' : nextChar(s, pos);
}

// An array gives its number of elements. Anything else is read as text, so other types raise the
// type error from Call::text.
Value callLen(const Call& c) {
  const Value& v = c.arg(1);
  if (v.isArray()) return Value(static_cast<std::int64_t>(v.asArray().size()));
  return Value(LEN(c.text(1)));
}

Value callLeft(const Call& c) {
  return Value(LEFT(c.text(1), c.integer(2)));
}

Value callRight(const Call& c) {
  return Value(RIGHT(c.text(1), c.integer(2)));
}

// An omitted or NIL length picks the form of SUBSTR that takes no length.
Value callSubstr(const Call& c) {
  const std::string& s = c.text(1);
  int start = c.integer(2);
  return Value(c.has(3) ? SUBSTR(s, start, c.integer(3)) : SUBSTR(s, start));
}

Value callTrim(const Call& c) {
  return Value(RTRIM(c.text(1)));
}

Value callLtrim(const Call& c) {
  return Value(LTRIM(c.text(1)));
}

Value callAlltrim(const Call& c) {
  return Value(ALLTRIM(c.text(1)));
}

Value callUpper(const Call& c) {
  return Value(UPPER(c.text(1)));
}

Value callLower(const Call& c) {
  return Value(LOWER(c.text(1)));
}

Value callProper(const Call& c) {
  return Value(PROPER(c.text(1)));
}

// The padding function is a template argument, so that each instance is a plain function whose
// pointer fits in the Builtin table. The width is limited before the padding is built.
template <std::string (*Pad)(std::string_view, int, char32_t)>
Value callPad(const Call& c) {
  const std::string& s = c.text(1);
  int n = c.atMost(2, kMaxTextLength);
  return Value(Pad(s, n, fillChar(c, 3)));
}

Value callReplicate(const Call& c) {
  const std::string& s = c.text(1);
  int times = c.integer(2);
  // Widening comes before the multiplication, as the product can pass the int range. Two
  // characters 600000 times make 1200000, above the limit of 1048576, so the call is refused.
  // Negative counts are taken as 0.
  checkLength(c, 2, static_cast<std::int64_t>(charCount(s)) * std::max(times, 0));
  return Value(REPLICATE(s, times));
}

Value callSpace(const Call& c) {
  return Value(SPACE(c.atMost(1, kMaxTextLength)));
}

Value callAt(const Call& c) {
  return Value(AT(c.text(1), c.text(2)));
}

Value callRat(const Call& c) {
  return Value(RAT(c.text(1), c.text(2)));
}

Value callStrtran(const Call& c) {
  const std::string& s = c.text(1);
  const std::string& search = c.text(2);
  std::string_view replace = c.has(3) ? std::string_view(c.text(3)) : std::string_view();
  // Replacement starts at the first match by default, and a count of -1 stands for no limit.
  int first = c.has(4) ? c.integer(4) : 1;
  int count = c.has(5) ? c.integer(5) : -1;
  // Growth needs a long replacement for a short search; only then are the matches counted.
  if (!search.empty() && replace.size() > search.size()) {
    // The search text is known not to be empty here; an empty one would be found at the same
    // position again and this loop would not end. Stepping by its length counts matches that do
    // not overlap.
    std::int64_t matches = 0;
    for (std::size_t pos = s.find(search); pos != std::string::npos;
         pos = s.find(search, pos + search.size()))
      ++matches;
    if (count >= 0) matches = std::min<std::int64_t>(matches, count);
    // This is an upper bound: the replaced characters are not taken off, nor are matches skipped
    // by `first`. For "aXbX" with X replaced by YYY it gives 4 + 2 * 3 = 10, while the result has
    // 8.
    checkLength(c, 3,
                static_cast<std::int64_t>(charCount(s)) +
                    matches * static_cast<std::int64_t>(charCount(replace)));
  }
  return Value(STRTRAN(s, search, replace, first, count));
}

Value callStuff(const Call& c) {
  const std::string& s = c.text(1);
  int start = c.integer(2);
  int remove = c.integer(3);
  const std::string& insert = c.text(4);
  // The removed characters are not deducted, so the bound holds whatever start and remove are.
  checkLength(c, 4, static_cast<std::int64_t>(charCount(s)) + charCount(insert));
  return Value(STUFF(s, start, remove, insert));
}

Value callChr(const Call& c) {
  return Value(CHR(c.integer(1)));
}

Value callAsc(const Call& c) {
  return Value(ASC(c.text(1)));
}

Value callIsdigit(const Call& c) {
  return Value(ISDIGIT(c.text(1)));
}

Value callIsalpha(const Call& c) {
  return Value(ISALPHA(c.text(1)));
}

Value callIsupper(const Call& c) {
  return Value(ISUPPER(c.text(1)));
}

// Shapes.

// As wide as the text argument (TRIM and the case functions keep the key's width).
KeyShape shapeSameText(const ShapeCall& s) {
  // Trimming can make the value shorter at run time; the shape gives the width of the key, not of
  // the value.
  return textShape(s.textWidth(1));
}

// As wide as the literal count in argument 2 (LEFT, RIGHT, PADR, PADL, PADC).
KeyShape shapeCount(const ShapeCall& s) {
  // The width is the count even if the text is shorter. A negative literal gives 0; a count that
  // is no literal or is beyond kMaxTextLength gives an unknown shape.
  return textShape(s.count(2));
}

KeyShape shapeSubstr(const ShapeCall& s) {
  // With a length given, that literal alone decides the width and the start is not looked at.
  if (s.given(3)) return textShape(s.count(3));
  std::optional<int> width = s.textWidth(1);
  std::optional<int> start = s.integer(2);
  if (!width || !start) return kUnknownShape;
  // A negative start counts from the end; 0 counts as 1.
  if (*start < 0) return textShape(std::min(-*start, *width));
  // With a width of 10, start 4 leaves 10 - 4 + 1 = 7 and start 0 leaves 10. Start 12 would leave
  // -1, which becomes 0. In the negative case above, -3 gives 3 and -12 gives 10.
  return textShape(std::max(*width - std::max(*start, 1) + 1, 0));
}

KeyShape shapeSpace(const ShapeCall& s) {
  // SPACE has its count as the first argument, so shapeCount, which reads the second, does not
  // fit.
  return textShape(s.count(1));
}

KeyShape shapeReplicate(const ShapeCall& s) {
  std::optional<int> width = s.textWidth(1);
  std::optional<int> times = s.count(2);
  if (!width || !times) return kUnknownShape;
  return textShape(*width * *times);
}

// TRIM and RTRIM share one body. STRTRAN and STUFF have no shape rule, so their results have an
// unknown width. The argument counts are enforced before a body runs, which leaves the bodies to
// test just the optional places with has().
constexpr Builtin kText[] = {
    {"LEN", 1, 1, callLen, shapeNumber},
    {"LEFT", 2, 2, callLeft, shapeCount},
    {"RIGHT", 2, 2, callRight, shapeCount},
    {"SUBSTR", 2, 3, callSubstr, shapeSubstr},
    {"TRIM", 1, 1, callTrim, shapeSameText},
    {"RTRIM", 1, 1, callTrim, shapeSameText},
    {"LTRIM", 1, 1, callLtrim, shapeSameText},
    {"ALLTRIM", 1, 1, callAlltrim, shapeSameText},
    {"UPPER", 1, 1, callUpper, shapeSameText},
    {"LOWER", 1, 1, callLower, shapeSameText},
    {"PROPER", 1, 1, callProper, shapeSameText},
    {"PADR", 2, 3, callPad<PADR>, shapeCount},
    {"PADL", 2, 3, callPad<PADL>, shapeCount},
    {"PADC", 2, 3, callPad<PADC>, shapeCount},
    {"REPLICATE", 2, 2, callReplicate, shapeReplicate},
    {"SPACE", 1, 1, callSpace, shapeSpace},
    {"AT", 2, 2, callAt, shapeNumber},
    {"RAT", 2, 2, callRat, shapeNumber},
    {"STRTRAN", 2, 5, callStrtran, nullptr},
    {"STUFF", 4, 4, callStuff, nullptr},
    {"CHR", 1, 1, callChr, constantShape<'C', 1>},
    {"ASC", 1, 1, callAsc, shapeNumber},
    {"ISDIGIT", 1, 1, callIsdigit, shapeLogic},
    {"ISALPHA", 1, 1, callIsalpha, shapeLogic},
    {"ISUPPER", 1, 1, callIsupper, shapeLogic},
};

}  // namespace

std::span<const Builtin> textFunctions() {
  return kText;
}

}  // namespace xbase::builtin

// The number functions of expression text, and TRANSFORM.
#include <algorithm>
#include <cmath>

#include "platform/xbase/functions_builtin.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/transform.h"

namespace xbase::builtin {
namespace {

// Written without decimals: an integer, or a value of a numeric field without decimals.
bool whole(const Number& n) {
  // A computed number that is no integer but carries 0 decimals is not whole: there the 0 means
  // not known.
  return n.integer || (n.width > 0 && n.decimals == 0);
}

// The decimals found by the parser travel with the value, so a later STR without a width can lay
// them out.
Value callVal(const Call& c) {
  ParsedNumber n = parseNumber(c.text(1));
  return numberValue(n.value, n.decimals);
}

Value callStr(const Call& c) {
  const Number& n = c.number(1);
  // An omitted or NIL width selects the number's own layout, and a third argument is then not
  // looked at. A width without decimals means 0 decimals.
  if (!c.has(2)) return Value(STR(n.value, layoutOf(n)));
  int width = c.atMost(2, kMaxWidth);
  int decimals = c.has(3) ? c.atMost(3, kMaxWidth) : 0;
  return Value(STR(n.value, width, decimals));
}

Value callRound(const Call& c) {
  double n = c.real(1);
  int decimals = c.integer(2);
  // Taking the absolute value cannot overflow, because Call::integer does not return the lowest
  // int. Rounding is accepted from -255 to 255 places.
  if (std::abs(decimals) > kMaxWidth) c.argumentError(2, "Argument Error: too many decimals");
  // Negative places round to the left of the point, so the result is marked as an integer: with
  // -2, numberValue gets -2 and sets no decimals.
  return numberValue(ROUND(n, decimals), decimals);
}

Value callInt(const Call& c) {
  return numberValue(INT(c.real(1)), 0);
}

// Both arguments are read before the divisor is tested, so a wrong type is reported ahead of a
// zero divide. With operands carrying 2 and 0 decimals, and the first not whole, the result
// carries 2.
Value callMod(const Call& c) {
  const Number& a = c.number(1);
  const Number& b = c.number(2);
  if (b.value == 0) c.fail(ErrorKind::kZeroDivide, 2);
  double r = MOD(a.value, b.value);
  if (whole(a) && whole(b)) return numberValue(r, 0);
  // Decimals 0 on a non-integer: the process default applies.
  return Value(Number{r, false, 0, std::max(a.decimals, b.decimals)});
}

// The whole Number is copied and only its value changed, so field width and decimals survive;
// shapeSame relies on that.
Value callAbs(const Call& c) {
  Number n = c.number(1);
  n.value = std::fabs(n.value);
  return Value(n);
}

// MIN and MAX of two numbers or two dates; the chosen argument keeps its layout.
template <bool Max>
Value callMinMax(const Call& c) {
  const Value& a = c.arg(1);
  const Value& b = c.arg(2);
  if (!a.isNumber() && !a.isDate()) c.typeError(1);
  // The first argument is known to be a number or a date by now, so a difference in either test
  // means the second is of another kind.
  if (a.isNumber() != b.isNumber() || a.isDate() != b.isDate()) c.typeError(2);
  // The comparison is strict: on a tie the first argument is returned, with its layout.
  bool bWins = Max ? compareValues(b, a) > 0 : compareValues(b, a) < 0;
  return bWins ? b : a;
}

Value callTransform(const Call& c) {
  const Value& v = c.arg(1);
  // The picture is read before the type of the value is tested, so a picture that is no text is
  // the error reported when both are wrong.
  const std::string& picture = c.text(2);
  if (v.isNumber()) return Value(TRANSFORM(v.asNumber(), picture, layoutOf(v.number())));
  if (v.isString()) return Value(TRANSFORM(v.asString(), picture));
  if (v.isDate()) return Value(TRANSFORM(DTOC(v.asDate()), picture));
  if (v.isLogic()) return Value(TRANSFORM(v.asLogic() ? "T" : "F", picture));
  // Reached for NIL, arrays and other types without a text form here. typeError does not return,
  // so no value is needed after it.
  c.typeError(1);
}

// Shapes.

// STR(n, w[, d]) is w wide; STR(field) as wide as the field; STR(other number) 10 wide, or
// 11 + its decimals.
KeyShape shapeStr(const ShapeCall& s) {
  // A width that is not a literal number, or is above 255, leaves the shape unknown, because the
  // key's width must be settled before evaluation.
  if (s.given(2)) {
    std::optional<int> width = s.count(2);
    return width && *width <= kMaxWidth ? KeyShape{'C', *width, 0} : kUnknownShape;
  }
  KeyShape n = s.arg(1);
  if (n.type != 'N') return kUnknownShape;
  if (n.width > 0) return {'C', n.width, 0};
  return {'C', n.decimals > 0 ? 11 + n.decimals : 10, 0};
}

KeyShape shapeRound(const ShapeCall& s) {
  std::optional<int> decimals = s.count(2);
  // STR(ROUND(x, 2)) shows the link: this gives {'N', 0, 2}, and shapeStr makes it 11 + 2 = 13
  // wide, as layoutOf does at run time.
  return {'N', 0, decimals && *decimals <= kMaxWidth ? *decimals : 0};
}

KeyShape shapeSame(const ShapeCall& s) {
  return s.arg(1);
}

KeyShape shapeMinMax(const ShapeCall& s) {
  KeyShape a = s.arg(1);
  KeyShape b = s.arg(2);
  if (a.type != b.type || (a.type != 'N' && a.type != 'D')) return kUnknownShape;
  // Which argument wins is known only at evaluation, so two different layouts fall back to a plain
  // number.
  if (a.type == 'N' && a != b) return kNumberShape;
  return a;
}

// A text keeps the template's length; a number does when no function adds signs or marks.
KeyShape shapeTransform(const ShapeCall& s) {
  const Value* picture = s.constant(2);
  // The width comes from the picture, so it can be told only when the picture is a literal.
  if (!picture || !picture->isString()) return kUnknownShape;
  Picture p = parsePicture(picture->asString());
  KeyShape a = s.arg(1);
  if (a.type == 'C') {
    if (p.has('D')) return {'C', static_cast<int>(numberTemplate(p).format.size()), 0};
    // A picture without a template leaves the text at its own width.
    return p.format.empty() ? a : KeyShape{'C', static_cast<int>(p.format.size()), 0};
  }
  if (a.type == 'N') {
    NumberTemplate t = numberTemplate(p);
    if (t.format.empty() || p.has('X') || p.has('C') || p.has('(') || p.has(')'))
      return kUnknownShape;
    return {'C', static_cast<int>(t.format.size()), 0};
  }
  return kUnknownShape;
}

constexpr Builtin kNumber[] = {
    {"VAL", 1, 1, callVal, shapeNumber},
    {"STR", 1, 3, callStr, shapeStr},
    {"ROUND", 2, 2, callRound, shapeRound},
    {"INT", 1, 1, callInt, shapeNumber},
    {"MOD", 2, 2, callMod, shapeNumber},
    {"ABS", 1, 1, callAbs, shapeSame},
    {"MIN", 2, 2, callMinMax<false>, shapeMinMax},
    {"MAX", 2, 2, callMinMax<true>, shapeMinMax},
    {"TRANSFORM", 2, 2, callTransform, shapeTransform},
};

}  // namespace

std::span<const Builtin> numberFunctions() {
  return kNumber;
}

}  // namespace xbase::builtin

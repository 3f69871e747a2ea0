// The text comparison rules shared by C++ callers, the expression evaluator and index seeks.
//
// Texts are UTF-8; characters compare by their Windows-1252 code (so 0xA0 sorts after the ASCII
// letters and "€" = 0x80 before it), case-sensitively. A character that Windows-1252 cannot hold
// sorts after every one it can, by code point. None of these functions allocates.
#pragma once

#include <string_view>

namespace xbase {

// Windows-1252 order of the whole texts: <0, 0 or >0; a text that is a prefix of the other is
// the smaller.
int compareWhole(std::string_view a, std::string_view b);

// The order comparison of `a` against `b` that runs over the length of `b` only: a text that
// begins with `b` counts as equal to it; a text that ends first is the smaller. An empty `b`
// compares the whole texts, so it equals only the empty text. <0, 0 or >0.
int compareText(std::string_view a, std::string_view b);

// a = b: `a` begins with `b`; an empty `b` matches only an empty `a`.
inline bool textEquals(std::string_view a, std::string_view b) {
  return compareText(a, b) == 0;
}
// a == b: same characters, same length, trailing blanks included.
bool textExactEquals(std::string_view a, std::string_view b);
// a < b, a <= b, a > b, a >= b under the rule of compareText.
inline bool textLess(std::string_view a, std::string_view b) {
  return compareText(a, b) < 0;
}
inline bool textLessEqual(std::string_view a, std::string_view b) {
  return compareText(a, b) <= 0;
}
inline bool textGreater(std::string_view a, std::string_view b) {
  return compareText(a, b) > 0;
}
inline bool textGreaterEqual(std::string_view a, std::string_view b) {
  return compareText(a, b) >= 0;
}
// a $ b: `a` occurs in `b`, case-sensitively. An empty `a` occurs nowhere.
bool textContains(std::string_view a, std::string_view b);

}  // namespace xbase

// TRANSFORM: a number or a text laid out by a picture, and the picture notation itself, which the
// numeric input fields reuse to read a formatted text back into a number.
//
// A picture is an optional function part, "@" and function letters up to the first blank, and
// a template after that blank ("@X 999,999.99"); a picture without "@" is all template, and one
// with "@" but no blank is all function letters ("@!").
//
// Number templates: "9", "#", "$" and "*" are digit positions ("$" and "*" show leading blanks as
// "$" and "*"); the first "." is the place of settings().decimalSeparator; "," is a place of
// settings().thousandsSeparator, shown only with digits to its left; every other character is a
// literal. Functions: "(" or ")" encloses a negative value in parentheses, "X" follows it with
// " DB", "C" follows a positive value with " CR", "D" lays the digits out in the date format
// (15032024 -> "15.03.2024" under DD.MM.YYYY), "Z" shows 0 as blanks, "B" aligns left.
// A number that does not fit fills the template with "*".
//
// Text templates: "!" is a character turned into upper case, "9" and "X" are characters as they
// are, every other character is a literal that takes the place of one character of the text
// (the stored time "14:05" under "99:99" stays "14:05"); with "@R" literals are inserted
// instead. The result is as long as the template; missing characters show as blanks. Functions:
// "!" upper-cases everything, "R" as said, "D" uses the date format as template.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/xbase/numbers.h"

namespace xbase {

struct Picture {
  std::string functions;  // function letters, upper case ("" without a function part)
  std::u32string format;  // the template

  bool has(char letter) const { return functions.find(letter) != std::string::npos; }
};

Picture parsePicture(std::string_view picture);

// A digit position of a number template (9 # $ *).
bool isDigitSlot(char32_t c);
// A character position of a text template (! 9 X).
bool isTextSlot(char32_t c);

// The template a number is laid out in: the picture's template, or with "D" the date format of
// settings() with its letters as digit positions ("99.99.9999", no decimal point).
struct NumberTemplate {
  std::u32string format;
  std::size_t point = std::u32string::npos;  // index of the decimal point; npos when none
};
NumberTemplate numberTemplate(const Picture& picture);

// A number under picture. An empty template formats like STR with `layout` (the evaluator passes
// the value's defaultLayout) and then applies the functions.
std::string TRANSFORM(double n, std::string_view picture, NumberLayout layout);
std::string TRANSFORM(double n, std::string_view picture);
std::string TRANSFORM(std::string_view text, std::string_view picture);

}  // namespace xbase

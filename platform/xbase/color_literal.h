// Colours written in configuration and layout files as array literals, "{ 200;200;255 }".
#pragma once

#include <optional>
#include <string_view>

namespace xbase {

struct Rgb {
  int red = 0;  // each 0-255
  int green = 0;
  int blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Reads "{ r ; g ; b }": exactly three unsigned decimal integers 0-255 in braces, separated by
// ";" or ",", with blanks (spaces, tabs) allowed around every part. Anything else gives nullopt;
// the text is never evaluated as an expression.
std::optional<Rgb> parseColorLiteral(std::string_view text);
// The same, except that a component above 255 reads as 255: how colour settings are read, so a
// hand-edited value too large for its channel still gives the strongest colour it asks for.
std::optional<Rgb> parseColorSetting(std::string_view text);

}  // namespace xbase

// The pieces every contest text file is built from: lines ending with CR LF, whole numbers
// right-aligned in a field, and the test for a blank-filled field.
#pragma once

#include <string>
#include <string_view>

namespace contest {

inline constexpr std::string_view kEol = "\r\n";
inline constexpr char kFormFeed = '\f';

inline bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// A whole number right-aligned in `width` characters; a wider number keeps all its digits.
inline std::string number(long long n, int width) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return digits;
}

inline std::string line(std::string_view text) {
  std::string s(text);
  s += kEol;
  return s;
}

}  // namespace contest

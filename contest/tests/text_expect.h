// Building expected contest texts in tests: CR LF lines, blank-padded texts and right-aligned
// numbers.
#pragma once

#include <string>

namespace contest::testing {

inline const std::string kEnd = "\r\n";

inline std::string L(const std::string& s) {
  return s + kEnd;
}

inline std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

inline std::string right(long long n, std::size_t width) {
  std::string s = std::to_string(n);
  return std::string(width > s.size() ? width - s.size() : 0, ' ') + s;
}

}  // namespace contest::testing

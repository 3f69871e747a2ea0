// Text built to make a reader of outside files go back over what it read: one short unit over and
// over, to the size at which a reader that is quadratic does not finish while a linear one takes a
// second or two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os::testing {

inline constexpr std::size_t kHostileSize = std::size_t(20) << 20;

// `unit` repeated until the text holds at least `size` bytes. REQUIRES: unit is not empty.
inline std::string repeatedTo(std::string_view unit, std::size_t size = kHostileSize) {
  std::string s;
  s.reserve(size + unit.size());
  while (s.size() < size) s += unit;
  return s;
}

}  // namespace os::testing

// Test fixture bytes for files that a restore checks: a table whose header agrees with its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace maintenance::testing {

// n bytes that vary with seed.
inline std::string bytesOf(std::size_t n, unsigned seed = 7) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + seed) & 0xFF);
  return s;
}

// n bytes of a table: 33 header bytes, records of one byte, the end byte. REQUIRES: n >= 34.
inline std::string tableBytes(std::size_t n, unsigned seed = 7) {
  std::string s = bytesOf(n, seed);
  const auto records = static_cast<std::uint32_t>(n - 34);
  for (int b = 0; b < 4; ++b) s[4 + b] = static_cast<char>(records >> (8 * b));
  s[8] = 33, s[9] = 0, s[10] = 1, s[11] = 0;
  return s;
}

}  // namespace maintenance::testing

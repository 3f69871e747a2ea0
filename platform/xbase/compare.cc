#include "platform/xbase/compare.h"

#include <cstdint>
#include <cstring>

#include "platform/xbase/codepage.h"

namespace xbase {
namespace {

// The collation code of the character at pos, advancing pos past it.
inline int codeAt(std::string_view s, std::size_t& pos) {
  auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) {
    ++pos;
    return b;
  }
  char32_t c = nextChar(s, pos);
  int code = cp1252Code(c);
  return code >= 0 ? code : 0x100 + static_cast<int>(c);
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Compares a and b character by character: <0, 0 or >0. With stopAtEndOfB, a text `a` that
// begins with `b` counts as equal.
inline int walk(std::string_view a, std::string_view b, bool stopAtEndOfB) {
  std::size_t i = 0, j = 0;
  // Eight equal ASCII bytes are eight equal characters.
  while (i + 8 <= a.size() && j + 8 <= b.size()) {
    std::uint64_t x, y;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + j, 8);
    if (x != y || ((x | y) & kHighBits)) break;
    i += 8;
    j += 8;
  }
  while (i < a.size() && j < b.size()) {
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[j]);
    if ((x | y) < 0x80) {
      if (x != y) return x < y ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    int cx = codeAt(a, i);
    int cy = codeAt(b, j);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  if (j < b.size()) return -1;  // a ended first
  if (stopAtEndOfB || i == a.size()) return 0;
  return 1;
}

}  // namespace

int compareWhole(std::string_view a, std::string_view b) {
  return walk(a, b, false);
}

int compareText(std::string_view a, std::string_view b) {
  if (b.empty()) return a.empty() ? 0 : 1;
  return walk(a, b, true);
}

bool textExactEquals(std::string_view a, std::string_view b) {
  if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  return walk(a, b, false) == 0;
}

bool textContains(std::string_view a, std::string_view b) {
  if (a.empty()) return false;
  auto first = static_cast<unsigned char>(a[0]);
  if (first < 0x80) {
    // An ASCII byte is always a whole character, so only its occurrences can start a match.
    for (std::size_t p = b.find(a[0]); p != std::string_view::npos; p = b.find(a[0], p + 1))
      if (compareText(b.substr(p), a) == 0) return true;
    return false;
  }
  for (std::size_t start = 0; start < b.size(); codeAt(b, start))
    if (compareText(b.substr(start), a) == 0) return true;
  return false;
}

}  // namespace xbase

// The Europe map settings without a window: the symbols offered for worked and confirmed squares,
// the check of a region typed in, and where a saved region goes in the region list.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/xbase/value.h"

namespace config::europe_map {

// A symbol the map draws: its caption (a language text, or fixed when textId is 0) and code.
struct Symbol {
  int textId;
  const char* caption;
  std::uint16_t code;
};
inline constexpr std::array<Symbol, 19> kSymbols = {{
    {1956, "", 0},  {1957, "", 2},  {0, "+", 3},    {0, "X", 4},    {1958, "", 5},
    {1959, "", 10}, {1960, "", 50}, {1961, "", 11}, {1962, "", 51}, {1963, "", 12},
    {1964, "", 52}, {1965, "", 13}, {1966, "", 53}, {1967, "", 14}, {1968, "", 54},
    {1969, "", 15}, {1970, "", 55}, {1971, "", 16}, {1972, "", 56},
}};
// The 0-based place of `code` in kSymbols; nothing when it is not offered.
std::optional<int> symbolIndex(std::uint16_t code);

// A region as typed: the name trimmed, the corners as whole degrees.
struct Region {
  std::string name;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// Which field a refused region is sent back to.
enum class Field { kName, kX1, kY1, kX2, kY2 };
struct RegionFault {
  int textId;
  Field field;
};
// The first fault in the order the operator is told: empty name (1942), a name holding "#" or
// "@", which separate the regions in the stored text (0: no language text), X1 (1943), Y1 (1945),
// X2 (1944), Y2 (1946) out of range, X2 below X1 (1947), Y2 below Y1 (1948). Bounds inclusive.
std::optional<RegionFault> checkRegion(const Region& region);

// Replaces the corners of the first region of `list` ({X1, Y1, X2, Y2, name} rows) whose name is
// exactly the region's; else appends it. Returns true when it was appended.
bool saveRegion(const xbase::Array& list, const Region& region);

// A colour value red + 256 * green + 65536 * blue and its three components.
using Rgb = std::array<std::uint32_t, 3>;
Rgb split(std::uint32_t colour);
std::uint32_t packed(const Rgb& rgb);

}  // namespace config::europe_map

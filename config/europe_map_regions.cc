/*
 * Looks up map symbols, checks and stores regions, and converts colours, all without state of its
 * own. saveRegion does not check what it is given, so a typed region goes through checkRegion
 * first.
 */
#include "config/europe_map_regions.h"

namespace config::europe_map {

std::optional<int> symbolIndex(std::uint16_t code) {
  for (std::size_t i = 0; i < kSymbols.size(); ++i)
    if (kSymbols[i].code == code) return int(i);
  return std::nullopt;
}

std::optional<RegionFault> checkRegion(const Region& r) {
  const auto outside = [](int v, int limit) { return v < -limit || v > limit; };
  if (r.name.empty()) return RegionFault{1942, Field::kName};
  if (r.name.find_first_of("#@") != std::string::npos) return RegionFault{0, Field::kName};
  if (outside(r.x1, 180)) return RegionFault{1943, Field::kX1};
  if (outside(r.y1, 90)) return RegionFault{1945, Field::kY1};
  if (outside(r.x2, 180)) return RegionFault{1944, Field::kX2};
  if (outside(r.y2, 90)) return RegionFault{1946, Field::kY2};
  // Equal corners pass, so a region may be a single line or point.
  if (r.x2 < r.x1) return RegionFault{1947, Field::kX2};
  if (r.y2 < r.y1) return RegionFault{1948, Field::kY2};
  return std::nullopt;
}

bool saveRegion(const xbase::Array& list, const Region& r) {
  const xbase::Value corners[] = {xbase::Value(double(r.x1)), xbase::Value(double(r.y1)),
                                  xbase::Value(double(r.x2)), xbase::Value(double(r.y2))};
  for (const xbase::Value& entry : list.items()) {
    // Array counts from 1, so the name is item 5. Rows too short to hold one are skipped and stay
    // in the list.
    if (!entry.isArray() || entry.asArray().size() < 5) continue;
    const xbase::Value& name = entry.asArray().at(5);
    if (!name.isString() || name.asString() != r.name) continue;
    for (std::size_t i = 0; i < 4; ++i) entry.asArray().at(i + 1) = corners[i];
    return false;
  }
  list.add(xbase::Value(
      xbase::Array{corners[0], corners[1], corners[2], corners[3], xbase::Value(r.name)}));
  return true;
}

// Red is the lowest byte: 66058 gives {10, 2, 1}, and packed turns that back into 10 + 512 +
// 65536. Bits above the third byte are dropped.
Rgb split(std::uint32_t colour) {
  return {colour & 255, (colour >> 8) & 255, (colour >> 16) & 255};
}

std::uint32_t packed(const Rgb& rgb) {
  return rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
}

}  // namespace config::europe_map

// The maps table velmaps of the program folder: one record per map picture, record 1 the world.
// MAP_PTR holds the first memo block of the picture as a little-endian 32-bit number; LO1..LO2 is
// the longitude range on the 0-360 scale (across 360/0 when LO2 < LO1), LA1..LA2 the latitudes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct MapRecord {
  std::string name;           // MAPNAME, padded to 8
  std::string title;          // MAPTITLE, trimmed
  std::uint32_t picture = 0;  // MAP_PTR
  double lo1 = 0, lo2 = 0, la1 = 0, la2 = 0;
};

// The table's path in `folder` (native, trailing separator; empty: the program folder).
std::string mapsTablePath(std::string_view folder = {});

// Every record in record order, deleted ones included; empty when the table cannot be read.
std::vector<MapRecord> readMaps(std::string_view folder = {});

// True when the map covers longitude `lon` (negative: west) and latitude `lat`. A map with a
// latitude bound of exactly 0, and a position of exactly 0, 0, are never covered.
bool mapCovers(const MapRecord& map, double lon, double lat);

// Copies the picture starting at memo block `block` of the table's memo file to `target`; false
// when the block lies outside the memo file or the file cannot be written.
bool exportMapPicture(std::uint32_t block, const std::string& target, std::string_view folder = {});

// A map to store: its fields and the bytes of its picture.
struct MapSource {
  std::string name, title;
  double lo1 = 0, lo2 = 0, la1 = 0, la2 = 0;
  std::string picture;
};

// Writes the table and its memo file to `folder` (trailing separator) with `maps` in that order;
// false with *error when they cannot be written.
bool writeMaps(std::string_view folder, const std::vector<MapSource>& maps, std::string* error);

}  // namespace data

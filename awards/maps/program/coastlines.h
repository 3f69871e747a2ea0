// The coastlines of the map program: a land mask of equal cells over the whole earth and the
// shorelines as lines, read from the compact file that tools/maps/make_coastlines.sh makes
// (resources/coastlines.vmc). Immutable once read; any thread may read it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace awards::maps::program {

class Coastlines {
 public:
  struct Point {
    std::int16_t longitude, latitude;  // hundredths of a degree
  };

  // Nothing when the file cannot be read or is not a coastline file.
  static std::shared_ptr<const Coastlines> read(const std::string& path);
  // The file of the program folder, read once; an empty set (all water) when it is missing.
  static std::shared_ptr<const Coastlines> shipped();

  // Whether the position is land; longitudes of either form (-180..360), latitudes -90..90.
  bool land(double longitude, double latitude) const;
  const std::vector<std::vector<Point>>& shorelines() const { return lines_; }
  bool empty() const { return width_ == 0; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<bool> land_;  // row by row from the north, cells from 180 W eastwards
  std::vector<std::vector<Point>> lines_;
};

}  // namespace awards::maps::program

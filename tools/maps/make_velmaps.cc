// make_velmaps <picture folder> <output folder>
//
// Writes the maps table velmaps (with its memo file of pictures) from the map pictures of the
// picture folder; record 1 is the world. Exit status 1 when a picture cannot be read or the
// table cannot be written.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "data/ref_maps.h"

namespace {

struct Map {
  const char* file;
  const char* name;
  const char* title;
  double lo1, lo2, la1, la2;
};

// The linear maps' edges are those the pictures were drawn with (resources/README), longitudes
// on the 0-360 scale; the world's edges are unused by the projection.
constexpr Map kMaps[] = {
    {"worlddx.bmp", "WORLD", "World", 0, 360, -90, 90},
    {"eudx.bmp", "EUROPE", "Europe", 335, 45, 33, 72},
    {"dldx.bmp", "DL", "Germany", 2.5, 19, 46.5, 55.5},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_velmaps <picture folder> <output folder>\n";
    return 2;
  }
  const std::string in = std::string(argv[1]) + "/", out = std::string(argv[2]) + "/";
  std::vector<data::MapSource> maps;
  for (const Map& m : kMaps) {
    std::ifstream file(in + m.file, std::ios::binary);
    if (!file) {
      std::cerr << "make_velmaps: cannot read " << in << m.file << "\n";
      return 1;
    }
    maps.push_back({m.name, m.title, m.lo1, m.lo2, m.la1, m.la2,
                    std::string(std::istreambuf_iterator<char>(file), {})});
  }
  std::string error;
  if (!data::writeMaps(out, maps, &error)) {
    std::cerr << "make_velmaps: " << error << "\n";
    return 1;
  }
  return 0;
}

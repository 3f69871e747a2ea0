// What the map program has been told to draw: the map section, the grid, symbols on locator
// squares, great-circle lines and texts, the caption overlay and the print request. apply()
// reads one command of the map program's command language (docs/map_program.md) and answers
// its result code. Plain data; no window is touched here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "awards/maps/map_commands.h"

namespace awards::maps::program {

inline constexpr std::string_view kMapProgramVersion = "10.2";

// Result codes.
inline constexpr int kOk = 0;
inline constexpr int kBadParameter = -3;
inline constexpr int kBadCommand = -4;
inline constexpr int kNoMap = -20;  // a drawing step before any map section

struct MapFigure {
  std::string locator;  // four or six characters
  int code = 0;         // 0-5, 10-16
  std::uint32_t colour = 0;
  int width = 1;
  bool filled = false;
};
struct MapLine {
  double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
  std::uint32_t colour = 0;
  int width = 1;
};
struct MapText {
  int x = 0, y = 0;
  std::uint32_t colour = 0;
  int size = 10;
  std::string text;
};

// What a command asks of the program besides changing the document.
enum class MapEvent { kNone, kShow, kPrint };

class MapDocument {
 public:
  // Applies `command`; `event` tells whether the finished map is to be shown or printed now.
  int apply(std::string_view command, MapEvent& event);

  bool hasMap() const { return hasMap_; }
  const MapArea& area() const { return area_; }
  int gridMode() const { return grid_; }    // 0: none; 1: 20 x 10 degree fields; 2: 2 x 1 squares
  int labelMode() const { return label_; }  // 2: the locator in every field
  const std::vector<MapFigure>& figures() const { return figures_; }
  const std::vector<MapLine>& lines() const { return lines_; }
  const std::vector<MapText>& texts() const { return texts_; }
  const std::string& caption() const { return caption_; }
  bool printRequested() const { return printing_; }

 private:
  int section(std::string_view args);
  int grid(std::string_view args);
  int figure(std::string_view args);
  int line(std::string_view args);
  int text(std::string_view args);
  int overlay(std::string_view args);

  bool hasMap_ = false;
  MapArea area_;
  int grid_ = 0, label_ = 1;
  std::vector<MapFigure> figures_;
  std::vector<MapLine> lines_;
  std::vector<MapText> texts_;
  std::string caption_;
  bool printing_ = false;
};

// The position of a locator of four or six characters: its south-west corner and its size in
// degrees; false for any other text.
bool locatorBox(std::string_view locator, double& west, double& south, double& width,
                double& height);

}  // namespace awards::maps::program

// Paints a map document in plate carrée: the corner box stretched over the surface, land and
// water from the coastlines, the shorelines, the grid with its locator labels, the symbols, the
// great-circle lines, the texts and the caption overlay.
#pragma once

#include "awards/maps/program/coastlines.h"
#include "awards/maps/program/map_document.h"
#include "platform/gui/canvas.h"

namespace awards::maps::program {

inline constexpr gui::Color kWater = gui::RGB(170, 210, 240);
inline constexpr gui::Color kLand = gui::RGB(230, 220, 170);

// The whole surface of `canvas` is painted; nothing but water when the document has no map.
void paintMap(const MapDocument& doc, const Coastlines& coast, gui::Canvas& canvas);

// The pixel of a position on a surface of `size` showing `area` (longitudes of either form).
gui::Point project(const MapArea& area, gui::Size size, double longitude, double latitude);

// Points of the great circle between two positions, `steps` + 1 of them, longitudes -180..180.
std::vector<std::pair<double, double>> greatCircle(double lon1, double lat1, double lon2,
                                                   double lat2, int steps = 128);

}  // namespace awards::maps::program

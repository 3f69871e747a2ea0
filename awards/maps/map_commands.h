// The command text of the map program and its result codes: corners, colours, symbols, lines and
// captions written as the map program reads them, and the message of a failed step. Plain
// functions; no link is opened here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace awards::maps {

// A map section in whole degrees: X the longitude, Y the latitude; (x1, y1) the south-west
// corner, (x2, y2) the north-east one.
struct MapArea {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What a symbol setting of the map settings (0, 2-5, 10-16 outlined; 50-56 filled) stands for.
struct Symbol {
  int code = 0;
  char style = '1';  // '0' filled, '1' outlined
};
Symbol symbolOf(int setting);

// The colour reference (red in the low byte) as eight upper-case hexadecimal digits.
std::string colourText(std::uint32_t colour);
// A position in degrees, point as decimal separator, at most six decimals, no trailing zeros.
std::string degreesText(double degrees);

// "1" (20 x 10 degree fields) when the section spans more than 180 degrees of longitude, else "2".
std::string gridMode(const MapArea& area);

std::string mapSectionCommand(const MapArea& area);
std::string gridCommand(const MapArea& area, std::string_view labelMode);
std::string figureCommand(std::string_view locator, Symbol symbol, std::string_view colour,
                          std::string_view width);
std::string lineCommand(double lon1, double lat1, double lon2, double lat2, std::string_view colour,
                        int width);
std::string textCommand(int x, int y, std::string_view colour, std::string_view caption);

// The message of a negative result code.
std::string resultMessage(int code);

// A version as the link compares it: the answer's number rounded to hundredths (10.199 -> 1020).
int versionHundredths(std::string_view answer);
inline constexpr int kOldestVersion = 810;    // 8.1
inline constexpr int kOverlayVersion = 1020;  // 10.2: overlays, the finishing "drawmap:"

}  // namespace awards::maps

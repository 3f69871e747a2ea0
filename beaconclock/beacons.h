// The NCDXF/IARU beacon network as the clock shows it: the 18 beacons in schedule order, which
// of them is on the air on which frequency, the bearings and distance from the station, and the
// clock and colour texts of the window. Plain functions of their arguments.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace beaconclock {

struct Beacon {
  std::string_view call;
  std::string_view location;
  double longitude;  // degrees east, 0 to 360
  double latitude;   // degrees north, south negative
};

inline constexpr int kBeaconCount = 18;

// In schedule order: beacon k is on 14.100 MHz in slot k of the three-minute cycle.
inline constexpr std::array<Beacon, kBeaconCount> kBeacons = {{
    {"4U1UN", "UN, New York", 286.033, 40.75},
    {"VE8AT", "Canada, Nunavut", 274.05, 79.983},
    {"W6WX", "USA, Mt. Umunhum", 238.1, 37.15},
    {"KH6WO", "Hawaii, Laie", 202.08, 21.633},
    {"ZL6B", "New Zealand, Masterton", 175.6, -41.05},
    {"VK6RBP", "Australia, Rolystone", 116.05, -32.1},
    {"JA2IGY", "Japan, Mt. Asama", 136.783, 34.45},
    {"RR9O", "Russia, Novosibirsk", 82.9, 54.983},
    {"VR2B", "Hong Kong, Hong Kong", 114.15, 22.266},
    {"4S7B", "Sri Lanka, Colombo", 80.217, 6.1},
    {"ZS6DN", "South Africa, Pretoria", 28.266, -25.9},
    {"5Z4B", "Kenya, Kariobangi", 36.883, -1.25},
    {"4X6TU", "Israel, Tel Aviv", 34.766, 32.05},
    {"OH2B", "Finland, Lohja", 24.883, 60.317},
    {"CS3B", "Madeira, Santo da Serra", 343.2, 32.716},
    {"LU4AA", "Argentina, Buenos Aires", 301.65, -34.616},
    {"OA4B", "Peru, Lima", 283.05, -12.066},
    {"YV5B", "Venezuela, Caracas", 293.15, 10.416},
}};

// The five frequencies in button order; a beacon reaches frequency n one slot after n - 1.
inline constexpr std::array<std::string_view, 5> kFrequencies = {"14.100", "18.110", "21.150",
                                                                 "24.930", "28.200"};

struct Position {
  double latitude = 0;   // degrees north
  double longitude = 0;  // degrees east; whole turns do not matter
};

// CALC_QTH: the great-circle distance in km (111.19 km a degree, not rounded) and the short-path
// bearing in degrees, rounded half up to two decimals (0 to 360), from `own` to `to`. On the
// station's own spot the bearing is 0; from a pole it is the grid bearing, counted from the own
// meridian.
struct Path {
  double distance = 0;
  double bearing = 0;
};
Path calcQth(Position own, Position to);

// The whole numbers the window shows for a path: short-path bearing, long-path bearing (from the
// two-decimal bearing: + 180 up to 180, else - 180) and kilometres, each rounded half up.
struct Shown {
  int shortPath = 0;
  int longPath = 0;
  int distance = 0;
};
Shown shownNumbers(Path path);

// `value` right-aligned in `width` characters (wider when it needs more).
std::string rightAligned(long value, int width);

// The slot (1 to 18) of the three-minute cycle at `utcSeconds` after midnight UTC.
int slotAt(int utcSeconds);
// The beacon (1 to 18) on frequency `frequency` (0 = 14.100 ... 4 = 28.200) in slot `slot`.
int beaconOnAir(int slot, int frequency);

// "HH:MM:SS" of `utcSeconds` after midnight UTC, wrapped into the day both ways.
std::string clockText(int utcSeconds);

// The highlight colour from the text of velbaken.txt (red, green and blue on up to three lines;
// only the first 18 characters of a line count; a line's value is its leading number, 0 without
// one, taken as unsigned 32 bits and capped at 255). Missing file (nullptr), fewer than three
// lines or a third value of exactly 99999: 140, 252, 252.
struct Rgb {
  int red = 140;
  int green = 252;
  int blue = 252;
  bool operator==(const Rgb&) const = default;
};
Rgb highlightColour(const std::string* fileText);

}  // namespace beaconclock

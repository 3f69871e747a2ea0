// Pixels of a station and of the own station on one of the map pictures. Pixels count from the
// lower-left corner, X to the east and Y to the north. The picture size comes from the named
// global store on every call: MAPSSIZESMALL (TRUE: 640 x 480, else 800 x 600) and MAPSBMPMODE
// (1, 3 or 5: the correction-table column for pictures 640, 800 or 1024 wide).
#pragma once

#include <array>
#include <string_view>

namespace radio {

// The position of the QSO being entered and of the IOTA island last found, longitude first, set
// by the QSO entry analysis; CALC_XY reads them for kinds 1 and 2.
inline double GQSO_LAENGE = 0, GQSO_BREITE = 0;
inline double GIOTA_LAENGE = 0, GIOTA_BREITE = 0;

// Station X, station Y, own X, own Y.
using MapPixels = std::array<int, 4>;

// Places the station (kind 1: the QSO position, 2: the IOTA position, 3: `longitude`,
// `latitude`) and the own station of VEL_DEFINITIONS on the map `mapName` with the edges `lo1`
// (west), `lo2` (east), `la1` (south), `la2` (north); a map whose west edge is greater than its
// east edge spans the 180 degree meridian. A name beginning with "NAMERICA" or "USA" and five
// blanks selects that picture's correction tables for the station, one whose first five
// characters are "WORLD" the world projection (edges unused), any other a linear map. Nothing
// is placed for a station at exactly 0, 0 or without an own locator. Afterwards every element
// below 0 becomes 0; markers beyond the picture keep their values.
void CALC_XY(std::string_view mapName, double lo1, double lo2, double la1, double la2,
             MapPixels& pixels, int kind, double longitude = 0, double latitude = 0);

// 0 when `longitude` lies within west..east (a range with west >= east spans 180 degrees); else
// 1 when it is nearer the range without crossing the 180 degree meridian, 2 when across it.
int LOCATE_POS(double longitude, double west, double east);

// A latitude bent to the world picture, whose parallels are not evenly spaced.
double COORD_ADJ(double latitude);

// The station's pixels on the North America and the USA pictures, from their correction tables
// (longitudes in the 0..360 form). Outside the tables' bands X or Y is 1.
void NA_ADJ(double longitude, double latitude, int& x, int& y);
void USA_ADJ(double longitude, double latitude, int& x, int& y);

}  // namespace radio

#include "radio/map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/global_store.h"
#include "framework/window_helpers.h"
#include "platform/xbase/strings.h"
#include "radio/own_position.h"
#include "settings/settings.h"

namespace radio {
namespace {

// Truncation toward zero that stays defined for an unscalable map (equal edges give infinite
// scales): NaN becomes 0, and values beyond int are held at its ends.
int trunc(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(value), kLow, kHigh));
}

// Column of the correction tables: 0, 1 or 2 for MAPSBMPMODE 1, 3 or 5.
int pictureColumn() {
  xbase::Value mode = framework::GETGLOBAL(xbase::Symbol("MAPSBMPMODE"));
  int m = mode.isNumber() ? static_cast<int>(mode.asNumber()) : 1;
  return m == 3 ? 1 : m == 5 ? 2 : 0;
}

bool smallPictures() {
  xbase::Value small = framework::GETGLOBAL(xbase::Symbol("MAPSSIZESMALL"));
  return small.isLogic() && small.asLogic();
}

struct Band {
  int at[3];    // pixel of the band's edge, per picture width
  int size[3];  // pixels across the 10 degree band
};

// North America longitude bands: <= 10, >= 350, then 340-350 down to 170-180.
constexpr Band kNaLongitude[] = {
    {{619, 774, 990}, {21, 26, 34}}, {{599, 749, 958}, {20, 25, 32}},
    {{577, 721, 923}, {22, 28, 35}}, {{555, 694, 888}, {22, 27, 35}},
    {{531, 664, 850}, {24, 30, 38}}, {{507, 634, 811}, {24, 30, 39}},
    {{477, 596, 763}, {30, 38, 48}}, {{440, 550, 704}, {37, 46, 59}},
    {{401, 501, 642}, {39, 49, 62}}, {{358, 448, 573}, {43, 53, 69}},
    {{310, 388, 496}, {48, 60, 77}}, {{261, 326, 418}, {49, 62, 78}},
    {{215, 269, 344}, {46, 57, 74}}, {{175, 219, 280}, {40, 50, 64}},
    {{142, 178, 227}, {33, 41, 53}}, {{116, 145, 186}, {26, 33, 41}},
    {{91, 114, 146}, {25, 31, 40}},  {{67, 84, 107}, {24, 30, 39}},
    {{45, 56, 72}, {22, 28, 35}},    {{22, 28, 35}, {23, 28, 37}},
};

// North America latitude bands: >= 80, then 70-80 down to 0-10.
constexpr Band kNaLatitude[] = {
    {{453, 566, 725}, {67, 84, 107}}, {{390, 488, 624}, {63, 78, 101}},
    {{331, 414, 530}, {59, 74, 94}},  {{276, 345, 442}, {55, 69, 88}},
    {{227, 284, 363}, {49, 61, 79}},  {{180, 225, 288}, {47, 59, 75}},
    {{133, 166, 213}, {47, 59, 75}},  {{85, 106, 136}, {48, 60, 77}},
    {{34, 42, 54}, {51, 64, 82}},
};

// USA latitude bands: >= 50, 40-50, 30-40, 20-30.
constexpr Band kUsaLatitude[] = {
    {{457, 571, 731}, {115, 144, 184}},
    {{340, 425, 544}, {117, 146, 187}},
    {{204, 255, 326}, {136, 170, 218}},
    {{64, 80, 102}, {140, 175, 224}},
};

// USA longitude bands (>= 290, then 280-290 down to 230-240): the picture is conic, so a band's
// left edge moves by `slope` from the bottom of the picture to the top.
struct ConicBand {
  int at[3];
  int slope[3];
  int size[3];
};
constexpr ConicBand kUsaLongitude[] = {
    {{578, 723, 925}, {62, 78, 99}, {101, 126, 162}},
    {{487, 609, 779}, {36, 45, 58}, {101, 126, 162}},
    {{397, 496, 635}, {0, 0, 0}, {105, 131, 168}},
    {{277, 346, 443}, {51, 64, 82}, {105, 131, 168}},
    {{169, 211, 270}, {42, 53, 67}, {98, 123, 157}},
    {{64, 80, 102}, {58, 73, 93}, {96, 120, 154}},
    {{-49, -61, -78}, {86, 108, 138}, {96, 120, 154}},
};

// The fraction of a 10 degree band, with the sign of the value.
double tenths(double degrees) {
  return std::fmod(degrees, 10) / 10;
}

// The band of `table` from row `first` on whose 10 degree range [edge - 10, edge) holds
// `degrees`, the edge falling by 10 from row to row; null below the last row.
template <typename Row, std::size_t N>
const Row* bandBelow(const Row (&table)[N], std::size_t first, double degrees, double edge) {
  for (std::size_t row = first; row < N; ++row, edge -= 10)
    if (degrees < edge && degrees >= edge - 10) return &table[row];
  return nullptr;
}

}  // namespace

int LOCATE_POS(double longitude, double west, double east) {
  if (west < east) {
    if (longitude >= west && longitude <= east) return 0;
    double middle = west + (east - west) / 2;
    return std::fabs(longitude - middle) < 180 ? 1 : 2;
  }
  if (longitude <= east || longitude >= west) return 0;
  double opposite = 180 + east - (360 - west + east) / 2;
  return longitude > opposite ? 1 : 2;
}

double COORD_ADJ(double latitude) {
  const double p = latitude;
  if (p > 80) return p + 20;
  if (p > 70) return p + 15;
  if (p > 60) return p + 10;
  if (p > 50) return p + 2;
  if (p > 40) return p;
  if (p > 30) return p - 2;
  if (p > 20) return p - 3;
  if (p > 10) return p - 4;
  if (p >= 0) return p - 5;
  if (p >= -20) return p - 6;
  if (p >= -30) return p - 7;
  if (p >= -40) return p - 8;
  if (p >= -50) return p - 9;
  if (p >= -60) return p - 10;
  if (p >= -70) return p - 12;
  if (p >= -80) return p - 14;
  return p - 16;
}

void NA_ADJ(double longitude, double latitude, int& x, int& y) {
  const int c = pictureColumn();
  const double f = tenths(longitude), g = tenths(latitude);
  const Band* lonBand = nullptr;
  if (longitude <= 10)
    lonBand = &kNaLongitude[0];
  else if (longitude >= 350)
    lonBand = &kNaLongitude[1];
  else
    lonBand = bandBelow(kNaLongitude, 2, longitude, 350);
  if (lonBand)
    x = lonBand->at[c] + trunc(f * lonBand->size[c]);
  else if (longitude >= 160)
    x = 1 + trunc(f * kNaLongitude[19].at[c]);
  else
    x = 1;

  const Band* latBand = latitude >= 80 ? &kNaLatitude[0] : bandBelow(kNaLatitude, 1, latitude, 80);
  // Just south of the equator the lowest band is continued downwards.
  if (!latBand && latitude > -5 && latitude < 0) latBand = &kNaLatitude[8];
  y = latBand ? latBand->at[c] + trunc(g * latBand->size[c]) : 1;
}

void USA_ADJ(double longitude, double latitude, int& x, int& y) {
  const int c = pictureColumn();
  const double f = tenths(longitude), g = tenths(latitude);
  const Band* latBand =
      latitude >= 50 ? &kUsaLatitude[0] : bandBelow(kUsaLatitude, 1, latitude, 50);
  if (latBand)
    y = latBand->at[c] + trunc(g * latBand->size[c]);
  else if (latitude >= 15.5 && latitude < 20)
    y = 1 + trunc((latitude - 15.5) / 10 * kUsaLatitude[3].size[c]);
  else
    y = 1;

  const ConicBand* lonBand =
      longitude >= 290 ? &kUsaLongitude[0] : bandBelow(kUsaLongitude, 1, longitude, 290);
  x = lonBand ? lonBand->at[c] + trunc(lonBand->slope[c] * (1 - y / 1000.0) + f * lonBand->size[c])
              : 1;
}

void CALC_XY(std::string_view mapName, double lo1, double lo2, double la1, double la2,
             MapPixels& pixels, int kind, double longitude, double latitude) {
  double lon = longitude, lat = latitude;
  if (kind == 1) {
    lon = GQSO_LAENGE;
    lat = GQSO_BREITE;
  } else if (kind == 2) {
    lon = GIOTA_LAENGE;
    lat = GIOTA_BREITE;
  }
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  const bool small = smallPictures();
  const double width = small ? 640 : 800, height = small ? 480 : 600;

  if (!(lon == 0 && lat == 0) && !xbase::ALLTRIM(def.DEF_LOC).empty()) {
    const OwnPosition own = ownPosition();
    const double ownLon = own.longitude, ownLat = own.latitude;
    if (mapName.substr(0, 5) == "WORLD") {
      const double a = small ? 1.78 : 2.22, b = small ? 1.76 : 2.2;
      const int c = small ? 163 : framework::GETSCREENX() == 800 ? 193 : 204;
      auto east = [](double l) { return l > 180 ? l - 360 : l; };
      // The picture begins at 168 degrees west.
      pixels[0] = std::max(4, trunc((east(lon) + 180) * a - 12 * a));
      pixels[1] = trunc((COORD_ADJ(lat) + 90) * b) - trunc(22 * b) + c;
      pixels[2] = trunc((east(ownLon) + 180) * a - 12 * a);
      pixels[3] = trunc((COORD_ADJ(ownLat) + 90) * b) - trunc(22 * b) + c;
    } else {
      const bool spans = lo2 < lo1;
      const double across = width / (spans ? lo2 + 360 - lo1 : lo2 - lo1);
      const double up = height / (la2 - la1);
      double ownOffset;
      switch (LOCATE_POS(ownLon, lo1, lo2)) {
        case 0:
          ownOffset = ownLon - lo1 + (ownLon < lo1 ? 360 : 0);
          break;
        case 1:
          ownOffset = ownLon - lo1;
          break;
        default:
          // Nearer across 180 degrees: west of a map spanning it, the station lies beyond its
          // east edge; west of an ordinary map it is carried east by a full turn, past the
          // picture, as the station is below.
          if (ownLon >= lo1)
            ownOffset = ownLon - lo2;
          else
            ownOffset = spans ? 360 - lo2 + ownLon : ownLon + 360 - lo1;
          break;
      }
      pixels[2] = trunc(ownOffset * across);
      pixels[3] = trunc((ownLat - la1) * up);
      if (mapName.starts_with("NAMERICA")) {
        NA_ADJ(lon, lat, pixels[0], pixels[1]);
      } else if (mapName.starts_with("USA     ")) {
        USA_ADJ(lon, lat, pixels[0], pixels[1]);
      } else {
        const double offset = lon < lo1 ? lon + 360 : lon;
        pixels[0] = trunc((offset - lo1) * across);
        pixels[1] = trunc((lat - la1) * up);
      }
    }
  }
  for (int& p : pixels) p = std::max(p, 0);
}

}  // namespace radio

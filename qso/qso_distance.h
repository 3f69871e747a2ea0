// Where the partner is: the distance and beam texts of the QSO information group, and the
// partner's position that other windows read.
#pragma once

#include <string>

namespace qso {

struct DistanceBeam {
  std::string qrb;   // whole km right-aligned in 5, or 5 blanks
  std::string beam;  // short path + "°(" + long path + ")", each right-aligned in 3
  int points = 0;    // the distance in whole km
};
// Both texts blank (and no points) when distance and heading are both 0.
DistanceBeam distanceBeamTexts(double distanceKm, double heading);

// The partner's position (degrees; GNDXLAENGE, GNDXBREITE of the named store), 0 until set.
double partnerLongitude();
double partnerLatitude();
void setPartnerPosition(double longitude, double latitude);

}  // namespace qso

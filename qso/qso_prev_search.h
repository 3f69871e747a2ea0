// What the previous-QSO search and the entity look-ups share: the distance and beam texts of the
// QSO information group, the partner's position that other windows read, and the rule by which
// an earlier contact with the call counts for a band-worked flag array.
#pragma once

#include <string>
#include <string_view>

#include "platform/table/dbserver.h"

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

// Whether a form text holds nothing but blanks (or nothing at all).
bool isBlank(std::string_view text);

// The search key of a base callsign: padded or cut to the width of CALLSIGN.
std::string callSearchKey(std::string_view baseCall);

// The log field array `slot` compares (1 MODE, 2 DOK, 3 IOTA, 4 LOCATOR, 5 USSTATE, 6 USCOUNTY,
// 7..21 AWARD1..AWARD15); "" for slot 0 and numbers outside.
std::string_view flagField(int slot);

// Whether the contact `log` stands on counts for band-worked array `slot`: its DXCC equals
// `dxcc` unless that is blank, and for slots 1..21 its flagField equals `formValue` padded to the
// field's width.
bool contactCounts(table::DbServer& log, int slot, std::string_view dxcc,
                   std::string_view formValue);

}  // namespace qso

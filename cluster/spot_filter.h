// The per-band spotter filter of the DX-spot windows: which entities a spotting station must
// belong to for its spots on a band to be shown, from the section PacketSpotDxcc.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cluster {

// One row of ASPOTFILTER.
struct SpotFilterRow {
  int band = 0;
  bool allEntities = false;  // "CONT_ALL": every spotter passes
  std::string entities;      // DXCC codes, each padded with blanks to 5 characters
  bool operator==(const SpotFilterRow&) const = default;
};

// The DXCC codes of each continent, as DXSPOTDXCC gives them (codes padded to 5 characters).
struct ContinentLists {
  std::string af, as, eu, na, sa, oc;
};

// Rows from the {key, value} pairs of PacketSpotDxcc in file order. The key is "PacketSpotBand"
// + band number. A value naming "CONT_ALL" passes all; other "CONT_xx" markers give the
// continents' lists (codes written beside them are ignored); otherwise the value is the codes
// padded with "_", read with blanks. Values are read whole, as the filter dialog shows them: a
// list of more than 227 entities passes them all.
std::vector<SpotFilterRow> buildSpotFilter(
    const std::vector<std::pair<std::string, std::string>>& entries,
    const ContinentLists& continents);

// Whether a spot on `band` from a spotter of entity `spotterDxcc` (5 characters, blanks when
// unresolved) passes: the first row of the band decides; a band without a row passes all.
bool spotterPasses(const std::vector<SpotFilterRow>& filter, int band,
                   std::string_view spotterDxcc);

}  // namespace cluster

// The look-up behind the spotted entity's band-by-mode matrix: for a DXCC entity, a CQ zone or
// an IOTA reference, per watched band and per mode entry, whether the log holds a QSO ("W"), a
// confirmed one ("C") or none ("N"). Only index key counts are asked for, so the time does not
// grow with the log. No window is needed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "browse/matrix_scan.h"
#include "data/additional_dxcc.h"

namespace table {
class WorkArea;
}

namespace cluster {

// The kinds; each number is also that of the log order searched ("log2", "log3", "log7").
enum SpotMatrixKind : std::uint16_t { kSpotDxcc = 2, kSpotWaz = 3, kSpotIota = 7 };

// What the spot list hands in: DXCC code, CQ zone and IOTA reference without dash ("EU005").
struct SpotReferences {
  std::string dxcc;
  std::string zone;
  std::string iota;
};

// The search key of `kind`: its reference padded to the key width (DXCC 5, zone 2, IOTA 5).
std::string spotMatrixKey(SpotMatrixKind kind, const SpotReferences& refs);

// The window caption: "DX Spot Status for <kind> = " and the key; the IOTA key shows with a
// dash after its second character. A blank key gives the caption without key.
std::string spotMatrixCaption(SpotMatrixKind kind, const std::string& key);

// The pairs of the additional-DXCC table in the program folder (data/additional_dxcc.h).
using AdditionalDxccList = std::vector<data::AdditionalDxcc>;

// The ADD_DXCC (padded to 5) of the first pair whose DXCC equals `key` exactly; its dates do
// not matter.
std::optional<std::string> additionalDxcc(const AdditionalDxccList& list, const std::string& key);

// The active bands of the band table in order, and which of them are packet search bands (all
// when the search list holds the all-bands marker).
struct WatchedBands {
  std::vector<int> bands;
  std::vector<bool> watched;
};
WatchedBands watchedSpotBands();

struct SpotMatrixLookup {
  enum class Outcome {
    kBlank,  // blank key: nothing looked up
    kNew,    // no QSO of the reference (nor of its additional DXCC)
    kFound,  // `cells` holds the scan
  } outcome = Outcome::kBlank;
  // Per mode entry one letter per band of the WatchedBands: " " for a band not watched.
  browse::MatrixResults cells;
};

// Looks `key` up in `log`. On a band without QSOs of `key` the QSOs of `additional` count.
// REQUIRES: `log` is on the order of the kind searched (reference, STR(BAND), card class, MODE).
SpotMatrixLookup lookUpSpotMatrix(table::WorkArea& log, const std::string& key,
                                  const std::optional<std::string>& additional,
                                  const browse::MatrixModes& modes, const WatchedBands& bands);

// The same on the active log, opened shared and read-only in a work area of its own under the
// alias "DxccMatrix" and closed again; a log that cannot be opened gives a blank result.
SpotMatrixLookup lookUpSpotMatrix(SpotMatrixKind kind, const std::string& key,
                                  const std::optional<std::string>& additional,
                                  const browse::MatrixModes& modes, const WatchedBands& bands);

}  // namespace cluster

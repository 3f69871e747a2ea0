// The log scan behind the QSL matrix window: for one reference of one kind, per search band and
// per mode of the window's list, whether the log holds a QSO ("W") and whether a paper card came
// back for one ("C"). Only key counts inside scopes of the kind's unique order are asked for, so
// no record is read, deleted records count like the others, and the time does not grow with the
// log.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace table {
class WorkArea;
}

namespace qso {

inline constexpr int kMatrixModeCount = 10;
inline constexpr int kMatrixModeWidth = 8;
using MatrixModes = std::array<std::string, kMatrixModeCount>;
using MatrixResults = std::array<std::string, kMatrixModeCount>;

// The band as the order keys hold it: STR(BAND), three characters right-aligned.
std::string matrixBandKey(int band);

// True when any key of the current order begins with `prefix`; leaves the scope cleared.
bool matrixKeyExists(table::WorkArea& log, const std::string& prefix);

// The ten result strings for the references `keys` (their QSOs counted together; blank keys are
// skipped) on the log's current order, one character per band of `bands`: " " where
// `searchBand` is false, else "N", "W" or "C" for mode position k. Position k gets the records
// whose MODE equals element k of `modes` exactly, unless k is blank or an earlier position holds
// the same mode. `suffix` follows the key before the band (the DXCC behind a DOK).
// REQUIRES: the log's order is an award order (reference, STR(BAND), card class, MODE).
MatrixResults scanMatrix(table::WorkArea& log, const std::vector<std::string>& keys,
                         std::string_view suffix, const MatrixModes& modes,
                         const std::vector<int>& bands, const std::vector<bool>& searchBand);

}  // namespace qso

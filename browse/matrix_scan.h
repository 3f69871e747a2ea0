// The log scan behind the worked/confirmed matrices: for one reference of one kind, per search band
// and per mode of the window's list, whether the log holds a QSO ("W") and whether a paper card
// came back for one ("C"). Only key counts inside scopes of the kind's unique order are asked for,
// so no record is read, deleted records count like the others, and the time does not grow with the
// log.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace table {
class WorkArea;
}

namespace browse {

inline constexpr int kMatrixModeCount = 10;
inline constexpr int kMatrixModeWidth = 8;
using MatrixModes = std::array<std::string, kMatrixModeCount>;
using MatrixResults = std::array<std::string, kMatrixModeCount>;

// The band as the order keys hold it: STR(BAND), three characters right-aligned.
std::string matrixBandKey(int band);

// True when any key of the current order begins with `prefix`; leaves the scope cleared.
bool matrixKeyExists(table::WorkArea& log, const std::string& prefix);

// How the QSOs of several references meet on one band.
enum class MatrixKeyUse {
  kTogether,    // every reference's QSOs count
  kFirstFound,  // only those of the first reference with a QSO on the band
};

// The ten result strings for the references `keys` (blank keys are skipped; `use` says how their
// QSOs meet) on the log's current order, one character per band of `bands`: " " where
// `searchBand` is false, else "N", "W" or "C" for mode position k. Position k gets the records
// whose MODE equals element k of `modes` exactly, unless k is blank or an earlier position holds
// the same mode. `suffix` follows the key before the band (the DXCC behind a DOK).
// REQUIRES: the log's order is an award order (reference, STR(BAND), card class, MODE).
MatrixResults scanMatrix(table::WorkArea& log, const std::vector<std::string>& keys,
                         std::string_view suffix, const MatrixModes& modes,
                         const std::vector<int>& bands, const std::vector<bool>& searchBand,
                         MatrixKeyUse use = MatrixKeyUse::kTogether);

}  // namespace browse

/*
 * Answers worked and confirmed questions by narrowing the log's order to a key prefix and counting
 * what is left. scanMatrix joins reference, suffix and band into that prefix, and letterFor
 * extends it by card class and mode. A scope stays on the work area until the next count replaces
 * it, so both public functions that count clear it before they return.
 */
#include "browse/matrix_scan.h"

#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"

namespace browse {
namespace {

std::uint64_t keysUnder(table::WorkArea& log, const std::string& prefix) {
  const xbase::Value scope(prefix);
  log.setScope(scope, scope);
  return log.orderKeyCount();
}

// The order's card class: "E" a card came back ("E" or "R"), "J" and "N" worked only.
char letterFor(table::WorkArea& log, const std::string& band, const std::string& mode) {
  if (keysUnder(log, band + "E" + mode) > 0) return 'C';
  if (keysUnder(log, band + "J" + mode) > 0 || keysUnder(log, band + "N" + mode) > 0) return 'W';
  return 'N';
}

int rank(char letter) {
  return letter == 'C' ? 2 : letter == 'W' ? 1 : 0;
}

}  // namespace

std::string matrixBandKey(int band) {
  return xbase::PADL(std::to_string(band), 3);
}

bool matrixKeyExists(table::WorkArea& log, const std::string& prefix) {
  const bool any = keysUnder(log, prefix) > 0;
  log.clearScope();
  return any;
}

MatrixResults scanMatrix(table::WorkArea& log, const std::vector<std::string>& keys,
                         std::string_view suffix, const MatrixModes& modes,
                         const std::vector<int>& bands, const std::vector<bool>& searchBand,
                         MatrixKeyUse use) {
  // Only the first position of a mode receives its records.
  std::array<bool, kMatrixModeCount> counted{};
  for (int k = 0; k < kMatrixModeCount; ++k) {
    counted[k] = !xbase::ALLTRIM(modes[k]).empty();
    // With CW, SSB, CW the third position is not counted, so it shows "N" on each searched band.
    for (int j = 0; j < k && counted[k]; ++j)
      if (counted[j] && modes[j] == modes[k]) counted[k] = false;
  }
  MatrixResults results;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    // A missing flag counts as false. The blank keeps character i of each string in step with
    // bands[i].
    if (i >= searchBand.size() || !searchBand[i]) {
      for (std::string& r : results) r += ' ';
      continue;
    }
    std::array<char, kMatrixModeCount> cells;
    cells.fill('N');
    for (const std::string& key : keys) {
      if (xbase::ALLTRIM(key).empty()) continue;
      const std::string band = key + std::string(suffix) + matrixBandKey(bands[i]);
      // No key on the band means no mode can match, which saves up to three counts per mode and
      // leaves the next reference its turn under kFirstFound.
      if (keysUnder(log, band) == 0) continue;
      for (int k = 0; k < kMatrixModeCount; ++k) {
        if (!counted[k] || cells[k] == 'C') continue;
        const char letter = letterFor(log, band, xbase::PADR(modes[k], kMatrixModeWidth));
        // A letter can only rise: "W" from one reference survives "N" from the next, and "C" ends
        // the counting for that mode.
        if (rank(letter) > rank(cells[k])) cells[k] = letter;
      }
      if (use == MatrixKeyUse::kFirstFound) break;
    }
    for (int k = 0; k < kMatrixModeCount; ++k) results[k] += cells[k];
  }
  log.clearScope();
  return results;
}

}  // namespace browse

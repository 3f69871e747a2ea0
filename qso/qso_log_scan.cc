#include "qso/qso_log_scan.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "data/log_file.h"
#include "data/log_location.h"
#include "platform/gui/edit.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "settings/settings.h"
#include "shell/log_read_cache.h"

namespace qso {
namespace {

constexpr int kModeWidth = 8;

// The band part of the order key: STR(BAND) of the three-digit field.
std::string bandKey(int band) {
  return xbase::PADL(std::to_string(band), 3);
}

bool anyInScope(table::DbServer& log, const std::string& prefix) {
  const xbase::Value scope(prefix);
  log.setScope(scope, scope);
  return log.orderKeyCount() > 0;
}

}  // namespace

std::vector<int> matrixBands(const radio::VEL_BANDS& bands, const std::vector<int>& logged) {
  std::vector<int> shown;
  for (int band : bands.GETACTIVEBANDS())
    if (bands.ISSEARCHBAND(band) || std::ranges::find(logged, band) != logged.end())
      shown.push_back(band);
  return shown;
}

// The logged bands are kept while the log stays as it was read (shell/log_read_cache.h): the
// walk over the zones and bands of log3 is a few thousand index reads on a large log. A log that
// cannot be read, or holds no QSO, gives no bands, and that is read again next time.
std::vector<int> activeLogMatrixBands(const radio::VEL_BANDS& bands) {
  const std::string table = os::resolvePath(data::logTablePath());
  const std::optional<std::string> kept =
      shell::keptLogRead(table, "logged bands", [&]() -> std::optional<std::string> {
        const std::vector<int> logged = loggedBands(table, os::resolvePath(data::logIndexPath()));
        if (logged.empty()) return std::nullopt;
        std::string text;
        for (int band : logged) text += (text.empty() ? "" : " ") + std::to_string(band);
        return text;
      });
  std::vector<int> logged;
  std::istringstream numbers(kept.value_or(std::string()));
  for (int band = 0; numbers >> band;) logged.push_back(band);
  return matrixBands(bands, logged);
}

std::vector<int> loggedBands(const std::string& tablePath, const std::string& indexPath) {
  std::vector<int> found;
  table::WorkArea log;
  if (!log.tryUse(tablePath, "MATRIXBANDS", table::OpenOptions{.shared = true, .readOnly = true},
                  nullptr))
    return found;
  // log3 (ZONE, STR(BAND), ...): a zone is one of 40, so its pairs with the bands are far fewer
  // than an entity's, and each skip below is one seek.
  if (!log.setIndex(indexPath) || !log.setOrder("log3")) return found;
  const int zonePos = log.fieldPos("ZONE"), bandPos = log.fieldPos("BAND");
  log.goTop();
  while (!log.eof()) {
    const std::string zone = log.fieldGetRaw(zonePos);
    const int band = static_cast<int>(xbase::VAL(log.fieldGetRaw(bandPos)));
    if (std::ranges::find(found, band) == found.end()) found.push_back(band);
    // On past every key of this zone and band: the highest character closes the prefix.
    const std::uint32_t before = log.recNo();
    log.seek(xbase::Value(xbase::cp1252ToUtf8(zone) + bandKey(band) + "\u00FF"), true);
    if (!log.eof() && log.recNo() == before) break;  // no progress: a key this cannot pass
  }
  return found;
}

std::string bandSearchMask(const radio::VEL_BANDS& bands, const std::vector<int>& shown) {
  std::string mask;
  for (int band : bands.GETACTIVEBANDS())
    mask += std::ranges::find(shown, band) != shown.end() ? 'N' : ' ';
  return mask;
}

void scanBands(table::DbServer& log, std::string_view key, std::string_view mode, bool modeSpecific,
               const radio::VEL_BANDS& bands, std::string& mask) {
  const std::string modeKey = xbase::PADR(mode, kModeWidth);
  const std::vector<int> numbers = bands.GETACTIVEBANDS();
  for (std::size_t i = 0; i < numbers.size() && i < mask.size(); ++i) {
    if (mask[i] == ' ') continue;
    const std::string band = std::string(key) + bandKey(numbers[i]);
    if (!anyInScope(log, band)) continue;
    char& letter = mask[i];
    if (modeSpecific) {
      if (anyInScope(log, band + "E" + modeKey))
        letter = 'C';
      else if (letter == 'N' &&
               (anyInScope(log, band + "J" + modeKey) || anyInScope(log, band + "N" + modeKey)))
        letter = 'W';
    } else {
      if (letter == 'N') letter = 'W';
      if (anyInScope(log, band + "E")) letter = 'C';
    }
  }
  log.clearScope();
}

void TABQSOIN::CAPTINIT() {
  workedState.BANDSTATUS = bandSearchMask(radio::velBands(), workedState.MATRIXBANDS);
}

void TABQSOIN::SCAN_LOGFILE(std::uint32_t kind, std::string key) {
  if (QSO_DB == nullptr) return;
  const std::string mode = QSO_MODE_VAR ? QSO_MODE_VAR->textValue() : std::string();
  scanBands(*QSO_DB, key, mode, settings::definitions().DEF_SMODE, radio::velBands(),
            workedState.BANDSTATUS);
  fillRowOfKind(kind);
}

}  // namespace qso

/*
 * Answers from the log whether a spotted reference is new, and if not, how it stands per band and
 * mode. Callers build the key with spotMatrixKey and may fetch a second one with additionalDxcc.
 * The lookup by kind opens the log and selects the order, then hands the work area to the other
 * overload, which tests that a key exists before it scans.
 */
#include "cluster/spot_matrix.h"

#include "data/log_location.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace cluster {
namespace {

struct KindRow {
  SpotMatrixKind kind;
  int width;
  const char* name;
};

constexpr KindRow kKinds[] = {{kSpotDxcc, 5, "DXCC"}, {kSpotWaz, 2, "WAZ"}, {kSpotIota, 5, "IOTA"}};

// A kind not in the table gets the DXCC row, so the returned reference is valid for any value.
const KindRow& kindRow(SpotMatrixKind kind) {
  for (const KindRow& r : kKinds)
    if (r.kind == kind) return r;
  return kKinds[0];
}

}  // namespace

std::string spotMatrixKey(SpotMatrixKind kind, const SpotReferences& refs) {
  const std::string& value = kind == kSpotWaz    ? refs.zone
                             : kind == kSpotIota ? refs.iota
                                                 : refs.dxcc;
  // Padding makes the key as wide as the index field: zone "5" becomes "5 ".
  return xbase::PADR(value, kindRow(kind).width);
}

std::string spotMatrixCaption(SpotMatrixKind kind, const std::string& key) {
  std::string caption = std::string("DX Spot Status for ") + kindRow(kind).name + " = ";
  if (xbase::ALLTRIM(key).empty()) return caption;
  // SUBSTR counts from 1, so "EU005" splits into "EU" and "005" and shows as "EU-005".
  if (kind == kSpotIota) return caption + xbase::LEFT(key, 2) + "-" + xbase::SUBSTR(key, 3);
  return caption + key;
}

std::optional<std::string> additionalDxcc(const AdditionalDxccList& list, const std::string& key) {
  for (const data::AdditionalDxcc& pair : list)
    if (pair.dxcc == key) return xbase::PADR(pair.addDxcc, 5);
  return std::nullopt;
}

WatchedBands watchedSpotBands() {
  const radio::VEL_BANDS& table = radio::velBands();
  WatchedBands out;
  out.bands = table.GETACTIVEBANDS();
  const bool all = table.ISPRALLBAND();
  // One push per band keeps both vectors parallel; the scan receives them side by side.
  for (int band : out.bands) out.watched.push_back(all || table.ISPRSEARCHBAND(band));
  return out;
}

SpotMatrixLookup lookUpSpotMatrix(table::WorkArea& log, const std::string& key,
                                  const std::optional<std::string>& additional,
                                  const browse::MatrixModes& modes, const WatchedBands& bands) {
  SpotMatrixLookup result;
  if (xbase::ALLTRIM(key).empty()) return result;
  // A QSO under the additional key alone is enough to make the reference not new.
  const bool found = browse::matrixKeyExists(log, key) ||
                     (additional && browse::matrixKeyExists(log, *additional));
  if (!found) {
    result.outcome = SpotMatrixLookup::Outcome::kNew;
    return result;
  }
  std::vector<std::string> keys{key};
  // `key` stays first because kFirstFound gives earlier keys precedence; an equal second key would
  // add nothing.
  if (additional && *additional != key) keys.push_back(*additional);
  result.outcome = SpotMatrixLookup::Outcome::kFound;
  result.cells = browse::scanMatrix(log, keys, "", modes, bands.bands, bands.watched,
                                    browse::MatrixKeyUse::kFirstFound);
  return result;
}

SpotMatrixLookup lookUpSpotMatrix(SpotMatrixKind kind, const std::string& key,
                                  const std::optional<std::string>& additional,
                                  const browse::MatrixModes& modes, const WatchedBands& bands) {
  if (xbase::ALLTRIM(key).empty()) return {};
  table::WorkArea log;
  xbase::Error error;
  if (!log.tryUse(data::logTablePath(), "DxccMatrix", table::OpenOptions{true, true}, &error))
    return {};
  SpotMatrixLookup result;
  // The enum value is itself the order number. If index or order fails, the result stays kBlank
  // and the log is still closed.
  if (log.setIndex(data::logIndexPath(), &error) && log.setOrder(static_cast<int>(kind)))
    result = lookUpSpotMatrix(log, key, additional, modes, bands);
  log.close();
  return result;
}

}  // namespace cluster

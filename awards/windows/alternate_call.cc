#include "awards/windows/alternate_call.h"

#include "awards/evaluation_index.h"
#include "awards/template_evaluation.h"
#include "platform/xbase/strings.h"
#include "radio/qsl_state.h"

namespace awards {

namespace {

constexpr int k13Bands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2, 70, 23};
constexpr int k5Bands[] = {80, 40, 20, 15, 10};
constexpr int k9Bands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10};
constexpr int k14Bands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2, 70, 23, 13};

using R = ListChoice::Rule;
constexpr ListChoice kChoices[] = {
    {"DXCCDIPLOM", "DXCC", false, "LAND_", true, "DXCC_LOG", "DXCC", false, R::kAdditional, "-", 4,
     2107, true},
    {"IOTADIPLOM", "IOTA", false, "IOTANAME", false, "IOTA_LOG", "IOTA", false, R::kNone, "-", 4,
     2109, true},
    {"WAZDIPLOM", "WAZ", false, "WAZNAME", true, "WAZ_LOG", "ZONE", false, R::kModeNotBlank, " - ",
     4, 2102, true},
    {"WASDIPLOM", "WAS", true, "WASNAME", true, "WAS_LOG", "USSTATE", true, R::kUsStates, " - ", 4,
     2118, true},
    {"WACDIPLOM", "WAC", true, "WACNAME", true, "WAC_LOG", "CN", false, R::kNone, " - ", 3, 0,
     true},
    {"DXCCDIPLOM5", "DXCC", false, "LAND_", true, "DXCC_LOG", "DXCC", false, R::kAdditional, "-", 0,
     2107, false},
    {"DXCCDIPLOM9", "DXCC", false, "LAND_", true, "DXCC_LOG", "DXCC", false, R::kAdditional, "-", 0,
     2107, false},
    {"IOTADIPLOM9", "IOTA", false, "IOTANAME", false, "IOTA_LOG", "IOTA", false, R::kNone, "-", 0,
     2109, false},
    {"WAZDIPLOM5", "WAZ", false, "WAZNAME", true, "WAZ_LOG", "ZONE", false, R::kOldCw, " - ", 0,
     2102, true},
    {"WASDIPLOM5", "WAS", true, "WASNAME", true, "WAS_LOG", "USSTATE", true, R::kUsStates, " - ", 0,
     2118, true},
    {"WACDIPLOM5", "WAC", true, "WACNAME", true, "WAC_LOG", "CN", false, R::kNone, " - ", 0, 2131,
     true},
    {"WAEDIPLOM", "WAE", false, "LAND_", true, "WAE_LOG", "WAE", false, R::kAdditionalWae, "-", 0,
     2124, false},
    {"DLDDIPLOM", "DOK", false, "DOKNAME_", true, "DLD_LOG", "DOK", false, R::kDok, "-", 0, 1901,
     false},
};

xbase::Date date(const table::WorkArea& log) {
  const xbase::Value v = log.fieldGet("DATUM");
  return v.isDate() ? v.asDate() : xbase::Date();
}

// The line of the current QSO, its texts decoded: a callsign logged with a slashed zero shows as
// logged.
std::string line(const table::WorkArea& log, const ListChoice& choice, bool allBands, bool lotw) {
  const std::string eqsl = fieldText(log, "EQSL");
  const bool lotwConfirmed = lotw && xbase::TRIM(fieldText(log, "LOTW_STATE")) == "C";
  const std::string qsl = " QSL:" + radio::GSTAT(fieldText(log, "GQSL")) + " " +
                          radio::ESTAT(lotwConfirmed ? "E" : eqsl);
  // A DOK row's QSOs have no prefix, so their lines show none.
  const std::string prefix = choice.rule == R::kDok ? "" : fieldText(log, "PREFIX") + "/";
  std::string text = prefix + fieldText(log, "CALLSIGN") + "/" + fieldText(log, "SUFFIX") + " " +
                     xbase::DTOC(date(log));
  if (!allBands) return text + qsl;
  const xbase::Value band = log.fieldGet("BAND");
  const long b = band.isNumber() ? long(band.asNumber()) : 0;
  return text + " " + fieldText(log, "MODE") + " " + xbase::PADL(std::to_string(b), 3) + "m" + qsl;
}

}  // namespace

const ListChoice* listChoice(std::string_view className) {
  for (const ListChoice& c : kChoices)
    if (xbase::UPPER(className) == c.className) return &c;
  return nullptr;
}

std::span<const int> choiceBands(const ListChoice& choice, std::uint32_t bandItem) {
  if (choice.rule == R::kDok) return {};
  if (choice.rule == R::kAdditional) {
    if (bandItem == 1) return k13Bands;
    if (bandItem == 2) return k5Bands;
    return {};
  }
  if (bandItem != 1) return {};
  if (choice.logField == "IOTA") return k9Bands;
  return k14Bands;
}

void collectCandidates(table::WorkArea& log, const ListChoice& choice, const std::string& key,
                       std::span<const int> bands, bool allBands, bool lotw,
                       std::optional<xbase::Date> until, std::vector<Candidate>& out) {
  const std::string code = xbase::TRIM(key);
  for (int band : bands) {
    if (out.size() >= kMaxCandidates) return;
    if (!log.seek(xbase::Value(keyPrefix(key, band)), false)) continue;
    for (; !log.eof(); log.skip()) {
      std::string field = xbase::TRIM(fieldText(log, choice.logField));
      if (choice.upperLog) field = xbase::UPPER(field);
      const xbase::Value b = log.fieldGet("BAND");
      if (field != code || !b.isNumber() || long(b.asNumber()) != band) break;
      if (until && date(log) > *until) continue;
      // The evaluation's own rules: a QSO it passed over is not offered, one it counted is.
      if ((choice.rule == R::kModeNotBlank || choice.rule == R::kOldCw) &&
          !wazAward().qualifies(log, choice.rule == R::kOldCw))
        continue;
      if (choice.rule == R::kUsStates && !wasAward().qualifies(log, false)) continue;
      if (out.size() >= kMaxCandidates) return;
      out.push_back({line(log, choice, allBands, lotw), log.recNo()});
    }
  }
}

}  // namespace awards

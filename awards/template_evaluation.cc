#include "awards/template_evaluation.h"

#include <filesystem>

#include "data/award_tables.h"
#include "platform/lang/texts.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace awards {
namespace {

xbase::Date ymd(int y, int m, int d) {
  return xbase::Date::fromYmd(y, m, d);
}

// The mode test of mode items 2 and higher: the item's group, or its fixed name when the group
// is empty.
std::vector<std::string> modesOf(Award award, int modeItem,
                                 std::initializer_list<const char*> fallback) {
  std::vector<std::string> modes = modeGroup(readAwardModes(award), modeItem - 1);
  if (modes.empty()) modes.emplace_back(*(fallback.begin() + (modeItem - 2)));
  return modes;
}

// Power and home QTH: every run's parts, also of a run without a mode item.
LogSelection baseSelection(const EvaluationFields& f) {
  LogSelection s;
  s.maxPower = f.MAXPOWER;
  if (!f.allHomeQth) s.homeQth = f.HOMEQTHREF;
  return s;
}

LogSelection wazSelection(int bandItem, int modeItem, const EvaluationFields& f) {
  LogSelection s = baseSelection(f);
  if (bandItem == 2) {
    s.floor = ymd(1979, 1, 1);  // every mode item alike
    return s;
  }
  if (modeItem < 1 || modeItem > 6) return s;
  if (modeItem == 6)
    s.floor = ymd(2000, 1, 1);
  else if (bandItem != 1 || modeItem == 5)
    s.floor = ymd(1973, 1, 1);
  else
    s.floor = modeItem == 3 ? ymd(1945, 1, 1) : ymd(1945, 11, 14);
  if (modeItem >= 2)
    s.modes = modesOf(Award::kWaz, modeItem, {"SSB", "CW", "RTTY", "SSTV", "PSK31"});
  return s;
}

bool wazQualifies(const table::WorkArea& log, bool multiBand) {
  const std::string mode = xbase::TRIM(fieldText(log, "MODE"));
  if (mode.empty()) return false;
  return !(multiBand && mode == "CW" && log.fieldGet("DATUM").asDate() <= ymd(1990, 12, 31));
}

LogSelection wasSelection(int bandItem, int modeItem, const EvaluationFields& f) {
  LogSelection s = baseSelection(f);
  if (modeItem < 1 || modeItem > 5) return s;
  if (bandItem == 2) s.floor = ymd(1970, 1, 1);
  s.stateRequired = true;
  if (modeItem == 1)
    s.excludedModePrefix = "AM";
  else
    s.modes = modesOf(Award::kWas, modeItem, {"SSB", "CW", "RTTY", "SSTV"});
  return s;
}

// Only the USA, Alaska from its statehood (3 January 1959) and Hawaii from its (28 August 1959),
// by their DXCC prefixes as logs carry them: W, KL7, KH6, or K and KL as the shipped country
// table names the USA and Alaska.
bool wasQualifies(const table::WorkArea& log, bool) {
  const std::string dxcc = xbase::TRIM(fieldText(log, "DXCC"));
  const xbase::Date date = log.fieldGet("DATUM").asDate();
  if (dxcc == "KL7" || dxcc == "KL") return date >= ymd(1959, 1, 3);
  if (dxcc == "KH6") return date >= ymd(1959, 8, 28);
  return dxcc == "W" || dxcc == "K";
}

LogSelection wacSelection(int, int modeItem, const EvaluationFields& f) {
  LogSelection s = baseSelection(f);
  if (modeItem >= 2 && modeItem <= 6)
    s.modes = modesOf(Award::kWac, modeItem, {"SSB", "CW", "RTTY", "SSTV", "SAT"});
  return s;
}

bool everyQso(const table::WorkArea&, bool) {
  return true;
}

LogSelection iotaSelection(int, int modeItem, const EvaluationFields& f) {
  LogSelection s = baseSelection(f);
  s.floor = ymd(1945, 11, 15);
  if (modeItem >= 2 && modeItem <= 4)
    s.modes = modesOf(Award::kIota, modeItem, {"SSB", "CW", "RTTY"});
  return s;
}

}  // namespace

const TemplateAward& wazAward() {
  static const TemplateAward award{.award = Award::kWaz,
                                   .key = "WAZ",
                                   .logKey = {"ZONE"},
                                   .singleTemplate = "wazsb.dbf",
                                   .multiTemplate = "wazmb.dbf",
                                   .singleResult = "waz_dpl.dbf",
                                   .multiResult = "wazmbnd.dbf",
                                   .evaluationIndex = "WAZ_LOG.CDX",
                                   .evaluationTag = "WAZdipl",
                                   .resultIndex = "WAZDIPL.cdx",
                                   .resultTag = "WAZ",
                                   .checkPos = 3,
                                   .checkName = "DEL_CTRY",
                                   .caption = 2103,
                                   .firstStatusField = 11,
                                   .multiBands = data::kFiveBands,
                                   .anyBandCounts = false,
                                   .selection = wazSelection,
                                   .qualifies = wazQualifies};
  return award;
}

const TemplateAward& wasAward() {
  static const TemplateAward award{.award = Award::kWas,
                                   .key = "WAS",
                                   .logKey = {"USSTATE", true},
                                   .singleTemplate = "wassb.dbf",
                                   .multiTemplate = "wasmb.dbf",
                                   .singleResult = "was_dpl.dbf",
                                   .multiResult = "wasmbnd.dbf",
                                   .evaluationIndex = "WAS_LOG.CDX",
                                   .evaluationTag = "WASdipl",
                                   .resultIndex = "WASDIPL.cdx",
                                   .resultTag = "WAS",
                                   .checkPos = 3,
                                   .checkName = "DISTRICT",
                                   .caption = 2113,
                                   .firstStatusField = 11,
                                   .multiBands = data::kFiveBands,
                                   .anyBandCounts = false,
                                   .selection = wasSelection,
                                   .qualifies = wasQualifies};
  return award;
}

const TemplateAward& wacAward() {
  static const TemplateAward award{.award = Award::kWac,
                                   .key = "WAC",
                                   .logKey = {"CN"},
                                   .singleTemplate = "wacsb.dbf",
                                   .multiTemplate = "wacmb.dbf",
                                   .singleResult = "wac_dpl.dbf",
                                   .multiResult = "wacmbnd.dbf",
                                   .evaluationIndex = "WAC_LOG.CDX",
                                   .evaluationTag = "WACdipl",
                                   .resultIndex = "WACDIPL.cdx",
                                   .resultTag = "WAC",
                                   .checkPos = 2,
                                   .checkName = "WACNAME",
                                   .caption = 2126,
                                   .firstStatusField = 10,
                                   .multiBands = data::kFiveBands,
                                   .anyBandCounts = false,
                                   .selection = wacSelection,
                                   .qualifies = everyQso};
  return award;
}

const TemplateAward& iotaAward() {
  static const TemplateAward award{.award = Award::kIota,
                                   .key = "IOTA",
                                   .logKey = {"IOTA"},
                                   .singleTemplate = "",
                                   .multiTemplate = "",
                                   .singleResult = "IOTA_DPL.DBF",
                                   .multiResult = "IOTAMBND.DBF",
                                   .evaluationIndex = "IOTA_LOG.CDX",
                                   .evaluationTag = "iotadipl",
                                   .resultIndex = "IOTADIPL.cdx",
                                   .resultTag = "IOTA",
                                   .checkPos = 3,
                                   .checkName = "IOTANAME",
                                   .caption = 2096,
                                   .firstStatusField = 11,
                                   .multiBands = data::kNineBands,
                                   .anyBandCounts = true,
                                   .selection = iotaSelection,
                                   .qualifies = everyQso};
  return award;
}

std::string TemplateEvaluation::boxTitle() const {
  return lang::text(award_.caption);
}

bool TemplateEvaluation::copyTemplate(std::string_view kind) {
  const bool multi = kind != "SB";
  const std::string from = programFile(multi ? award_.multiTemplate : award_.singleTemplate);
  const std::string to = programFile(multi ? award_.multiResult : award_.singleResult);
  std::error_code ec;
  const std::string source = os::resolvePath(from);
  if (!std::filesystem::exists(source, ec))
    return fail(from + ": " + lang::pick("nicht gefunden", "not found"));
  // A result table of another letter case is the same file to the program: replace it.
  std::filesystem::copy_file(source, os::resolvePath(to),
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return fail(to + ": " + ec.message());
  return true;
}

bool TemplateEvaluation::evaluate(int bandItem, int modeItem, bool lotw, std::string_view runKind,
                                  std::string_view savedName) {
  beginRun();
  const bool fresh = runKind == "New";
  const bool multiBand = bandItem == 2;
  const std::string resultFile =
      fresh ? programFile(multiBand ? award_.multiResult : award_.singleResult)
            : programFile(std::string(savedName) + ".DBF");

  table::WorkArea log;
  table::WorkArea result;
  if (fresh) {
    const std::vector<std::string> replaced = {resultFile};
    if (!replaceable(replaced)) return false;
    std::string error;
    if (!timed(&RunTimes::index, [&] {
          return buildEvaluationIndex(log, programFile(award_.evaluationIndex),
                                      award_.evaluationTag, award_.logKey, lotw,
                                      award_.selection(bandItem, modeItem, fields_), &error);
        }))
      return fail(error);
    // The result table is replaced only once the evaluation index stands.
    if (!prepareResult(multiBand)) return false;
  }
  if (!openResult(result, resultFile, xbase::UPPER(award_.key) + "_DPL")) return false;
  if (!fresh && !acceptSaved(result, award_.key, award_.checkPos, award_.checkName)) return false;
  startProgress(award_.caption, result.lastRec());
  RunCounts counts;
  if (fresh) {
    timed(&RunTimes::pass, [&] {
      pass(log, result, bandItem, lotw, counts);
      return true;
    });
    counts.records = result.lastRec();
  } else {
    std::vector<int> statusFields;
    for (int k = 0; multiBand && k < int(award_.multiBands.size()); ++k)
      statusFields.push_back(award_.firstStatusField + 8 * k);
    counts = timed(&RunTimes::pass, [&] {
      return recount(result, statusFields, 0, award_.anyBandCounts, [this] { step(); });
    });
  }
  const std::string key = std::string(award_.key);
  const bool indexed = timed(&RunTimes::resultIndex, [&] {
    return buildResultIndex(result, programFile(award_.resultIndex), award_.resultTag,
                            (multiBand ? "STATUSMB+" : "DSTATUS+") + key);
  });
  endProgress();
  if (!indexed || !writtenWhole(resultFile)) return false;
  leaveCounts(counts);
  fields_.MBCOUNT = multiBand ? static_cast<int>(award_.multiBands.size()) : 0;
  fields_.SELBAND = bandItem;
  return true;
}

void TemplateEvaluation::pass(table::WorkArea& log, table::WorkArea& result, int bandItem,
                              bool lotw, RunCounts& counts) {
  const bool multiBand = bandItem == 2;
  const std::string keyField(award_.logKey.field);
  const auto confirmedHere = [&] {
    return isConfirmed(fieldText(log, "EQSL"), fieldText(log, "LOTW_STATE"), lotw);
  };
  // Positions the log on the first qualifying QSO of `code` on `band`, testing each of them
  // with `visit` until it returns false; false when the band has none.
  const auto firstQualifying = [&](const std::string& code, int band) {
    if (!log.seek(xbase::Value(keyPrefix(code, band)), false)) return false;
    for (; !log.eof(); log.skip()) {
      std::string k = fieldText(log, keyField);
      if (award_.logKey.upper) k = xbase::UPPER(k);
      if (k != code || fieldWhole(log, "BAND") != band) return false;
      if (award_.qualifies(log, multiBand)) return true;
    }
    return false;
  };

  if (!multiBand) {
    const int bandCode = std::size_t(bandItem) <= fields_.BANDCODES.size() && bandItem >= 1
                             ? fields_.BANDCODES[std::size_t(bandItem - 1)]
                             : 0;
    if (!result.flock())
      unwritten_ = true;
    else
      for (result.goTop(); !result.eof(); result.skip()) {
        for (const table::FieldSpec& f : data::awardEntryFields())
          result.fieldPut(f.name, f.type == 'D'   ? xbase::Value(xbase::Date())
                                  : f.type == 'N' ? xbase::Value(0)
                                                  : xbase::Value(std::string(f.width, ' ')));
        result.fieldPut("BAND_", bandCode);
      }
    result.unlock();
  }
  const std::vector<int> bands =
      bandItem == 1 ? radio::velBands().GETACTIVEBANDS()
                    : std::vector<int>(award_.multiBands.begin(), award_.multiBands.end());

  for (result.goTop(); !result.eof(); result.skip()) {
    step();
    const std::string code = fieldText(result, award_.key);
    if (bandItem == 1) {
      std::uint32_t confirmed = 0, worked = 0;
      if (log.seek(xbase::Value(code), false))
        for (int band : bands) {
          if (!firstQualifying(code, band)) continue;
          for (; !log.eof() && fieldWhole(log, "BAND") == band; log.skip()) {
            std::string k = fieldText(log, keyField);
            if (award_.logKey.upper) k = xbase::UPPER(k);
            if (k != code) break;
            if (!award_.qualifies(log, false)) continue;
            if (!worked) worked = log.recNo();
            if (confirmedHere()) {
              confirmed = log.recNo();
              break;
            }
          }
          if (confirmed) break;
        }
      const EntryStatus status = confirmed ? EntryStatus::kConfirmed
                                 : worked  ? EntryStatus::kWorked
                                           : EntryStatus::kMissing;
      if (status != EntryStatus::kMissing) log.goTo(confirmed ? confirmed : worked);
      MAKEENTRY(result, log, status != EntryStatus::kMissing,
                status == EntryStatus::kMissing ? 0 : fieldWhole(log, "BAND"), status);
      counts.add(status, false);
    } else if (multiBand) {
      int bandsConfirmed = 0, bandsWorked = 0;
      for (int band : bands) {
        // Every band without a qualifying QSO gets its no-QSO entry: no block keeps what the
        // template held.
        if (!firstQualifying(code, band)) {
          MAKEMENTRY(result, log, false, band, EntryStatus::kMissing);
          continue;
        }
        const bool confirmed = confirmedHere();
        MAKEMENTRY(result, log, true, band,
                   confirmed ? EntryStatus::kConfirmed : EntryStatus::kWorked);
        ++(confirmed ? bandsConfirmed : bandsWorked);
      }
      const EntryStatus status = combineBands(static_cast<int>(bands.size()), bandsConfirmed,
                                              bandsWorked, award_.anyBandCounts);
      counts.add(status, false);
      if (lockRecord(result)) result.fieldPut("STATUSMB", statusMbText(status));
    } else {
      const int band = fieldWhole(result, "BAND_");
      EntryStatus status = EntryStatus::kMissing;
      if (firstQualifying(code, band))
        status = confirmedHere() ? EntryStatus::kConfirmed : EntryStatus::kWorked;
      MAKEENTRY(result, log, status != EntryStatus::kMissing, band, status);
      counts.add(status, false);
    }
  }
}

}  // namespace awards

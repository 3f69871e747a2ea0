#include "awards/wae_evaluation.h"

#include <algorithm>
#include <array>

#include "awards/evaluation_index.h"
#include "data/award_tables.h"
#include "exchange/award_modes.h"
#include "platform/lang/texts.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

constexpr int kWaeCaption = 2119;
constexpr std::size_t kBands = std::size(data::kWaeBands);
constexpr int kWaeClassicBands[] = {160, 80, 40, 20, 15, 10};
const CountryKeys kWaeKeys{"WAE", "FIRST_WAE", "DEL_WAE", "LA_WAE.CDX", "wae"};

// The status field of band position i (0-based): fields 12, 20, ..., 100.
int statusField(std::size_t i) {
  return 12 + 8 * static_cast<int>(i);
}

}  // namespace

std::string WaeEvaluation::boxTitle() const {
  return lang::text(kWaeCaption);
}

bool WaeEvaluation::WAECDB() {
  return createResultTables(programFile("WAE_DPL.DBF"), data::waeResultLayout(),
                            programFile("WAEMBND.DBF"), data::waeMultiBandLayout());
}

bool WaeEvaluation::EVALUATEWAE(int bandItem, std::string_view /*modeName*/, bool lotw,
                                std::string_view runKind, std::string_view savedName) {
  beginRun();
  fields_.WAEVARS.assign(kBands, 0);
  const bool fresh = runKind == "New";
  const std::string resultFile =
      programFile(fresh ? std::string("WAEMBND.DBF") : std::string(savedName) + ".DBF");
  table::WorkArea log;
  table::WorkArea result;
  RunCounts counts;
  if (fresh) {
    const std::vector<std::string> replaced = {programFile("WAE_DPL.DBF"), resultFile};
    if (!replaceable(replaced)) return false;

    LogSelection selection;
    selection.maxPower = fields_.MAXPOWER;
    if (!fields_.allHomeQth) selection.homeQth = fields_.HOMEQTHREF;
    const int modeItem = fields_.MODEITEM;
    if (modeItem >= 1 && modeItem <= 3) {
      static const char* const kFallback[] = {"SSB", "CW", "RTTY"};
      std::vector<std::string> modes = modeGroup(GETWAEMODEVALUES(), modeItem);
      if (modes.empty()) modes.push_back(kFallback[modeItem - 1]);
      selection.modes = modes;
    }
    std::string error;
    if (!timed(&RunTimes::index, [&] {
          return buildEvaluationIndex(log, programFile("WAE_LOG.CDX"), "WAEdipl", {"WAE"}, lotw,
                                      selection, &error);
        }))
      return fail(error);
    // The result tables are replaced only once the evaluation index stands.
    if (!WAECDB()) return false;
    fields_.ADDWAELIST = additionalCodes();
    if (!fillCountryEntities(kWaeKeys, resultFile, "WAE_DIPL", &counts.deleted)) return false;
  }
  if (!openResult(result, resultFile, "WAE_DPL")) return false;
  if (!fresh && !acceptSaved(result, "WAE", 101, "PUNKTE4")) return false;
  startProgress(kWaeCaption, result.lastRec());
  timed(&RunTimes::pass, [&] {
    if (fresh)
      pass(log, result, lotw, counts);
    else
      counts = recountSaved(result);
    return true;
  });
  counts.records = result.lastRec();
  const bool indexed = timed(&RunTimes::resultIndex, [&] {
    return buildResultIndex(result, programFile("WAEDIPL.cdx"), "WAE", "descend(PUNKTE)");
  });
  endProgress();
  if (!indexed || !writtenWhole(resultFile)) return false;
  leaveCounts(counts);
  fields_.MBCOUNT = static_cast<int>(kBands);
  fields_.SELBAND = bandItem;
  return true;
}

void WaeEvaluation::pass(table::WorkArea& log, table::WorkArea& result, bool lotw,
                         RunCounts& counts) {
  for (result.goTop(); !result.eof(); result.skip()) {
    const bool deleted = fieldWhole(result, "DEL_WAE") != 0;
    std::string code = fieldText(result, "WAE");
    std::optional<std::string> second;
    for (const AdditionalCode& row : fields_.ADDWAELIST)
      if (row.code == code) {
        second = xbase::PADR(row.addCode, 5);
        break;
      }
    std::array<bool, kBands> confirmed{}, worked{};
    int points = 0, classic = 0;
    for (;;) {
      step();
      for (std::size_t i = 0; i < kBands; ++i) {
        const int band = data::kWaeBands[i];
        if (!log.seek(xbase::Value(keyPrefix(code, band)), false)) {
          if (!confirmed[i] && !worked[i])
            MAKEMENTRY(result, log, false, band, EntryStatus::kMissing);
          continue;
        }
        for (; !log.eof() && fieldText(log, "WAE") == code && fieldWhole(log, "BAND") == band;
             log.skip()) {
          if (isConfirmed(fieldText(log, "EQSL"), fieldText(log, "LOTW_STATE"), lotw)) {
            MAKEMENTRY(result, log, true, band, EntryStatus::kConfirmed);
            // A band confirmed under both codes counts once.
            if (!confirmed[i]) {
              ++points;
              if (std::ranges::find(kWaeClassicBands, band) != std::end(kWaeClassicBands))
                ++classic;
              ++fields_.WAEVARS[i];
            }
            confirmed[i] = true;
            worked[i] = false;
            break;
          }
          if (!confirmed[i] && !worked[i]) {
            MAKEMENTRY(result, log, true, band, EntryStatus::kWorked);
            worked[i] = true;
          }
        }
      }
      if (!second) break;
      code = *second;
      second.reset();
    }
    if (lockRecord(result)) {
      result.fieldPut("PUNKTE", points);
      result.fieldPut("PUNKTE4", classic);
      result.unlock(result.recNo());
    }
    const bool anyConfirmed = std::ranges::find(confirmed, true) != confirmed.end();
    const bool anyWorked = std::ranges::find(worked, true) != worked.end();
    counts.add(anyConfirmed ? EntryStatus::kConfirmed
               : anyWorked  ? EntryStatus::kWorked
                            : EntryStatus::kMissing,
               deleted);
  }
}

RunCounts WaeEvaluation::recountSaved(table::WorkArea& result) {
  RunCounts counts;
  result.setOrder(0);
  for (result.goTop(); !result.eof(); result.skip()) {
    step();
    const bool deleted = fieldWhole(result, "DEL_WAE") != 0;
    if (fieldWhole(result, "DEL_WAE") == 1) ++counts.deleted;
    bool anyConfirmed = false, anyWorked = false;
    for (std::size_t i = 0; i < kBands; ++i) {
      const EntryStatus band = classifyStatus(fieldText(result, result.fieldName(statusField(i))));
      if (band == EntryStatus::kConfirmed) {
        anyConfirmed = true;
        ++fields_.WAEVARS[i];
      }
      anyWorked = anyWorked || band == EntryStatus::kWorked;
    }
    counts.add(anyConfirmed ? EntryStatus::kConfirmed
               : anyWorked  ? EntryStatus::kWorked
                            : EntryStatus::kMissing,
               deleted);
  }
  return counts;
}

}  // namespace awards

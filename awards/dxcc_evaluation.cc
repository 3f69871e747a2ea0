/*
 * Evaluates the log for the DXCC award, or reopens a saved result of such a run. A fresh run
 * selects and indexes the log, replaces the result tables, fills them with the country entities
 * and then looks up the QSOs of each entity to write its status. A saved result is not evaluated
 * against the log again, only recounted from its own status fields. Both ways end in an index by
 * status over the result and leave their counts, the band count and the chosen band item for the
 * result window; a step that fails returns false before that.
 */
#include "awards/dxcc_evaluation.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "awards/evaluation_index.h"
#include "data/award_tables.h"
#include "data/dbcreate.h"
#include "data/ref_servers.h"
#include "exchange/award_modes.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/create.h"
#include "platform/table/structure_copy.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace awards {
namespace {

constexpr int kCaption = 2090;
const CountryKeys kDxccKeys{"DXCC", "FIRST_LAND", "DEL_CTRY", "LA_DXCC.CDX", "dxcc"};
const xbase::Date kPostwar = xbase::Date::fromYmd(1945, 11, 15);

// The date floor of a mode item in an all-band or single-band run, and in a multi-band one.
xbase::Date dateFloor(int modeItem, bool multiBand) {
  // The order of the tests decides: item 5 keeps its 1965 floor in every run, while item 3 gets
  // 1975 only outside a multi-band run. Item 3 over five bands therefore starts at 1969.
  if (modeItem == 5) return xbase::Date::fromYmd(1965, 3, 1);
  if (multiBand) return xbase::Date::fromYmd(1969, 1, 1);
  return modeItem == 3 ? xbase::Date::fromYmd(1975, 1, 1) : kPostwar;
}

}  // namespace

std::string DxccEvaluation::GET_LAND(std::string_view code) {
  return countryName(code);
}

// Every kind but "9B" takes the five-band layout. "SB" passes an empty name for the multi-band
// table, so only "5B" and "9B" name DXCCMBND.DBF.
bool DxccEvaluation::DXCCCDB(std::string_view kind) {
  const std::span<const int> bands = kind == "9B" ? std::span<const int>(data::kNineBands)
                                                  : std::span<const int>(data::kFiveBands);
  return createResultTables(programFile("DXCC_DPL.DBF"), data::dxccResultLayout(),
                            kind == "SB" ? "" : programFile("DXCCMBND.DBF"),
                            data::dxccMultiBandLayout(bands));
}

// `savedName` comes without its extension and counts only when `runKind` is not "New". `lotw` acts
// on a fresh run alone, since a saved result already holds its statuses.
bool DxccEvaluation::EVALUATEDXCC(int bandItem, int modeItem, std::string_view /*modeName*/,
                                  bool lotw, std::string_view runKind, std::string_view savedName) {
  beginRun();
  const bool fresh = runKind == "New";
  const bool multiBand = bandItem == 3 || bandItem == 4;
  // 0 stands for a run with a single status per entity; the number also sets how many band
  // statuses a saved result is recounted from.
  const int bandCount = bandItem == 3 ? 5 : bandItem == 4 ? 9 : 0;
  std::string resultFile = fresh ? programFile(multiBand ? "DXCCMBND.DBF" : "DXCC_DPL.DBF")
                                 : programFile(std::string(savedName) + ".DBF");
  const std::string resultIndex = programFile("DXCCDIPL.cdx");

  table::WorkArea log;
  table::WorkArea result;
  RunCounts counts;
  if (fresh) {
    // Both tables are checked before any work starts, whichever one this run will show, because a
    // multi-band run creates the two of them.
    const std::vector<std::string> replaced = {programFile("DXCC_DPL.DBF"),
                                               programFile("DXCCMBND.DBF")};
    if (!replaceable(replaced)) return false;

    LogSelection selection;
    selection.maxPower = fields_.MAXPOWER;
    selection.floor = dateFloor(modeItem, multiBand);
    if (!fields_.allHomeQth) selection.homeQth = fields_.HOMEQTHREF;
    // Items 2 to 5 map to mode groups 1 to 4 and to fallbacks 0 to 3: item 4 asks for group 3 and,
    // if that is empty, takes "RTTY". Any other item sets no modes in the selection.
    if (modeItem >= 2 && modeItem <= 5) {
      static const char* const kFallback[] = {"SSB", "CW", "RTTY", "SAT"};
      std::vector<std::string> modes = modeGroup(GETDXCCMODEVALUES(), modeItem - 1);
      if (modes.empty()) modes.push_back(kFallback[modeItem - 2]);
      selection.modes = modes;
    }
    std::string error;
    if (!timed(&RunTimes::index, [&] {
          return buildEvaluationIndex(log, programFile("DXCC_LOG.CDX"), "dxccdipl", {"DXCC"}, lotw,
                                      selection, &error);
        }))
      return fail(error);
    // The result tables are replaced only once the evaluation index stands.
    if (!DXCCCDB(bandItem == 3 ? "5B" : bandItem == 4 ? "9B" : "SB")) return false;
    if (!fillCountryEntities(kDxccKeys, resultFile, "DXCC_DPL", &counts.deleted)) return false;
    // Must be set before evaluate(), which reads it for every entity.
    fields_.ADDDXCCLIST = additionalCodes();
  }

  if (!openResult(result, resultFile, "DXCC_DPL")) return false;
  if (!fresh && !acceptSaved(result, "DXCC", 3, "DEL_CTRY")) return false;
  startProgress(kCaption, result.lastRec());
  if (fresh) {
    if (!timed(&RunTimes::pass, [&] { return evaluate(log, result, bandItem, lotw, counts); }))
      return endProgress(), false;
    counts.records = result.lastRec();
  } else {
    std::vector<int> statusFields;
    // Field positions of the band statuses, eight apart: five bands give 11, 19, 27, 35 and 43.
    // The list stays empty for a result that is not multi-band.
    for (int k = 0; k < bandCount; ++k) statusFields.push_back(11 + 8 * k);
    counts = timed(&RunTimes::pass,
                   [&] { return recount(result, statusFields, 3, false, [this] { step(); }); });
  }
  // Status leads the key, so the rows are grouped by status and sorted by entity code within each
  // group.
  const bool indexed = timed(&RunTimes::resultIndex, [&] {
    return buildResultIndex(result, resultIndex, "dxcc",
                            multiBand ? "STATUSMB+DXCC" : "DSTATUS+DXCC");
  });
  endProgress();
  if (!indexed || !writtenWhole(resultFile)) return false;
  leaveCounts(counts);
  fields_.MBCOUNT = bandCount;
  fields_.SELBAND = bandItem;
  return true;
}

bool DxccEvaluation::evaluate(table::WorkArea& log, table::WorkArea& result, int bandItem,
                              bool lotw, RunCounts& counts) {
  const bool multiBand = bandItem == 3 || bandItem == 4;
  const bool allBand = bandItem == 1 || bandItem == 2;
  std::vector<int> bands;
  if (bandItem == 1)
    bands = radio::velBands().GETACTIVEBANDS();
  else if (bandItem == 2 || bandItem == 3)
    bands.assign(std::begin(data::kFiveBands), std::end(data::kFiveBands));
  else if (bandItem == 4)
    bands.assign(std::begin(data::kNineBands), std::end(data::kNineBands));
  // Band items count from 1, the code table from 0. An item outside the table gives 0.
  const int bandCode = bandItem >= 1 && std::size_t(bandItem) <= fields_.BANDCODES.size()
                           ? fields_.BANDCODES[std::size_t(bandItem - 1)]
                           : 0;

  if (!multiBand) {
    // A fresh table holds blank entries; the band of the run goes into every BAND_.
    if (!result.flock()) {
      result.unlock();
      return fail(result.path() + ": " + lang::pick("ist gesperrt", "is locked"));
    }
    // The single-band branch below reads its band back from this field, so it has to be filled
    // before the main pass.
    for (result.goTop(); !result.eof(); result.skip()) result.fieldPut("BAND_", bandCode);
    result.unlock();
  }

  const auto confirmedHere = [&] {
    return isConfirmed(fieldText(log, "EQSL"), fieldText(log, "LOTW_STATE"), lotw);
  };
  // Positions the log on the first QSO of `code` on `band`; false when there is none.
  const auto seekBand = [&](const std::string& code, int band) {
    return log.seek(xbase::Value(keyPrefix(code, band)), false);
  };
  // Ends the walk over one band's QSOs: a skip can run past the last record or into the next band
  // or entity.
  const auto onBand = [&](const std::string& code, int band) {
    return !log.eof() && fieldText(log, "DXCC") == code && fieldWhole(log, "BAND") == band;
  };

  for (result.goTop(); !result.eof(); result.skip()) {
    // Confirmed and worked counts are kept apart for current and deleted entities, indexed by this
    // flag; a missing entity is counted only if it is current.
    const bool deleted = fieldWhole(result, "DEL_CTRY") != 0;
    std::string code = fieldText(result, "DXCC");
    // Log record numbers, with 0 for none. `worked` is kept across both visits, so a QSO found
    // under the first code still stands on the second.
    std::uint32_t confirmedQso = 0, worked = 0, earlierWorked = 0;
    bool found = false, earlierFound = false, noQso = false, additionalVisit = false;
    std::array<bool, 9> bandConfirmed{}, bandWorked{};
    std::optional<std::string> pending;
    xbase::Date endDate;
    for (const AdditionalCode& row : fields_.ADDDXCCLIST)
      if (row.code == code) {
        pending = row.addCode;
        endDate = row.to;
        break;
      }

    // One visit per code, two at most: the entity's own code, then its additional code unless a
    // confirmation made that needless.
    for (;;) {
      step();
      if (allBand) {
        if (!log.seek(xbase::Value(code), false)) {
          // On the second visit an entity already worked or already entered as missing is left
          // alone, so it is neither overwritten nor counted twice.
          if (!noQso && !earlierWorked) {
            MAKEENTRY(result, log, false, 0, EntryStatus::kMissing);
            if (!deleted) ++counts.missing;
            noQso = true;
          }
        } else {
          // The first confirmed QSO in the order of `bands` wins. Without one, the first QSO met
          // on any of the bands is kept as worked.
          for (int band : bands) {
            if (!seekBand(code, band)) continue;
            for (; onBand(code, band); log.skip()) {
              // A row without an end date gives a credit without end.
              if (additionalVisit && !endDate.empty() && log.fieldGet("DATUM").asDate() > endDate)
                continue;
              if (confirmedHere()) {
                confirmedQso = log.recNo();
                pending.reset();
                break;
              }
              if (!worked) worked = log.recNo();
            }
            if (confirmedQso) {
              // The first visit counted this entity as worked; it moves to confirmed, so that
              // count is taken back.
              if (additionalVisit && earlierWorked) --counts.worked[deleted];
              break;
            }
          }
          if (confirmedQso) {
            log.goTo(confirmedQso);
            MAKEENTRY(result, log, true, fieldWhole(log, "BAND"), EntryStatus::kConfirmed);
            ++counts.confirmed[deleted];
            if (noQso && !deleted) --counts.missing;
          } else if (worked) {
            if (!earlierWorked) {
              // The search has moved the log past this QSO, and the entry takes its data from the
              // current log record.
              log.goTo(worked);
              MAKEENTRY(result, log, true, fieldWhole(log, "BAND"), EntryStatus::kWorked);
              ++counts.worked[deleted];
              // An entity with no QSO under its own code was counted missing. Worked under the
              // additional code, it goes from missing 1, worked 0 to missing 0, worked 1.
              if (noQso && !deleted) --counts.missing;
            }
          } else if (!noQso) {
            MAKEENTRY(result, log, false, 0, EntryStatus::kMissing);
            if (!deleted) ++counts.missing;
            noQso = true;
          }
        }
      } else if (multiBand) {
        for (std::size_t p = 0; p < bands.size(); ++p) {
          const int band = bands[p];
          if (seekBand(code, band)) {
            for (; onBand(code, band); log.skip()) {
              if (confirmedHere()) {
                MAKEMENTRY(result, log, true, band, EntryStatus::kConfirmed);
                bandConfirmed[p] = true;
                // A band is either confirmed or worked, never both, or it would be counted twice
                // below. One worked under the first code and confirmed under the second ends as
                // confirmed only.
                bandWorked[p] = false;
                break;
              }
              if (!bandConfirmed[p]) {
                MAKEMENTRY(result, log, true, band, EntryStatus::kWorked);
                bandWorked[p] = true;
              }
            }
          } else if (!bandConfirmed[p] && !bandWorked[p]) {
            // Written only while the band has no status yet, so an empty second visit cannot wipe
            // out what the first one found.
            MAKEMENTRY(result, log, false, band, EntryStatus::kMissing);
          }
        }
      } else {
        const int band = fieldWhole(result, "BAND_");
        // Reset for each visit; `earlierFound` keeps the answer of the first.
        found = false;
        if (seekBand(code, band) && onBand(code, band)) {
          if (confirmedHere()) {
            MAKEENTRY(result, log, true, band, EntryStatus::kConfirmed);
            ++counts.confirmed[deleted];
            if (earlierFound) --counts.worked[deleted];
            pending.reset();
          } else {
            MAKEENTRY(result, log, true, band, EntryStatus::kWorked);
            if (!earlierFound) ++counts.worked[deleted];
          }
          found = true;
          if (noQso && !deleted) --counts.missing;
        }
        if (!found && !earlierFound && !noQso) {
          MAKEENTRY(result, log, false, band, EntryStatus::kMissing);
          noQso = true;
          if (!deleted) ++counts.missing;
        }
      }
      if (!pending) break;
      // The same record once more under its additional code.
      code = xbase::PADR(*pending, 5);
      // Nothing sets it again, so the loop ends after this second visit.
      pending.reset();
      earlierWorked = worked;
      earlierFound = found;
      additionalVisit = true;
    }

    if (multiBand) {
      // Multi-band entities are counted only here, once both visits are over, by the status
      // combined from all their bands.
      const int c = static_cast<int>(std::count(bandConfirmed.begin(), bandConfirmed.end(), true));
      const int w = static_cast<int>(std::count(bandWorked.begin(), bandWorked.end(), true));
      const EntryStatus status = combineBands(static_cast<int>(bands.size()), c, w, false);
      counts.add(status, deleted);
      if (lockRecord(result)) result.fieldPut("STATUSMB", statusMbText(status));
    }
  }
  return true;
}

}  // namespace awards

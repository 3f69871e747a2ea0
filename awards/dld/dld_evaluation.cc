/*
 * Evaluates the DLD award for one band, or recounts a saved result. A new run indexes the matching
 * QSOs, creates an empty result table, lets fill write one row per DOK and then has pass look up
 * each row in the log index and write its status. A saved run keeps its table, checks the layout,
 * builds the same kind of log index and only counts the statuses. Both paths end by indexing the
 * result and turning the counts into totals_.
 */
#include "awards/dld/dld_evaluation.h"

#include <map>
#include <utility>

#include "awards/evaluation_index.h"
#include "data/award_tables.h"
#include "data/ref_lists.h"
#include "platform/lang/texts.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

constexpr int kCaption = 1907;
constexpr std::size_t kDokWidth = 12;
constexpr std::size_t kEntityWidth = 5;

}  // namespace

// The first three characters, padded, must equal a table entry: "1.25m" is cut to "1.2" and gives
// "125". A name outside the table returns as cut, so "2m" comes back with one trailing blank,
// which dldSavedName turns into "_".
std::string dldBandCode(std::string_view bandName) {
  static const std::pair<std::string_view, std::string_view> kCodes[] = {
      {"6cm", "5"},   {"1.2", "125"}, {"6mm", "600"}, {"4mm", "400"},
      {"2.5", "250"}, {"2mm", "200"}, {"1mm", "100"}};
  const std::string text = xbase::PADR(bandName.substr(0, 3), 3);
  for (const auto& [name, code] : kCodes)
    if (text == name) return std::string(code);
  return text;
}

std::string dldSavedName(std::string_view bandName, std::string_view mode,
                         std::string_view entity) {
  // The band code is not padded again, so the length varies: 6cm, CW and DL give "D5CW_D", while
  // 2m, SSB and DL give "D2m_SSBD".
  std::string name = "D" + dldBandCode(bandName) + xbase::PADR(mode.substr(0, 3), 3) +
                     xbase::PADR(entity.substr(0, 1), 1);
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

std::string DldEvaluation::boxTitle() const {
  return lang::text(kCaption);
}

bool DldEvaluation::DLDCDB() {
  return createResultTables(programFile("DLD_DPL.DBF"), data::dldResultLayout(), "", {});
}

bool DldEvaluation::EVALUATEDLD(const DldRequest& request) {
  beginRun();
  // Reset before anything can fail, so an early return leaves doks empty and the other counts at
  // "0" instead of the previous run's numbers.
  totals_ = {};
  const std::string resultFile = programFile(
      (request.saved ? xbase::TRIM(request.savedName) : std::string("DLD_DPL")) + ".DBF");
  table::WorkArea log;
  table::WorkArea result;
  RunCounts counts;
  if (!request.saved) {
    // DLDCDB comes last in this branch: a failed check or log index returns before the table is
    // created anew.
    const std::string replaced[] = {resultFile};
    if (!replaceable(replaced)) return false;
    if (!timed(&RunTimes::index, [&] { return buildLogOrder(request, log); })) return false;
    if (!DLDCDB()) return false;
  }
  if (!openResult(result, resultFile, "DLD_DPL")) return false;
  // A table of another layout is refused before its index is touched.
  if (request.saved && !acceptSaved(result, "DOK", 11, "DSTATUS")) return false;
  // The alternate choice of a saved result offers that result's QSOs, not the last run's.
  if (request.saved && !timed(&RunTimes::index, [&] { return buildLogOrder(request, log); }))
    return false;
  if (!request.saved && !fill(request, result)) return false;
  startProgress(kCaption, result.lastRec());
  // Neither branch reports a failure, hence the constant true and the unused result of timed.
  timed(&RunTimes::pass, [&] {
    if (request.saved)
      counts = recount(result, {}, 0, false, [this] { step(); });
    else
      pass(request, log, result, counts);
    return true;
  });
  // The key begins with DSTATUS, which pass has only now written. Indexed in this order, the rows
  // group as confirmed, worked, missing and by DOK within each group.
  const bool indexed = timed(&RunTimes::resultIndex, [&] {
    return buildResultIndex(result, programFile("DldDipl.CDX"), "DOK", "DSTATUS+DOK");
  });
  endProgress();
  totals_.doks = countText(result.lastRec());
  totals_.confirmed = countText(counts.confirmed[0]);
  totals_.worked = countText(counts.worked[0]);
  totals_.missing = countText(counts.missing);
  fields_.SELBAND = request.band;
  return indexed && writtenWhole(resultFile);
}

bool DldEvaluation::buildLogOrder(const DldRequest& request, table::WorkArea& log) {
  LogSelection selection;
  // "DL" stands for every German call area entity whose code begins with it.
  const bool german = request.entity.starts_with("DL");
  // A German choice is narrowed to the two characters "DL", any other is padded to the full 5.
  // Only the log selection is widened this way; fill still compares the whole entity code of each
  // DOK.
  selection.entityWidth = german ? 2 : static_cast<int>(kEntityWidth);
  selection.entity = german ? std::string("DL") : xbase::PADR(request.entity, kEntityWidth);
  selection.dokRequired = true;
  selection.prefixless = true;
  if (!fields_.allHomeQth) selection.homeQth = fields_.HOMEQTHREF;
  selection.band = request.band;
  // An empty date sets no limit, which leaves that end of the range open.
  if (!request.from.empty()) selection.floor = request.from;
  if (!request.to.empty()) selection.ceiling = request.to;
  if (request.modeItem != 1) selection.exactMode = xbase::PADR(request.mode, 8);
  std::string error;
  if (!buildEvaluationIndex(log, programFile("DLD_LOG.CDX"), "DLDaward", {"DOK"}, false, selection,
                            &error))
    return fail(error);
  return true;
}

bool DldEvaluation::fill(const DldRequest& request, table::WorkArea& result) {
  if (!data::ensureDokTable()) return fail(programFile("dok.dbf"));
  table::WorkArea doks;
  xbase::Error e;
  if (!doks.tryUse(programFile("dok.dbf"), "DiplDOK", {.shared = true, .readOnly = true}, &e))
    return fail(programFile("dok.dbf") + ": " + e.description);
  // With no order active the walk goes by record number, so the record kept for a repeated DOK is
  // the one that stands first in the file.
  doks.clearIndex();
  // A DOK struck off in the editor stays in the file until a pack can have the table.
  doks.setDeletedShown(false);
  const std::string entity = xbase::PADR(request.entity, kEntityWidth);
  // By DOK and entity, each pair once (the first record of a pair wins).
  std::map<std::string, std::pair<std::string, std::string>> rows;
  for (doks.goTop(); !doks.eof(); doks.skip()) {
    // Fixed widths keep the map key unambiguous: 12 characters of DOK, then 5 of entity. The
    // padding also lets the entity be compared with a plain !=.
    const std::string dok = xbase::PADR(fieldText(doks, "DOK"), kDokWidth);
    if (xbase::TRIM(dok).empty()) continue;
    if (request.noSpecialDoks && fieldText(doks, "FLAGS").starts_with("S")) continue;
    const std::string dxcc = xbase::PADR(fieldText(doks, "DXCC"), kEntityWidth);
    if (dxcc != entity) continue;
    rows.try_emplace(dok + dxcc, dok, fieldText(doks, "DOK_NAME"));
  }
  doks.close();
  // The map is sorted by its key, so the rows are appended in DOK order whatever the order in
  // dok.dbf.
  for (const auto& [key, row] : rows) {
    result.append();
    result.fieldPut("DOK", row.first);
    result.fieldPut("DOKNAME_", row.second);
    result.fieldPut("DXCC", entity);
    result.fieldPut("BAND_", request.bandName);
  }
  result.unlock();
  return true;
}

void DldEvaluation::pass(const DldRequest& request, table::WorkArea& log, table::WorkArea& result,
                         RunCounts& counts) {
  for (result.goTop(); !result.eof(); result.skip()) {
    step();
    const std::string dok = xbase::PADR(fieldText(result, "DOK"), kDokWidth);
    // One seek settles the row: the entry found first under this DOK and band supplies both the
    // status and the copied QSO fields, and no further QSO is read. This relies on the order built
    // by buildLogOrder.
    if (log.seek(xbase::Value(keyPrefix(dok, request.band)), false)) {
      const EntryStatus status = isConfirmed(fieldText(log, "EQSL"), "", false)
                                     ? EntryStatus::kConfirmed
                                     : EntryStatus::kWorked;
      writeRow(result, &log, status);
      counts.add(status, false);
    } else {
      writeRow(result, nullptr, EntryStatus::kMissing);
      counts.add(EntryStatus::kMissing, false);
    }
  }
  log.close();
}

void DldEvaluation::writeRow(table::WorkArea& result, const table::WorkArea* log,
                             EntryStatus status) {
  // A row that cannot be locked stays as fill left it, and the run goes on with the next one.
  if (!lockRecord(result)) return;
  // A null log means no QSO was found: only the status is written and the QSO columns are left
  // untouched.
  if (log) {
    static const std::pair<const char*, const char*> kCopied[] = {
        {"CALLSIGN", "CALLSIGN_"}, {"SUFFIX", "SUFFIX_"}, {"DATUM", "DATE_"},
        {"AZEIT", "TIME_"},        {"MODE", "MODE_"},     {"GQSL", "GQSL_"}};
    for (const auto& [from, to] : kCopied) result.fieldPut(to, log->fieldGet(from));
  }
  result.fieldPut("DSTATUS", statusText(status));
  result.unlock(result.recNo());
}

}  // namespace awards

// The alternate QSO choice of the award windows (_ALTERNATECALL): list rows and matrix cells.
#include <cstdlib>
#include <optional>

#include "awards/award_status.h"
#include "awards/evaluation_index.h"
#include "awards/template_evaluation.h"
#include "awards/windows/alternate_call.h"
#include "awards/windows/award_dialogs.h"
#include "awards/windows/award_window.h"
#include "awards/windows/result_counts.h"
#include "awards/windows/result_texts.h"
#include "data/log_location.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/grid/column.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace awards {

namespace {

// "Not a band column."
constexpr int kNoBandColumnText = 2108;
// The code that makes the window read the current row again.
constexpr int kRowChanged = 3;

// A value of another type, NIL or a number included, reads as an empty string, so keys and status
// texts below are compared without a type check first.
std::string asText(const xbase::Value& v) {
  return v.isString() ? v.asString() : std::string();
}

// The counter of a status class; deleted DXCC entities have their own (and no missing one).
const char* counterOf(EntryStatus status, bool deleted) {
  switch (status) {
    case EntryStatus::kConfirmed:
      return deleted ? "DIPLCFMDDELCOUNT" : "DIPLCFMDACTCOUNT";
    case EntryStatus::kWorked:
      return deleted ? "DIPLWRKDDELCOUNT" : "DIPLWRKDACTCOUNT";
    case EntryStatus::kMissing:
      break;
  }
  // The empty name tells the `move` step in takeCandidate that there is no counter to change.
  return deleted ? "" : "DIPLWRKDMISSEDCOUNT";
}

// STATUSMB as a class: "C", "W", anything else missing.
EntryStatus rowClass(const std::string& statusMb) {
  // The first letter decides, whatever text follows it; an empty STATUSMB ends up as missing.
  if (statusMb.starts_with("C")) return EntryStatus::kConfirmed;
  if (statusMb.starts_with("W")) return EntryStatus::kWorked;
  return EntryStatus::kMissing;
}

// Whether one confirmed band confirms a matrix row (IOTA), as its evaluation wrote STATUSMB; else
// every band must be.
bool anyBandConfirms(const AwardMember& m) {
  // The member's entity field is matched against the keys of the four template awards, and the
  // match supplies its own rule.
  for (const TemplateAward* a : {&wazAward(), &wasAward(), &wacAward(), &iotaAward()})
    if (a->key == m.entityField) return a->anyBandCounts;
  // A member outside those four, such as one with the entity field DXCC, needs all its bands
  // confirmed.
  return false;
}

}  // namespace

// Runs in three steps: settle key and bands from the current row, collect candidates from the log,
// let the dialog pick one. The dialog answers through setChosenLine into `state_`, and
// takeCandidate then writes the row. The grid gets the focus back on each path that gets past the
// first check.
void AWARDDIPLOM::_ALTERNATECALL() {
  const ListChoice* choice = listChoice(member_.className);
  table::DbServer* s = server();
  // Without a choice rule for this class, or without a current record, there is nothing to
  // replace, so the call ends silently.
  if (!choice || !s || !s->used() || s->eof()) return;
  const std::string title = lang::textOr(member_.titleText, "");
  // The cell's band comes from its column's field name, so a choice never lands in another
  // band's block.
  int band = 0;
  if (member_.multiBand()) {
    framework::BRWBBROWSER* g = grid();
    const grid::Column* column = g ? g->getOpenColumn(g->currentColumn()) : nullptr;
    // The block is a 0-based index into `member_.bands`: block 2 means the third band. A missing
    // grid or column gives -1, the same as a column outside the band blocks.
    const int block = column ? bandBlockOfField(column->fieldSym().name(), member_.bands) : -1;
    if (block < 0) {
      gui::messageBox(this, lang::textOr(kNoBandColumnText, ""), title,
                      gui::MB_OK | gui::MB_ICONSTOP);
      s->notify(kRowChanged);
      focusGrid();
      return;
    }
    band = member_.bands[std::size_t(block)];
  }
  // Field names are built from this: a matrix band 20 reads "CALL20", while a list row reads
  // "CALL_".
  const std::string suffix = member_.multiBand() ? std::to_string(band) : "_";
  std::string key = asText(s->fieldGet(xbase::Value(std::string(choice->keyField))));
  if (choice->upperKey) key = xbase::UPPER(key);
  std::string name = asText(s->fieldGet(xbase::Value(std::string(choice->nameField))));
  name = choice->trimName ? xbase::TRIM(name) : xbase::LEFT(name, 40);
  const bool dok = choice->rule == ListChoice::Rule::kDok;
  // This is the call now in the row; it serves the dialog caption and plays no part in the search.
  const std::string call = asText(s->fieldGet(xbase::Value(dok ? "CALLSIGN_" : "CALL" + suffix)));

  std::span<const int> bands;
  if (!member_.multiBand()) {
    // An empty set here means that one band is searched. That band is the row's own BAND_, or 0 if
    // the field holds no number.
    bands = choiceBands(*choice, state_.selectedBand);
    const xbase::Value rowBand = s->fieldGet(xbase::Value("BAND_"));
    band = rowBand.isNumber() ? int(rowBand.asNumber()) : 0;
  }
  // BAND_ of a DOK row holds the band's name, which may not fit 5 characters; the run's band
  // number is the one its log order was built with.
  if (dok) band = int(state_.selectedBand);
  // Must be taken before `bands` is replaced by the single band below, since afterwards the span
  // is no longer empty and the two cases could not be told apart. `oneBand` stands in the
  // function's scope because the span merely points to it.
  const bool allBands = !bands.empty();
  const int oneBand[1] = {band};
  if (!allBands) bands = oneBand;

  table::WorkArea log;
  // openChoiceLog has already told the user the reason, so no second message is needed here.
  if (!openChoiceLog(log, std::string(choice->bag))) {
    if (member_.multiBand()) s->notify(kRowChanged);
    focusGrid();
    return;
  }
  std::vector<Candidate> candidates;
  std::string searched = key;
  // The row's own key comes first and without an end date; hits for an additional code are
  // appended behind it. The order matters, because the dialog's line number is used as a position
  // in this vector.
  collectCandidates(log, *choice, key, bands, allBands, state_.lotw, std::nullopt, candidates);
  const bool additional = choice->rule == ListChoice::Rule::kAdditional ||
                          choice->rule == ListChoice::Rule::kAdditionalWae;
  const xbase::Array& extra = choice->rule == ListChoice::Rule::kAdditionalWae
                                  ? state_.additionalWae
                                  : state_.additionalDxcc;
  // The list counts from 1. Entries that are no array or have fewer than four elements are
  // skipped, and the first one whose code equals the key ends the search, so at most one
  // additional code is added.
  for (std::size_t n = 1; additional && n <= extra.size(); ++n) {
    const xbase::Value& entry = extra.at(n);
    if (!entry.isArray() || entry.asArray().size() < 4) continue;
    const xbase::Array& a = entry.asArray();
    if (asText(a.at(1)) != key) continue;
    // The additional code is searched in the key's width, whatever width its table gives it.
    searched = xbase::PADR(xbase::TRIM(asText(a.at(2))), int(key.size()));
    // A row without an end date credits without end, as the evaluation counts it.
    std::optional<xbase::Date> until;
    // The end date limits the DXCC rule alone; with the WAE rule `until` stays empty and the
    // fourth element is not looked at.
    if (choice->rule == ListChoice::Rule::kAdditional && a.at(4).isDate() &&
        !a.at(4).asDate().empty())
      until = a.at(4).asDate();
    collectCandidates(log, *choice, searched, bands, allBands, state_.lotw, until, candidates);
    break;
  }
  // Cleared before the dialog opens, so that a line picked in an earlier call cannot be taken when
  // the user closes this one without a choice.
  state_.chosenLine = 0;
  if (candidates.empty()) {
    // A rule with text number 0 has no entry in the language texts and uses the built-in WAC
    // wording.
    const std::string text = choice->emptyText ? lang::textOr(choice->emptyText, "")
                                               : (settings::definitions().DEF_LANGUAGE == 1
                                                      ? "Kein Rufzeichen gefunden für das WAC"
                                                      : "No Callsign found for the WAC");
    gui::messageBox(this, text, title,
                    gui::MB_OK | (dok ? gui::MB_ICONINFORMATION : gui::MB_ICONSTOP));
  } else {
    {
      auto dialog = gui::create<ALTERNATECALL>(this);
      xbase::Array lines;
      for (const Candidate& c : candidates) lines.add(xbase::Value(c.line));
      dialog->PUTVIEWARRAY(lines);
      // `searched` is the additional code if one matched above, else the row's key.
      dialog->SETALTCALLTEXT(searched + std::string(choice->separator) + name +
                             ", Band: " + state_.bandText + ", Mode: " + state_.modeText);
      dialog->setCaption(dialog->caption() + " " + call);
      dialog->show(gui::SW_SHOWNORMAL);
    }
    if (state_.chosenLine > 0 && state_.chosenLine <= candidates.size()) {
      log.goTo(candidates[state_.chosenLine - 1].recno);
      takeCandidate(log, *choice, suffix);
    }
  }
  log.close();
  // Sent even when nothing was chosen, so the matrix window reads its row again in either case.
  if (member_.multiBand()) s->notify(kRowChanged);
  focusGrid();
}

// On true the log is open, shared, and ordered by the evaluation's index. On false the user has
// seen a message and the caller has nothing to close.
bool AWARDDIPLOM::openChoiceLog(table::WorkArea& log, const std::string& bagName) {
  const std::string title = lang::textOr(member_.titleText, "");
  const std::string bag = os::programFolder() + bagName;
  // Without the evaluation's index the candidates cannot be found: say so, write nothing.
  if (!os::fileExists(bag + ".CDX") && !os::fileExists(bag + ".cdx")) {
    gui::messageBox(
        this,
        lang::pick("Zu diesem Diplom gibt es noch keinen Auswertungsindex: bitte "
                   "zuerst neu auswerten.",
                   "No evaluation index of this award yet: run a new evaluation first."),
        title, gui::MB_OK | gui::MB_ICONSTOP);
    return false;
  }
  xbase::Error e;
  if (!log.tryUse(data::logTablePath(), "Dipl_log", {.shared = true}, &e)) {
    gui::messageBox(this, data::logTablePath() + ": " + e.description, title,
                    gui::MB_OK | gui::MB_ICONSTOP);
    return false;
  }
  // Orders already set are dropped first, leaving the evaluation's bag as the one the search runs
  // on.
  log.clearIndex();
  if (!log.setIndex(bag, &e)) {
    gui::messageBox(this, bag + ": " + e.description, title, gui::MB_OK | gui::MB_ICONSTOP);
    // The table is open by now, unlike in the two failures above, and has to be closed here.
    log.close();
    return false;
  }
  return true;
}

// Expects the log on the chosen QSO and the result table on the row to change. The order is fixed:
// old status, lock, QSO fields, STATUSMB, commit, unlock, counters.
void AWARDDIPLOM::takeCandidate(const table::WorkArea& log, const ListChoice& choice,
                                const std::string& suffix) {
  table::DbServer* s = server();
  const std::string title = lang::textOr(member_.titleText, "");
  const auto raw = [&](const char* f) { return xbase::Value(log.fieldGetRaw(log.fieldPos(f))); };
  const bool confirmed = isConfirmed(log.fieldGetRaw(log.fieldPos("EQSL")),
                                     log.fieldGetRaw(log.fieldPos("LOTW_STATE")), state_.lotw);
  // A QSO exists, so the result is confirmed or worked; missing cannot occur here.
  const EntryStatus chosen = confirmed ? EntryStatus::kConfirmed : EntryStatus::kWorked;
  const bool matrix = member_.multiBand();
  const bool hasRowStatus = matrix && s->fieldPos("STATUSMB") > 0;
  // Reads the table at the moment of the call, so the same lambda gives the old class before the
  // write and the new one after the commit.
  const auto rowStatus = [&] {
    if (!matrix) return classifyStatus(asText(s->fieldGet(xbase::Value("DSTATUS"))));
    return rowClass(asText(s->fieldGet(xbase::Value("STATUSMB"))));
  };
  // Has to be read before the fields are overwritten, or the old and new class would be equal and
  // the counters would stay put.
  const EntryStatus before = rowStatus();
  const std::uint32_t row = s->recNo();
  if (!s->rlock(row)) {
    gui::messageBox(this,
                    lang::pick("Die Zeile ist von einem anderen Benutzer gesperrt; nichts wurde "
                               "geändert.",
                               "The row is locked by another user; nothing was changed."),
                    title, gui::MB_OK | gui::MB_ICONSTOP);
    return;
  }
  const bool dok = choice.rule == ListChoice::Rule::kDok;
  if (dok) {
    writeDokRow(log, statusText(chosen));
  } else {
    // A list row's block stands by position from its first column; a cell's block by name.
    const char* names[] = {"PREFIX", "CALL", "SUFFIX", "DATE", "TIME", "MODE", "DSTATUS"};
    // Runs parallel to `names` and `values`. Offset 5 is left out: with a first column of 3,
    // PREFIX goes to 3, TIME to 7, MODE to 9 and DSTATUS to 10.
    const int offsets[] = {0, 1, 2, 3, 4, 6, 7};
    const xbase::Value values[] = {raw("PREFIX"),
                                   raw("CALLSIGN"),
                                   raw("SUFFIX"),
                                   log.fieldGet("DATUM"),
                                   raw("AZEIT"),
                                   raw("MODE"),
                                   xbase::Value(statusText(chosen))};
    for (int k = 0; k < 7; ++k) {
      const xbase::Value field = matrix ? xbase::Value(names[k] + suffix)
                                        : xbase::Value(double(choice.firstColumn + offsets[k]));
      s->fieldPut(field, values[k]);
    }
    // A matrix cell needs no such write, as its band is given by the column names.
    if (!matrix) s->fieldPut(xbase::Value("BAND_"), log.fieldGet("BAND"));
  }
  // STATUSMB is worked out after the cell's DSTATUS was written and under the same lock, so it
  // includes the new QSO. With five bands, three confirmed and one worked, combineBands gets 5, 3
  // and 1; the remaining band is the missing one.
  if (hasRowStatus) {
    // A blank or unknown band status counts as missing.
    int confirmedBands = 0, workedBands = 0;
    for (int b : member_.bands) {
      const EntryStatus st =
          classifyStatus(asText(s->fieldGet(xbase::Value("DSTATUS" + std::to_string(b)))));
      confirmedBands += st == EntryStatus::kConfirmed;
      workedBands += st == EntryStatus::kWorked;
    }
    s->fieldPut(xbase::Value("STATUSMB"),
                xbase::Value(statusMbText(combineBands(int(member_.bands.size()), confirmedBands,
                                                       workedBands, anyBandConfirms(member_)))));
  }
  // Committing comes before unlocking, so another user cannot lock the row while the change is
  // still pending.
  const bool committed = s->commit();
  s->unlock(row);
  // The counters are left as they were when the commit fails.
  if (!committed) {
    gui::messageBox(this, "The row could not be written; nothing was changed.", title,
                    gui::MB_OK | gui::MB_ICONSTOP);
    return;
  }
  if (dok) {
    // The counters follow the table as it now stands, so the level dialog and the report agree.
    const StatusCounts n = statusCounts(*s);
    setCounter("DIPLCFMDACTCOUNT", std::to_string(n.confirmed));
    setCounter("DIPLWRKDACTCOUNT", std::to_string(n.worked));
    setCounter("DIPLWRKDMISSEDCOUNT", std::to_string(n.missing));
    setCounter("DIPLALLCOUNT", std::to_string(n.rows));
    return;
  }
  const EntryStatus after = rowStatus();
  // Replacing one QSO by another of the same class changes no count. A matrix without STATUSMB has
  // no row class to compare.
  if (!choice.movesCounters || before == after || (matrix && !hasRowStatus)) return;
  const xbase::Value del = s->fieldGet(xbase::Value("DEL_CTRY"));
  const bool deleted = del.isNumber() && del.asNumber() == 1;
  // A blank caption counts as 0. When an active entity goes from worked to confirmed,
  // DIPLWRKDACTCOUNT drops from 12 to 11 and DIPLCFMDACTCOUNT rises from 40 to 41. A deleted
  // entity that was missing raises its new counter without lowering another.
  const auto move = [&](const char* counterName, long by) {
    if (!*counterName || !control(counterName)) return;
    const long now = std::atol(xbase::TRIM(counter(counterName)).c_str());
    setCounter(counterName, std::to_string(now + by));
  };
  move(counterOf(before, deleted), -1);
  move(counterOf(after, deleted), +1);
}

// Neither locks nor commits: takeCandidate calls it with the row locked and commits afterwards.
void AWARDDIPLOM::writeDokRow(const table::WorkArea& log, const std::string& status) {
  table::DbServer* s = server();
  const auto put = [&](const char* to, const char* from) {
    s->fieldPut(xbase::Value(to), log.fieldGet(from));
  };
  put("MODE_", "MODE");
  put("CALLSIGN_", "CALLSIGN");
  put("SUFFIX_", "SUFFIX");
  put("DATE_", "DATUM");
  put("TIME_", "AZEIT");
  put("GQSL_", "GQSL");
  s->fieldPut(xbase::Value("DSTATUS"), xbase::Value(status));
  const xbase::Value band = log.fieldGet("BAND");
  // Stays "0" when BAND is no number or no active band has that number.
  std::string bandName = "0";
  for (const settings::BandPair& b : radio::velBands().GETACTIVENAMESBANDS())
    if (band.isNumber() && b.number == int(band.asNumber())) {
      bandName = b.name;
      break;
    }
  s->fieldPut(xbase::Value("BAND_"), xbase::Value(bandName));
}

}  // namespace awards

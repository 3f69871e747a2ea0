// The list windows' alternate QSO choice (_ALTERNATECALL).
#include <cstdlib>
#include <optional>

#include "awards/award_status.h"
#include "awards/evaluation_index.h"
#include "awards/windows/alternate_call.h"
#include "awards/windows/award_window.h"
#include "data/log_location.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace awards {

namespace {

std::string asText(const xbase::Value& v) {
  return v.isString() ? v.asString() : std::string();
}

// The counter of a status class; deleted DXCC entities have their own.
const char* counterOf(EntryStatus status, bool deleted) {
  switch (status) {
    case EntryStatus::kConfirmed:
      return deleted ? "DIPLCFMDDELCOUNT" : "DIPLCFMDACTCOUNT";
    case EntryStatus::kWorked:
      return deleted ? "DIPLWRKDDELCOUNT" : "DIPLWRKDACTCOUNT";
    case EntryStatus::kMissing:
      break;
  }
  return deleted ? "" : "DIPLWRKDMISSEDCOUNT";
}

}  // namespace

void AWARDDIPLOM::_ALTERNATECALL() {
  const ListChoice* choice = listChoice(member_.className);
  table::DbServer* s = server();
  if (!choice || !s || !s->used() || s->eof()) return;
  const std::string title = lang::textOr(member_.titleText, "");
  std::string key = asText(s->fieldGet(xbase::Value(std::string(choice->keyField))));
  if (choice->upperKey) key = xbase::UPPER(key);
  std::string name = asText(s->fieldGet(xbase::Value(std::string(choice->nameField))));
  name = choice->trimName ? xbase::TRIM(name) : xbase::LEFT(name, 40);
  const std::string call = asText(s->fieldGet(xbase::Value("CALL_")));
  const xbase::Value rowBand = s->fieldGet(xbase::Value("BAND_"));

  std::span<const int> bands = choiceBands(*choice, state_.selectedBand);
  const bool allBands = !bands.empty();
  int oneBand[1] = {rowBand.isNumber() ? int(rowBand.asNumber()) : 0};
  if (!allBands) bands = oneBand;

  const std::string bag = os::programFolder() + std::string(choice->bag);
  table::WorkArea log;
  xbase::Error e;
  // Without the evaluation's index the candidates cannot be found: say so, write nothing.
  if (!os::fileExists(bag + ".CDX") && !os::fileExists(bag + ".cdx")) {
    gui::messageBox(this, "No evaluation index of this award yet: run a new evaluation first.",
                    title, gui::MB_OK | gui::MB_ICONSTOP);
    focusGrid();
    return;
  }
  if (!log.tryUse(data::logTablePath(), "Dipl_log", {.shared = true}, &e) ||
      (log.clearIndex(), !log.setIndex(bag, &e))) {
    gui::messageBox(this, data::logTablePath() + ": " + e.description, title,
                    gui::MB_OK | gui::MB_ICONSTOP);
    focusGrid();
    return;
  }
  std::vector<Candidate> candidates;
  std::string searched = key;
  collectCandidates(log, *choice, key, bands, allBands, state_.lotw, std::nullopt, candidates);
  if (choice->rule == ListChoice::Rule::kAdditional) {
    for (std::size_t n = 1; n <= state_.additionalDxcc.size(); ++n) {
      const xbase::Value& entry = state_.additionalDxcc.at(n);
      if (!entry.isArray() || entry.asArray().size() < 4) continue;
      const xbase::Array& a = entry.asArray();
      if (asText(a.at(1)) != key) continue;
      searched = asText(a.at(2));
      const std::optional<xbase::Date> until =
          a.at(4).isDate() ? std::optional(a.at(4).asDate()) : std::nullopt;
      collectCandidates(log, *choice, searched, bands, allBands, state_.lotw, until, candidates);
      break;
    }
  }
  if (candidates.empty()) {
    const std::string text = choice->emptyText ? lang::textOr(choice->emptyText, "")
                                               : (settings::definitions().DEF_LANGUAGE == 1
                                                      ? "Kein Rufzeichen gefunden für das WAC"
                                                      : "No Callsign found for the WAC");
    gui::messageBox(this, text, title, gui::MB_OK | gui::MB_ICONSTOP);
    log.close();
    focusGrid();
    return;
  }
  state_.chosenLine = 0;
  xbase::Value made = xbase::createInstance(xbase::Symbol("ALTERNATECALL"), {value()});
  if (auto* dialog = made.objectAs<gui::Window>()) {
    xbase::Array lines;
    for (const Candidate& c : candidates) lines.add(xbase::Value(c.line));
    xbase::send(*dialog, xbase::Symbol("PUTVIEWARRAY"), {xbase::Value(lines)});
    xbase::set(*dialog, xbase::Symbol("SETALTCALLTEXT"),
               xbase::Value(searched + std::string(choice->separator) + name +
                            ", Band: " + state_.bandText + ", Mode: " + state_.modeText));
    dialog->setCaption(dialog->caption() + " " + call);
    dialog->show(gui::SW_SHOWNORMAL);
  }
  if (state_.chosenLine > 0 && state_.chosenLine <= candidates.size())
    takeCandidate(log, candidates[state_.chosenLine - 1].recno, choice->firstColumn);
  log.close();
  focusGrid();
}

void AWARDDIPLOM::takeCandidate(table::WorkArea& log, std::uint32_t recno, int firstColumn) {
  table::DbServer* s = server();
  const std::string title = lang::textOr(member_.titleText, "");
  log.goTo(recno);
  const auto raw = [&](const char* f) { return xbase::Value(log.fieldGetRaw(log.fieldPos(f))); };
  const bool confirmed = isConfirmed(log.fieldGetRaw(log.fieldPos("EQSL")),
                                     log.fieldGetRaw(log.fieldPos("LOTW_STATE")), state_.lotw);
  const EntryStatus oldClass = classifyStatus(asText(s->fieldGet(xbase::Value("DSTATUS"))));
  const EntryStatus newClass = confirmed ? EntryStatus::kConfirmed : EntryStatus::kWorked;
  const std::uint32_t row = s->recNo();
  if (!s->rlock(row)) {
    gui::messageBox(this, "The row is locked by another user; nothing was changed.", title,
                    gui::MB_OK | gui::MB_ICONSTOP);
    return;
  }
  const xbase::Value values[] = {raw("PREFIX"), raw("CALLSIGN"),
                                 raw("SUFFIX"), log.fieldGet("DATUM"),
                                 raw("AZEIT"),  {},
                                 raw("MODE"),   xbase::Value(statusText(newClass))};
  for (int k = 0; k < 8; ++k)
    if (k != 5) s->fieldPut(xbase::Value(double(firstColumn + k)), values[k]);
  s->fieldPut(xbase::Value("BAND_"), log.fieldGet("BAND"));
  const bool committed = s->commit();
  s->unlock(row);
  if (!committed) {
    gui::messageBox(this, "The row could not be written; nothing was changed.", title,
                    gui::MB_OK | gui::MB_ICONSTOP);
    return;
  }
  if (oldClass == newClass) return;
  const xbase::Value del = s->fieldGet(xbase::Value("DEL_CTRY"));
  const bool deleted = del.isNumber() && del.asNumber() == 1;
  const auto move = [&](const char* counterName, long by) {
    if (!*counterName) return;
    const long now = std::atol(xbase::TRIM(counter(counterName)).c_str());
    setCounter(counterName, std::to_string(now + by));
  };
  move(counterOf(oldClass, deleted), -1);
  move(counterOf(newClass, deleted), +1);
}

}  // namespace awards

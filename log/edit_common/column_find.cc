/*
 * Finds and replaces values in the grid's current column, in one record or over the whole log.
 * Each public step first works out the column from the grid, then moves the server with its
 * notifications suspended, and at the end brings the grid back in step through showAfterWalk. Both
 * kinds of replacement check the new text before touching a record and share replaceCurrent, which
 * matches, locks, writes and unlocks; they differ in when they commit. The grid, server, window
 * and callbacks they work with are all held in `t_`.
 */
#include "log/edit_common/column_find.h"

#include <algorithm>
#include <optional>

#include "browse/log_cell_edit.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/grid/column.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

// An empty `field` in the result means that there is nothing to search: no grid or server, no
// current column (positions count from 1), or a column whose field the server does not have.
// Callers test for that before going on.
ColumnFind::Column ColumnFind::column() const {
  Column c;
  if (!t_.grid || !t_.server || t_.grid->currentColumn() <= 0) return c;
  grid::Column* g = t_.grid->getOpenColumn(t_.grid->currentColumn());
  if (!g || g->fieldSym().name().empty()) return c;
  if (t_.server->fieldPos(g->fieldSym().name()) <= 0) return c;
  c.field = std::string(g->fieldSym().name());
  const Value type = t_.server->fieldInfo(2, Value(c.field));  // DBS_TYPE
  // Only the first letter of the type counts; a missing type is treated as character.
  c.type = type.isString() && !type.asString().empty() ? type.asString()[0] : 'C';
  const Value width = t_.server->fieldInfo(3, Value(c.field));     // DBS_LEN
  const Value decimals = t_.server->fieldInfo(4, Value(c.field));  // DBS_DEC
  if (width.isNumber()) c.width = static_cast<int>(width.asNumber());
  if (decimals.isNumber()) c.decimals = static_cast<int>(decimals.asNumber());
  return c;
}

namespace {

// Whether a character column of `width` holds `text` without cutting more than blanks.
bool holdsText(int width, const std::string& text) {
  // A width of 0 or less sets no limit. With a width of 10, "DL1ABC" followed by twenty blanks
  // still fits, because only its 6 characters count.
  return width <= 0 || xbase::LEN(xbase::RTRIM(text)) <= width;
}

}  // namespace

// Checks what can be known before any record is read, and tells the operator if it fails. For a
// character column that is possible only with a prefix request; otherwise the length depends on
// each record's value, and replaceCurrent checks it there.
bool ColumnFind::fits(const Column& c, const FindRequest& request, const std::string& with) const {
  std::string why;
  // STR fills the field with asterisks when a number is too wide: "1234" in a width of 3 without
  // decimals gives "***".
  if (c.type == 'N' && c.width > 0 &&
      xbase::STR(xbase::VAL(with), c.width, c.decimals).find('*') != std::string::npos)
    why = lang::pick("Die Zahl passt nicht in das Feld; der Wert bleibt.",
                     "The number does not fit the field; the value is kept.");
  else if (c.type == 'C' && request.prefix && !holdsText(c.width, with))
    why = tooLongText(c);
  if (why.empty()) return true;
  gui::messageBox(t_.window, why, t_.title, gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return false;
}

std::string ColumnFind::tooLongText(const Column& c) const {
  return lang::pick(
      "Das Feld " + c.field + " fasst " + std::to_string(c.width) + " Zeichen; der Wert bleibt.",
      "The field " + c.field + " holds " + std::to_string(c.width) +
          " characters; the value is kept.");
}

// Without a window the check is not made and the text passes.
bool ColumnFind::storable(const std::string& with) const {
  return !t_.window || !browse::refuseUnstorableText(*t_.window, with);
}

bool ColumnFind::refused(const Column& c) const {
  return std::find(t_.refused.begin(), t_.refused.end(), c.field) != t_.refused.end();
}

// Record 0 stands for the top of the log. The grid is refreshed because the moves ran with
// notifications suspended, and it takes the focus last so that the keys go to it and not to the
// window.
void ColumnFind::showAfterWalk(std::uint32_t record) {
  if (!t_.grid) return;
  if (record == 0)
    t_.grid->goTop();
  else
    t_.grid->goToRecord(record);
  t_.grid->refresh();
  if (t_.window) t_.window->setFocus();
  t_.grid->setFocus();
}

// "F" starts at the top and "N" one step on, so that the match under the cursor is not found
// again; with another start the current record is tested first. From record 5 in record order, "N"
// with step 1 tests 6 first. The sign of `step` picks the end to stop at, and it must not be 0, or
// the loop would stay on one record.
bool ColumnFind::walk(const FindRequest& request, int step, const std::string& start) {
  const Column c = column();
  table::DbServer* s = t_.server;
  if (c.field.empty() || !s) return false;
  const std::uint32_t before = s->recNo();
  s->suspendNotification();
  if (start == "F")
    s->goTop();
  else if (start == "N")
    s->skip(step);
  auto past = [s, step] { return step > 0 ? s->eof() : s->bof(); };
  while (!past() && !findMatches(s->fieldGet(Value(c.field)), c.type, request)) s->skip(step);
  // Taken before the goTo below, which moves off the end and would change the answer.
  const bool found = !past();
  if (!found) s->goTo(before);
  s->resetNotification();
  showAfterWalk(s->recNo());
  return found;
}

// Works on the server's current record and leaves it untouched unless the outcome is kWritten. The
// match is tested again here, so a record collected earlier that no longer matches is not written.
ColumnFind::Outcome ColumnFind::replaceCurrent(const Column& c, const FindRequest& request,
                                               const std::string& with, bool commitNow) {
  table::DbServer* s = t_.server;
  const Value value = s->fieldGet(Value(c.field));
  if (!findMatches(value, c.type, request)) return Outcome::kNoMatch;
  std::optional<Value> result = replacement(value, c.type, request, with);
  if (!result) return Outcome::kNoValue;
  // The table would cut the end of the value off: a remark would lose its last words.
  if (c.type == 'C' && result->isString() && !holdsText(c.width, result->asString()))
    return Outcome::kTooLong;
  // A decimal comma, as the entry form takes it, is stored as the point every reader expects.
  if (c.field == "FREQ" && result->isString())
    result = Value(browse::frequencyWithPoint(result->asString()));
  const std::uint32_t record = s->recNo();
  // beforeChange is asked first: if it declines, no lock is taken that would have to be released.
  if (!t_.beforeChange() || !s->rlock(record)) return Outcome::kRefused;
  s->fieldPut(Value(c.field), *result);
  // The band of the frequency now stored: a part replacement keeps the rest of the old one. A
  // replacement that leaves the frequency as it was is no change of the operator's.
  if (c.field == "FREQ")
    browse::putBandOf(*s, result->asString(),
                      xbase::ALLTRIM(result->asString()) != xbase::ALLTRIM(value.asString()));
  // A single replacement is committed while the lock is still held; a bulk run passes false and
  // commits once at its end.
  if (commitNow) s->commit();
  s->unlock(record);
  t_.afterChange(c.field, !commitNow);
  return Outcome::kWritten;
}

// Returns false only for a refused column; a missing match or a rejected text still returns true.
// Messages wait until notifications are back on, and a record that does not match or cannot be
// locked gets none.
bool ColumnFind::replaceOne(const FindRequest& request, const std::string& with) {
  const Column c = column();
  table::DbServer* s = t_.server;
  if (refused(c)) return false;
  if (c.field.empty() || !s || !fits(c, request, with) || !storable(with)) return true;
  s->suspendNotification();
  const Outcome outcome = replaceCurrent(c, request, with, true);
  s->resetNotification();
  if (outcome == Outcome::kNoValue && c.type == 'D')
    gui::messageBox(t_.window,
                    lang::pick("Das Ergebnis ist kein gültiges Datum; das Datum bleibt.",
                               "The result is no valid date; the date is kept."),
                    t_.title, gui::MB_OK | gui::MB_ICONEXCLAMATION);
  else if (outcome == Outcome::kTooLong)
    gui::messageBox(t_.window, tooLongText(c), t_.title, gui::MB_OK | gui::MB_ICONEXCLAMATION);
  showAfterWalk(s->recNo());
  return true;
}

bool ColumnFind::replaceAll(const FindRequest& request, const std::string& with) {
  const Column c = column();
  table::DbServer* s = t_.server;
  if (refused(c)) return false;
  if (c.field.empty() || !s || !fits(c, request, with) || !storable(with)) return true;
  // The records are collected before the first write, so that a write that moves a record in
  // the order neither skips nor repeats one.
  s->suspendNotification();
  const std::uint32_t before = s->recNo();
  std::vector<std::uint32_t> hits;
  for (s->goTop(); !s->eof(); s->skip(1))
    if (findMatches(s->fieldGet(Value(c.field)), c.type, request)) hits.push_back(s->recNo());
  // Puts the cursor back, so that answering No leaves the log where it was.
  s->goTo(before);
  s->resetNotification();
  if (hits.empty()) {
    showAfterWalk(0);
    return true;
  }
  const std::string question = lang::pick("In ", "") + std::to_string(hits.size()) +
                               lang::pick(" QSOs ersetzen?", " QSOs will change. Replace them?");
  if (gui::messageBox(t_.window, question, t_.title, gui::MB_YESNO | gui::MB_ICONQUESTION) !=
      gui::IDYES)
    return true;
  // The progress window is optional: without its class or an owner window `bar` stays null and the
  // run goes on without it.
  auto progress = xbase::isClassName(Symbol("DLGPROGRESS")) && t_.window
                      ? xbase::createInstance(Symbol("DLGPROGRESS"), {Value::checked(*t_.window)})
                      : Value();
  gui::Window* bar = progress.objectAs<gui::Window>();
  if (bar) {
    if (xbase::hasAssign(*bar, Symbol("COUNT")))
      xbase::set(*bar, Symbol("COUNT"), Value(double(hits.size())));
    // The run takes back no QSO it wrote: a Cancel would stop it half done, so none is offered.
    if (xbase::hasAssign(*bar, Symbol("CANCEL"))) xbase::set(*bar, Symbol("CANCEL"), Value(false));
    bar->show(gui::SW_SHOWNORMAL);
  }
  std::size_t skipped = 0, n = 0, shown = 0;
  s->suspendNotification();
  for (std::uint32_t record : hits) {
    s->goTo(record);
    // A record that fails is counted and the run continues with the next.
    if (replaceCurrent(c, request, with, false) != Outcome::kWritten) ++skipped;
    // The bar moves by whole percents; asking it more often only runs the message loop.
    if (const std::size_t percent = ++n * 100 / hits.size(); bar && percent != shown) {
      shown = percent;
      xbase::sendIfPresent(*bar, Symbol("UPDATEBOTH"), {Value(double(n)), Value(c.field)});
    }
  }
  // One commit for the whole run: each record is written when the walk leaves it.
  s->commit();
  // Runs once after the commit and before notifications resume, in addition to the afterChange
  // call for each written record.
  t_.afterBulk();
  s->resetNotification();
  if (bar) xbase::sendIfPresent(*bar, Symbol("ENDDIALOG"));
  if (t_.grid)
    if (grid::Column* g = t_.grid->findColumn(Symbol(c.field)))
      t_.grid->setCurrentColumn(t_.grid->positionOf(*g));
  // Counts every outcome other than kWritten, including records that no longer matched.
  if (skipped > 0)
    gui::messageBox(
        t_.window,
        std::to_string(skipped) +
            lang::pick(" QSOs wurden nicht geändert (gesperrt, kein gültiger Wert oder zu lang "
                       "für das Feld).",
                       " QSOs were not changed (locked, no valid value or too long for the "
                       "field)."),
        t_.title, gui::MB_OK | gui::MB_ICONINFORMATION);
  showAfterWalk(0);
  return true;
}

}  // namespace logbook

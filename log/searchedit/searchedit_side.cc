// The search result editor's side windows: the notes window, the callbook window and the US-
// county picker, and what their data write into the current result record (and back to the log).
#include <array>

#include "browse/shell_child.h"
#include "data/ref_notes.h"
#include "framework/menu_helpers.h"
#include "log/edit/callbook_fields.h"
#include "log/edit/completion_windows.h"
#include "log/searchedit/searchedit.h"
#include "log/searchedit/searchedit_pages.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "shell/window_placement.h"

namespace logbook {

using xbase::Symbol;
using xbase::Value;

namespace {

// While this editor has a callbook window, F7 works; else it is grey.
void enableFind(gui::Menu* menu, bool open) {
  const std::array<Symbol, 1> find{Symbol("_LE_FINDCALLBOOK")};
  framework::MENUENABLEALL(menu, open, find);
}

void enableNotesItem(gui::Menu* menu, bool on) {
  if (!menu) return;
  if (const int id = framework::MENUGETID(menu, Symbol("_LE_NOTIZ"))) menu->enableItem(id, on);
}

}  // namespace

void SEARCHEDIT::focusCurrentPage() {
  setFocus();
  if (gridPage_ && gridPage_->isVisible()) {
    if (framework::BRWBBROWSER* g = grid()) g->setFocus();
  } else if (formPage_) {
    formPage_->setFocus();
  }
}

void SEARCHEDIT::putField(const char* field, const std::string& value) {
  table::DbServer* result = server();
  if (!result || !result->used() || result->eof()) return;
  rememberCurrent();
  result->fieldPut(Value(field), Value(value));
  result->notify(table::kNotifyFieldChange, Value(std::string(field)));
}

// --- Notes ---

void SEARCHEDIT::PUSH_NOTIZ() {
  static const Symbol kNotes("SENOTIZ");
  table::DbServer* result = server();
  if (!result || !xbase::isClassName(kNotes) || sideWindow(notes_)) return;
  auto* notes = xbase::createInstance(kNotes, {owner() ? Value::checked(*owner()) : Value()})
                    .objectAs<gui::Window>();
  if (!notes) return;
  if (gui::Window* b = control("PUSH_NOTIZ")) b->disable();
  enableNotesItem(menu().get(), false);
  notes_ = notes->handle();
  const std::string call = result->fieldGet(Value("CALLSIGN")).asString();
  xbase::send(*notes, Symbol("SET_TEXT"), {Value(data::readQsoNote(call)), Value(call)});
  xbase::send(*notes, Symbol(xbase::TRIM(call).empty() ? "SET_PB_OFF" : "SET_PB_ON"));
  notes->show(gui::SW_SHOWNORMAL);
}

void SEARCHEDIT::DELLENOTIZ() {
  notes_ = gui::kNoHandle;
  if (gui::Window* b = control("PUSH_NOTIZ")) b->enable();
  enableNotesItem(menu().get(), true);
}

// --- Callbook ---

void SEARCHEDIT::_LE_CALLBOOK() {
  if (gui::Window* callbook = openCallbookFor(*this)) {
    enableFind(menu().get(), true);
    callbook_ = callbook->handle();
  }
  focusCurrentPage();
}

void SEARCHEDIT::_LE_FINDCALLBOOK() {
  gui::Window* callbook = sideWindow(callbook_);
  table::DbServer* result = server();
  if (!callbook || !result || settings::definitions().DEF_CD_NOT_USED) return;
  const std::string call = xbase::TRIM(result->fieldGet(Value("CALLSIGN")).asString());
  xbase::sendIfPresent(*callbook, Symbol("CD_SRCH"), {Value(call)});
}

void SEARCHEDIT::ENACBPB() {
  for (const char* button : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
    if (gui::Window* b = control(button)) b->enable();
}

void SEARCHEDIT::PUSH_CB_ALL() {
  if (gui::Window* callbook = sideWindow(callbook_))
    xbase::sendIfPresent(*callbook, Symbol("CD_FELDER_ALL"));
  focusCurrentPage();
}

void SEARCHEDIT::PUSH_CB_SEL() {
  if (gui::Window* callbook = sideWindow(callbook_))
    xbase::sendIfPresent(*callbook, Symbol("CD_FELDER_SEL"));
  focusCurrentPage();
}

void SEARCHEDIT::PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                                   const std::string& locator, const std::string& usState,
                                   const std::string& usCounty, const std::string& manager,
                                   bool overwrite, bool usStation) {
  table::DbServer* result = server();
  if (!result || !result->used() || result->eof()) return;
  rememberCurrent();
  putCallbookFields(*result, {qth, name, locator, usState, usCounty, manager}, overwrite,
                    usStation);
  result->commit();
  UPDATELOGFILE();
  if (framework::BRWBBROWSER* g = grid()) g->refreshCurrent();
}

void SEARCHEDIT::DELCALLBOOK() {
  callbook_ = gui::kNoHandle;
  for (const char* button : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
    if (gui::Window* b = control(button)) b->disable();
  if (menu()) enableFind(menu().get(), false);
}

// --- US counties and the special field ---

gui::Window* SEARCHEDIT::countyPicker() {
  if (gui::Window* picker = sideWindow(counties_)) return picker;
  gui::Window* picker = makeCountyPicker(*this);
  if (picker) counties_ = picker->handle();
  return picker;
}

void SEARCHEDIT::_SHOWCOUNTIES() {
  gui::Window* picker = countyPicker();
  table::DbServer* result = server();
  if (!picker || !result) return;
  if (!showCountiesOfState(*picker, result->fieldGet(Value("USSTATE")).asString())) focusGrid();
}

void SEARCHEDIT::_SHOWALLCOUNTIES() {
  if (gui::Window* picker = countyPicker()) showAllCounties(*picker);
}

void SEARCHEDIT::PUTUSSTATE(const std::string& state) {
  putField("USSTATE", state);
  setFocus();
  if (formPage_) formPage_->FOCUSTOUSSTATE();
}

void SEARCHEDIT::PUTUSCOUNTY(const std::string& county) {
  putField("USCOUNTY", county);
  setFocus();
  if (formPage_) formPage_->FOCUSTOUSCOUNTY();
}

void SEARCHEDIT::PUTSPECIAL(const std::string& text) {
  putField("SPEZ", text);
  setFocus();
  if (formPage_) formPage_->FOCUSTOSPEZ();
}

void SEARCHEDIT::CLEARUSCOUNTY() {
  counties_ = gui::kNoHandle;
  setFocus();
  if (formPage_) formPage_->FOCUSTOSPEZ();
}

}  // namespace logbook

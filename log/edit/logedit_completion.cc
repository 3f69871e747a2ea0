// The log editor's side of the callbook window and the US-county picker: opening them, asking
// the callbook for the current callsign, and taking their data into the current QSO.
#include <array>

#include "browse/shell_child.h"
#include "framework/menu_helpers.h"
#include "log/edit/callbook_fields.h"
#include "log/edit/completion_windows.h"
#include "log/edit/logedit.h"
#include "log/edit/logfile_pages.h"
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

// While this editor has a callbook window, F6 is grey and F7 works; else the other way round.
void swapCallbookItems(gui::Menu* menu, bool open) {
  const std::array<Symbol, 1> show{Symbol("_LE_CALLBOOK")};
  const std::array<Symbol, 1> find{Symbol("_LE_FINDCALLBOOK")};
  framework::MENUENABLEALL(menu, !open, show);
  framework::MENUENABLEALL(menu, open, find);
}

}  // namespace

void LOGEDIT::focusCurrentPage() {
  setFocus();
  if (gridPage_ && gridPage_->isVisible()) {
    if (framework::BRWBBROWSER* g = gridPage_->LOGFILEBROWSER()) g->setFocus();
  } else if (formPage_) {
    formPage_->setFocus();
  }
}

void LOGEDIT::_LE_CALLBOOK() {
  if (gui::Window* callbook = openCallbookFor(*this)) {
    swapCallbookItems(menu().get(), true);
    callbook_ = callbook->handle();
  }
  focusCurrentPage();
}

void LOGEDIT::_LE_FINDCALLBOOK() {
  gui::Window* callbook = sideWindow(callbook_);
  table::DbServer* log = server();
  if (!callbook || !log || settings::definitions().DEF_CD_NOT_USED) return;
  const std::string call = xbase::RTRIM(log->fieldGet(Value("CALLSIGN")).asString());
  xbase::sendIfPresent(*callbook, Symbol("CD_SRCH"), {Value(call)});
}

void LOGEDIT::ENACBPB() {
  for (const char* button : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
    if (gui::Window* b = control(button)) b->enable();
}

void LOGEDIT::PUSH_CB_ALL() {
  if (gui::Window* callbook = sideWindow(callbook_))
    xbase::sendIfPresent(*callbook, Symbol("CD_FELDER_ALL"));
  focusCurrentPage();
}

void LOGEDIT::PUSH_CB_SEL() {
  if (gui::Window* callbook = sideWindow(callbook_))
    xbase::sendIfPresent(*callbook, Symbol("CD_FELDER_SEL"));
  focusCurrentPage();
}

void LOGEDIT::PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                                const std::string& locator, const std::string& usState,
                                const std::string& usCounty, const std::string& manager,
                                bool overwrite, bool usStation) {
  if (table::DbServer* log = server())
    putCallbookFields(*log, {qth, name, locator, usState, usCounty, manager}, overwrite, usStation);
}

void LOGEDIT::DELCALLBOOK() {
  callbook_ = gui::kNoHandle;
  for (const char* button : {"PUSH_CB_SEL", "PUSH_CB_ALL"})
    if (gui::Window* b = control(button)) b->disable();
  if (menu()) swapCallbookItems(menu().get(), false);
}

gui::Window* LOGEDIT::countyPicker() {
  if (gui::Window* picker = sideWindow(counties_)) return picker;
  gui::Window* picker = makeCountyPicker(*this);
  if (picker) counties_ = picker->handle();
  return picker;
}

void LOGEDIT::_SHOWCOUNTIES() {
  gui::Window* picker = countyPicker();
  table::DbServer* log = server();
  if (!picker || !log) return;
  if (!showCountiesOfState(*picker, log->fieldGet(Value("USSTATE")).asString()))
    if (framework::BRWBBROWSER* g = gridPage_ ? gridPage_->LOGFILEBROWSER() : nullptr)
      g->setFocus();
}

void LOGEDIT::_SHOWALLCOUNTIES() {
  if (gui::Window* picker = countyPicker()) showAllCounties(*picker);
}

void LOGEDIT::PUTUSSTATE(const std::string& state) {
  if (table::DbServer* log = server()) log->fieldPut(Value("USSTATE"), Value(state));
  setFocus();
  if (formPage_) formPage_->FOCUSTOUSSTATE();
}

void LOGEDIT::PUTUSCOUNTY(const std::string& county) {
  if (table::DbServer* log = server()) log->fieldPut(Value("USCOUNTY"), Value(county));
  setFocus();
  if (formPage_) formPage_->FOCUSTOUSCOUNTY();
}

void LOGEDIT::CLEARUSCOUNTY() {
  counties_ = gui::kNoHandle;
  setFocus();
  if (formPage_) formPage_->FOCUSTOUSCOUNTY();
}

}  // namespace logbook

// Menu commands, tab selection and the focus moves between the pages and the entry fields.
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/view_notify.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/layouts/grid_pages_vo.h"
#include "qso/qso_data_page.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

// The grid of a page: the matrix of the QSO data page, BROWSER of the others.
gui::Window* pageGrid(gui::Window* page) {
  // The data page is tested first because its grid comes from another method. A page of neither
  // type gives null, which SWITCHTOTAB takes as nothing to focus.
  if (auto* data = dynamic_cast<TABQSOIN*>(page)) return data->matrixGrid();
  auto* grid = dynamic_cast<LogGridPageVo*>(page);
  return grid ? grid->grid() : nullptr;
}

// Posted to the window after a tab was selected: a mouse click gives the tab control the focus
// once the selection is made, so the entry field takes it back from there afterwards.
constexpr std::uint32_t kRefocusEntry = gui::WM_USER + 0x3A1;

}  // namespace

void CALLINPUT::focusLastEntryField() {
  // The pointer can outlast its control, so alive() is asked before the focus is moved.
  if (oCurrentEditField && oCurrentEditField->alive()) oCurrentEditField->setFocus();
}

void CALLINPUT::MENUCOMMAND(const std::string& eventName) {
  if (!TABCONTROL) return;
  // The page number starts at the fourth character: three letters followed by 12 select page 12. A
  // name without digits there gives 0 and is rejected by the next line, before the focus is
  // touched.
  const int n = int(xbase::VAL(xbase::SUBSTR(eventName, 4)));
  if (n < 1 || n > TABCONTROL->tabCount()) return;
  const Symbol name = TABCONTROL->tabName(n - 1);
  // A tab already selected or disabled is not selected again, but the focus still returns to the
  // last entry field.
  if (TABCONTROL->tabIndex(name) >= 0 && name != TABCONTROL->selectedTab() &&
      TABCONTROL->ISENABLED(Value(name)))
    TABCONTROL->SELECTTAB(name);
  focusLastEntryField();
}

bool CALLINPUT::menuCommand(const gui::MenuCommandEvent& e) {
  MENUCOMMAND(std::string(e.name.name()));
  // Reports the event as handled even when MENUCOMMAND found no tab for it.
  return true;
}

void CALLINPUT::TABSELECT() {
  if (TABCONTROL) TABCONTROL->setCurrentTab(TABCONTROL->selectedTab());
  focusLastEntryField();
  // Posted rather than called, so it runs after the messages of the click itself; the direct call
  // above covers selection by keyboard or program.
  if (oCurrentEditField) gui::postMessage(*this, kRefocusEntry);
}

std::int64_t CALLINPUT::dispatch(const gui::Message& m) {
  if (m.msg == kRefocusEntry) {
    // The focus is taken back only from the tab control. If it has meanwhile gone to another
    // window, it stays there.
    if (TABCONTROL && gui::focusWindow() == TABCONTROL) focusLastEntryField();
    return 0;
  }
  const std::int64_t result = CALLINPUT_VO::dispatch(m);
  // The base class handles the message first and may destroy the window while doing so, hence
  // alive() before the members are used again.
  if (m.msg == gui::WM_NOTIFY && TABCONTROL && alive()) {
    const gui::NotifyHeader& header = gui::notifyRecord<gui::NotifyHeader>(m);
    // Other controls send notifications as well, so both the code and the sender are compared.
    if (header.code == gui::TCN_SELCHANGE && header.from == TABCONTROL->handle()) TABSELECT();
  }
  return result;
}

void CALLINPUT::SWITCHTOTAB() {
  if (!TABCONTROL) return;
  const Symbol current = TABCONTROL->currentTab();
  // tabIndex counts from 0, while page numbers count from 1.
  const int n = TABCONTROL->tabIndex(current) + 1;
  gui::Window* page = tabPage(n);
  if (!page) return;
  // Pages with a grid hand it the focus. Pages 2, 8 and 11 are just shown and the focus stays
  // where it is.
  switch (n) {
    case 1:
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
      if (gui::Window* grid = pageGrid(page)) grid->setFocus();
      break;
    case 2:
    case 8:
    case 11:
      page->show(gui::SW_SHOW);
      break;
    default:  // the callbook and award pages have nothing to go to
      break;
  }
}

void CALLINPUT::SELTAB() {
  if (TABCONTROL) TABCONTROL->SELECTTAB(Symbol("TABQSOIN"));
  if (QSO_CALL_VAR) QSO_CALL_VAR->setFocus();
}

void CALLINPUT::SELFIRSTTAB(int page) {
  // `page` counts from 1. A number out of range changes neither the tab nor the focus.
  if (!TABCONTROL || page < 1 || page > TABCONTROL->tabCount()) return;
  TABCONTROL->SELECTTAB(TABCONTROL->tabName(page - 1));
  if (QSO_CALL_VAR) QSO_CALL_VAR->setFocus();
}

void CALLINPUT::SELTABCI(const xbase::Value& control) {
  // Anything other than a living window, NIL included, sends the focus to the callsign field
  // instead.
  if (auto* field = control.objectAs<gui::Window>(); field && field->alive())
    field->setFocus();
  else if (QSO_CALL_VAR)
    QSO_CALL_VAR->setFocus();
}

void CALLINPUT::SETTABICON(const std::string& tabName, int image) {
  if (TABCONTROL) TABCONTROL->setTabImage(Symbol(tabName), image);
}

void defineMessageMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  // The event may come as a symbol or as a string; other types are ignored. SELFIRSTTAB turns an
  // argument that is not a number into 0, which the range check rejects.
  def.method("MENUCOMMAND",
             [](C& w, Value event) {
               if (event.isSymbol())
                 w.MENUCOMMAND(std::string(event.asSymbol().name()));
               else if (event.isString())
                 w.MENUCOMMAND(event.asString());
             })
      .method("TABSELECT", [](C& w, Value) { w.TABSELECT(); })
      .method("SWITCHTOTAB", &C::SWITCHTOTAB)
      .method("SELTAB", &C::SELTAB)
      .method("SELFIRSTTAB",
              [](C& w, Value n) { w.SELFIRSTTAB(n.isNumber() ? int(n.asNumber()) : 0); })
      .method("SELTABCI", [](C& w, Value control) { w.SELTABCI(control); })
      .method("SETTABICON", &C::SETTABICON);
}

}  // namespace qso

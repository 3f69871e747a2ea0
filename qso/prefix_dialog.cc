#include "qso/prefix_dialog.h"

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"

namespace qso {
namespace {

constexpr gui::ControlSpec kControls[] = {
    {.className = "LISTBOX",
     .name = "LBXAUSWAHL",
     .id = 100,
     .dlu = {7, 7, 110, 62},
     .style = gui::WS_TABSTOP | gui::LBS_NOTIFY},
    {.className = "PUSHBUTTON",
     .name = "PSHOK",
     .id = 101,
     .dlu = {124, 7, 50, 14},
     .caption = "&OK",
     .style = gui::WS_TABSTOP | gui::WS_DISABLED | gui::BS_DEFPUSHBUTTON},
    {.className = "PUSHBUTTON",
     .name = "PSHCANCEL",
     .id = 102,
     .dlu = {124, 25, 50, 14},
     .caption = "&Cancel",
     .style = gui::WS_TABSTOP,
     .hidden = true},
};
constexpr gui::LayoutSpec kLayout{.name = "DLGPREFIXAUSWAHL_VO",
                                  .dlu = {181, 76},
                                  .caption = "Prefix",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace

DLGPREFIX::DLGPREFIX(gui::Window* owner) : DLGWINDOW(owner, true), layout_(*this, kLayout) {
  setCaption(layout_.caption());
  setSize(layout_.designSize());
}

xbase::Symbol DLGPREFIX::className() const {
  static const xbase::Symbol name("DLGPREFIX");
  return name;
}

gui::ListBox* DLGPREFIX::list() const {
  return dynamic_cast<gui::ListBox*>(control("LBXAUSWAHL"));
}

void DLGPREFIX::setChoices(const xbase::Array& entries) {
  if (gui::ListBox* box = list()) box->fill(entries);
  if (gui::Window* ok = control("PSHOK")) ok->disable();
}

std::string DLGPREFIX::choice() const {
  gui::ListBox* box = list();
  if (box == nullptr) return chosen_;
  if (box->selectedIndex() < 0) return {};
  return box->itemText(box->selectedIndex());
}

void DLGPREFIX::SHOWCANCEL() {
  if (gui::Window* cancel = control("PSHCANCEL")) cancel->show(gui::SW_SHOW);
}

void DLGPREFIX::PSHOK() {
  if (list() == nullptr || list()->selectedIndex() < 0) return;
  chosen_ = choice();
  ENDDIALOG(1);
}

void DLGPREFIX::PSHCANCEL() {
  ENDDIALOG(2);
}

void DLGPREFIX::listBoxSelect(gui::Window& box) {
  if (&box != list()) return;
  if (gui::Window* ok = control("PSHOK")) ok->enable(list()->selectedIndex() >= 0);
}

void DLGPREFIX::listBoxClick(gui::Window& box) {
  if (&box == list()) PSHOK();
}

void registerPrefixDialogClass() {
  xbase::defineClass<DLGPREFIX>("DLGPREFIX")
      .inherits("DLGWINDOW")
      .factory([](gui::Window* owner) { return gui::create<DLGPREFIX>(owner).get(); })
      .access("AUSWAHL", &DLGPREFIX::choice)
      .assign("AUSWAHL", &DLGPREFIX::setChoices)
      .method("SHOWCANCEL", &DLGPREFIX::SHOWCANCEL)
      .method("PSHOK", &DLGPREFIX::PSHOK)
      .method("PSHCANCEL", &DLGPREFIX::PSHCANCEL);
}

}  // namespace qso

#include "qso/prefix_dialog.h"

#include <vector>

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace qso {
namespace {

using namespace gui::control_rows;

constexpr gui::FontSpec kListFont{.face = "MS Sans Serif", .points = 10};

constexpr gui::ControlSpec kControls[] = {
    listBox("LSTAUSWAHL", 100, {6, 6, 114, 55},
            {.style = gui::WS_TABSTOP | gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT |
                      gui::LBS_DISABLENOSCROLL,
             .font = kListFont}),
    pushButton("PSHOK", 101, {66, 67, 54, 13}, 0, "&OK",
               {.style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON, .font = kBoldFont}),
    pushButton("PSHCANCEL", 102, {6, 67, 54, 13}, 0, "&Cancel",
               {.hidden = true, .font = kBoldFont}),
};
constexpr gui::LayoutSpec kLayout{
    .name = "dlgPrefixAuswahl_vo", .dlu = {126, 82}, .font = kDialogFont, .controls = kControls};

const gui::ListedLayouts kListedPrefixDialog{&kLayout};

std::vector<std::string> entriesOf(const xbase::Value& entries) {
  std::vector<std::string> texts;
  if (entries.isArray()) {
    for (const xbase::Value& v : entries.asArray().items())
      texts.push_back(v.isString() ? v.asString() : std::string());
  } else if (entries.isString()) {
    const std::string s = entries.asString();
    std::size_t from = 0;
    for (std::size_t comma; (comma = s.find(',', from)) != std::string::npos; from = comma + 1)
      texts.push_back(s.substr(from, comma - from));
    texts.push_back(s.substr(from));
  }
  return texts;
}

}  // namespace

int preselectedChoice(const std::vector<std::string>& entries) {
  if (entries.size() == 2 && xbase::TRIM(entries[1]).size() < xbase::TRIM(entries[0]).size())
    return 1;
  return 0;
}

DLGPREFIX::DLGPREFIX(gui::Window* owner) : DLGWINDOW(owner, true), layout_(*this, kLayout) {
  setCaption(layout_.caption());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("DLGPREFIXAUSWAHL_VO"), ""));
  setIcon(framework::VELAICON());
  setSize(layout_.designSize());
  // No close box: the choice ends by OK, a double click or Esc.
  gui::Menu& system = systemMenu();
  for (int i = 0; gui::MenuItem* item = system.at(nullptr, i); ++i)
    if (item->id() == gui::SC_CLOSE) {
      system.removeAt(nullptr, i);
      break;
    }
}

xbase::Symbol DLGPREFIX::className() const {
  static const xbase::Symbol name("DLGPREFIX");
  return name;
}

gui::ListBox* DLGPREFIX::list() const {
  return dynamic_cast<gui::ListBox*>(control("LSTAUSWAHL"));
}

void DLGPREFIX::setChoices(const xbase::Value& entries) {
  gui::ListBox* box = list();
  if (!box) return;
  const std::vector<std::string> texts = entriesOf(entries);
  xbase::Array items;
  for (const std::string& t : texts) items.add(xbase::Value(t));
  box->fill(items);
  if (!texts.empty()) box->selectItem(preselectedChoice(texts));
}

std::string DLGPREFIX::choice() const {
  gui::ListBox* box = list();
  if (box == nullptr || ended()) return chosen_;
  if (box->selectedIndex() < 0) return {};
  return box->itemText(box->selectedIndex());
}

void DLGPREFIX::SHOWCANCEL() {
  if (gui::Window* cancel = control("PSHCANCEL")) cancel->show(gui::SW_SHOW);
}

void DLGPREFIX::end() {
  chosen_ = choice();
  ENDDIALOG(1);
}

void DLGPREFIX::PSHOK() {
  end();
}

void DLGPREFIX::PSHCANCEL() {
  if (gui::Window* o = owner()) xbase::sendIfPresent(*o, xbase::Symbol("CANCELPB"));
  end();
}

void DLGPREFIX::cancel() {
  PSHCANCEL();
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

#include "cluster/terminal_dialogs.h"

#include "cluster/dx_command.h"
#include "cluster/layouts/terminal_layouts.h"
#include "cluster/terminal_setup.h"
#include "framework/icons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"

namespace cluster {
namespace {

using xbase::Symbol;
using xbase::Value;

}  // namespace

// --- DXMSG ---

DXMSG::DXMSG(gui::Window* owner) : gui::DataDialog(owner, &dxMsgLayout()) {
  setIcon(framework::VELAICON());
}

xbase::Symbol DXMSG::className() const {
  static const Symbol name("DXMSG");
  return name;
}

gui::Edit* DXMSG::field(const char* name) const {
  return dynamic_cast<gui::Edit*>(layout().control(Symbol(name)));
}

void DXMSG::DXCALL(const std::string& call) {
  if (gui::Edit* f = field("DXMSGCALLSLE")) f->setText(call.substr(0, 13));
}

void DXMSG::DXQRG(const std::string& mhz) {
  if (gui::Edit* f = field("DXMSGQRGSLE")) f->setText(dxFrequencyKhz(mhz));
}

void DXMSG::DXSENDPB() {
  auto text = [this](const char* name) {
    gui::Edit* f = field(name);
    return f ? f->currentText() : std::string();
  };
  if (auto* terminal = terminal_.objectAs<TerminalLine>())
    terminal->WRITETOCOMM(
        dxCommand(text("DXMSGCALLSLE"), text("DXMSGQRGSLE"), text("DXMSGREMSLE")));
  gui::Window* back = owner();
  endDialog(gui::IDOK);
  if (back && back->alive()) back->setFocus();
}

// --- PACKETTEXT ---

PACKETTEXT::PACKETTEXT(gui::Window* owner) : gui::DataDialog(owner, &packetTextLayout()) {
  setIcon(framework::VELAICON());
}

xbase::Symbol PACKETTEXT::className() const {
  static const Symbol name("PACKETTEXT");
  return name;
}

gui::ListBox* PACKETTEXT::list() const {
  return dynamic_cast<gui::ListBox*>(layout().control(Symbol("PACKETTEXTBOX")));
}

void PACKETTEXT::SHOWTEXTBLOCKS(const std::vector<std::string>& entries) {
  gui::ListBox* box = list();
  if (!box) return;
  box->clear();
  for (const std::string& entry : entries) box->addItem(entry);
  if (box->itemCount() > 0) box->selectItem(showLast_ ? box->itemCount() - 1 : 0);
}

std::string PACKETTEXT::selectedText() const {
  gui::ListBox* box = list();
  const int selected = box ? box->selectedIndex() : -1;
  return selected < 0 ? std::string() : terminal::withoutKeyLabel(box->itemText(selected));
}

TerminalLine* PACKETTEXT::terminal() const {
  return dynamic_cast<TerminalLine*>(owner());
}

void PACKETTEXT::PACKETTEXTOKPB() {
  if (TerminalLine* t = terminal()) t->WRITETOCOMM(selectedText() + '\r');
  endDialog(gui::IDOK);
}

void PACKETTEXT::PACKETTEXTTOINPUTPB() {
  const std::string text = selectedText();
  if (TerminalLine* t = terminal()) {
    if (settings::definitions().DEF_PKTNOCR)
      t->WRITETOCOMM(text);
    else
      t->PUTTEXTTOMLE(text);
  }
  endDialog(gui::IDOK);
}

void PACKETTEXT::listBoxClick(gui::Window& listBox) {
  gui::DataDialog::listBoxClick(listBox);
  if (&listBox == list()) PACKETTEXTOKPB();
}

void PACKETTEXT::listBoxSelect(gui::Window& listBox) {
  gui::DataDialog::listBoxSelect(listBox);
  if (&listBox != list()) return;
  for (const char* name : {"PACKETTEXTOKPB", "PACKETTEXTTOINPUTPB"})
    if (gui::Window* button = layout().control(Symbol(name))) button->enable(true);
}

void registerTerminalDialogClasses() {
  xbase::defineClass<DXMSG>("DXMSG")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<DXMSG>(owner).get(); })
      .assign("DXCALL", &DXMSG::DXCALL)
      .assign("DXCOMM", &DXMSG::DXCOMM)
      .method("DXQRG", &DXMSG::DXQRG)
      .method("DXSENDPB", &DXMSG::DXSENDPB);
  using T = PACKETTEXT;
  xbase::defineClass<T>("PACKETTEXT")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<T>(owner).get(); })
      .assign("SHOWMODE", &T::SHOWMODE)
      .method("SHOWTEXTBLOCKS",
              [](T& t, xbase::Array entries) {
                std::vector<std::string> texts;
                for (const Value& e : entries.items()) texts.push_back(e.asString());
                t.SHOWTEXTBLOCKS(texts);
              })
      .method("PACKETTEXTOKPB", &T::PACKETTEXTOKPB)
      .method("PACKETTEXTTOINPUTPB", &T::PACKETTEXTTOINPUTPB);
}

}  // namespace cluster

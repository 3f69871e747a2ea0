// The entry window's DX message button: a spot of the station being logged, through the packet
// terminal's dialog, usable while the terminal is open.
#include "framework/global_store.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/callinput_mixw.h"
#include "qso/entry/entry_rules.h"
#include "qso/qso_page_helpers.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

// Whether `object` is a packet terminal window (the class or one derived from it).
bool isPacketTerminal(const xbase::Object* object) {
  if (!object) return false;
  for (Symbol c = object->className(); !c.empty(); c = xbase::baseClassOf(c))
    if (c == Symbol("PACKET")) return true;
  return false;
}

}  // namespace

void CALLINPUT::QSO_DXMSG_PB_CLICK() {
  const Value terminal = framework::GETGLOBAL(Symbol("PACKETOBJECT"));
  auto* packet = terminal.objectAs<gui::Window>();
  if (!packet || !packet->alive() || !isPacketTerminal(packet)) {
    gui::messageBox(this, "Packet Radio not active!", "Error", gui::MB_OK | gui::MB_ICONSTOP);
    return;
  }
  const Value made = xbase::createInstance(Symbol("DXMSG"), {Value::checked(*this)});
  auto* dialog = made.objectAs<gui::Window>();
  if (!dialog) return;
  assignIfPresent(dialog, "DXCALL", Value(CALL_VAR()));
  // The button may be pressed before the frequency field was left: a decimal comma is not yet a
  // point there, and the dialog would send the node "14,025".
  xbase::sendIfPresent(
      *dialog, Symbol("DXQRG"),
      {Value(QSO_QRG_VAR ? decimalPoint(QSO_QRG_VAR->textValue()) : std::string())});
  assignIfPresent(dialog, "DXCOMM", Value::checked(*packet));
  dialog->show(gui::SW_SHOW);
}

void CALLINPUT::ENABLEDXPB() {
  if (QSO_DXMSG_PB) QSO_DXMSG_PB->enable(true);
}

void CALLINPUT::DISABLEDXPB() {
  if (QSO_DXMSG_PB) QSO_DXMSG_PB->enable(false);
}

void defineDxMsgMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  def.method("QSO_DXMSG_PB", &C::QSO_DXMSG_PB_CLICK)
      .method("ENABLEDXPB", &C::ENABLEDXPB)
      .method("DISABLEDXPB", &C::DISABLEDXPB);
}

}  // namespace qso

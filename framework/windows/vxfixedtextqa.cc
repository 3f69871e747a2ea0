/*
 * Passes a label's right click and menu commands on to the form it lies in.
 */
#include "framework/windows/vxfixedtextqa.h"

#include "framework/windows/form_owner.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/object_model.h"

namespace framework {

xbase::Symbol VXFIXEDTEXTQA::className() const {
  static const xbase::Symbol name("VXFIXEDTEXTQA");
  return name;
}

std::int64_t VXFIXEDTEXTQA::dispatch(const gui::Message& m) {
  const std::int64_t result = gui::FixedText::dispatch(m);
  // The base class handles the message first, and the label may be gone afterwards, hence the
  // check.
  if (m.msg == gui::WM_CONTEXTMENU && alive()) {
    // The hyperlabel's name goes before the control's own. A form without the method is left
    // alone.
    const xbase::Symbol field = hyperLabel() ? hyperLabel()->name() : nameSymbol();
    if (gui::Window* form = formOwner(owner()))
      xbase::sendIfPresent(*form, xbase::Symbol("SETAWARDFIELDNUMBER"), {xbase::Value(field)});
  }
  return result;
}

bool VXFIXEDTEXTQA::menuCommand(const gui::MenuCommandEvent& e) {
  return sendToForm(owner(), e.name);
}

}  // namespace framework

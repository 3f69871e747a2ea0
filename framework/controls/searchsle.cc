#include "framework/controls/searchsle.h"

#include "platform/xbase/object_model.h"

namespace framework {

SEARCHSLE::SEARCHSLE(gui::Window* owner, int id, std::uint32_t style) : RIGHTSLE(owner, id, style) {
  SYMMETHOD = xbase::Symbol("sleSearch");
  ASSIGNIMAGE("rsle_MAGNIFUP");
}

xbase::Symbol SEARCHSLE::className() const {
  static const xbase::Symbol name("SEARCHSLE");
  return name;
}

std::int64_t SEARCHSLE::dispatch(const gui::Message& m) {
  gui::Window* o = owner();
  if (m.msg == gui::WM_LBUTTONDBLCLK && !readOnly() && o && xbase::hasMethod(*o, SYMMETHOD)) {
    LSENDFROMBUTTON = false;
    xbase::send(*o, SYMMETHOD, {xbase::Value::checked(*this), xbase::Value(currentText())});
    return 1;
  }
  return RIGHTSLE::dispatch(m);
}

}  // namespace framework

#include "framework/controls/calcsle.h"

#include <memory>

#include "framework/controls/calcslecontextmenu.h"

namespace framework {

namespace {
const xbase::Symbol kShowCalc("SHOWCALC");
}  // namespace

bool isCalculatorField(const RIGHTSLE& field) {
  return field.fieldWidth() > 0 && field.fieldType() == 'N' && !field.readOnly();
}

bool calculatorFieldEvent(RIGHTSLE& field, const gui::Message& m) {
  switch (m.msg) {
    case gui::WM_LBUTTONUP:
      field.LALLSELECTED = false;
      return false;
    case gui::WM_COMMAND:
      if (m.wParam != std::uint64_t(kCmdCalculator)) return false;
      [[fallthrough]];
    case gui::WM_LBUTTONDBLCLK:
      if (!field.hasAction()) return false;
      field.runAction();
      return true;
    default:
      return false;
  }
}

CALCSLE::CALCSLE(gui::Window* owner, int id, std::uint32_t style) : RIGHTSLE(owner, id, style) {
  setContextMenu(std::make_shared<CALCSLECONTEXTMENU>());
  SYMMETHOD = kShowCalc;
}

xbase::Symbol CALCSLE::className() const {
  static const xbase::Symbol name("CALCSLE");
  return name;
}

std::int64_t CALCSLE::dispatch(const gui::Message& m) {
  if (isCalculatorField(*this) && calculatorFieldEvent(*this, m)) return 1;
  return RIGHTSLE::dispatch(m);
}

}  // namespace framework

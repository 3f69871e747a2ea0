// CALCSLE: a numeric field that opens the popup calculator on its number on a double-click, on
// its context menu's "&Calculator" and (PBCALCSLE) on its button; the calculator's result
// becomes its value. Only a writable field of type "N" behaves so; any other is a plain RIGHTSLE.
#pragma once

#include "framework/controls/rightsle.h"

namespace framework {

class CALCSLE : public RIGHTSLE {
 public:
  CALCSLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;
};

// What both calculator fields do with a mouse release, a double-click and the "&Calculator"
// command; true when the event was handled.
bool calculatorFieldEvent(RIGHTSLE& field, const gui::Message& m);
// Whether `field` behaves as a calculator field: type "N" and writable.
bool isCalculatorField(const RIGHTSLE& field);

}  // namespace framework

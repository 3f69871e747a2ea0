// INLINECALCSLE: a calculator field that also computes in itself, like a pocket calculator whose
// display is the field: "+", "-", "*", "/" and "^" are applied strictly left to right, "=" or the
// first Enter after an operation shows the result (the next Enter moves the focus), "c" clears.
// Digits go in by the numeric entry; an operand typed after an operator starts in an empty field.
// The runtime's number settings are changed only while an operation runs.
#pragma once

#include "framework/controls/calc_registers.h"
#include "framework/controls/rightsle.h"

namespace framework {

class INLINECALCSLE : public RIGHTSLE {
 public:
  INLINECALCSLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  void DOOPERATION(char c);
  void AUTOCLEAR();
  void BCLEAR();
  void INITCALC();
  std::string FLOATTOSTRING(double x) { return calc_.FLOATTOSTRING(x); }
  double MYDIV(double a, double b) { return calc_.MYDIV(a, b); }
  double STRINGTOFLOAT(const std::string& text);
  const CalcRegisters& registers() const { return calc_; }

  bool PROCESSENTER() override;
  std::int64_t dispatch(const gui::Message& m) override;

  bool LENTEREVALUATED = false;  // the last Enter was taken as "=": the next moves the focus
  bool LCALCUSED = false;        // an operation ran since the field last got or lost the focus

 protected:
  void focusMoved(bool gained) override;

 private:
  CalcRegisters calc_;
};

}  // namespace framework

// The registers and arithmetic the popup calculator and the in-field calculator share: operands,
// the pending operation, the entry and error flags, and the conversions between numbers and
// the calculator's display text.
#pragma once

#include <string>

namespace framework {

struct CalcRegisters {
  double FVALUE1 = 0;
  double FVALUE2 = 0;
  double FRESULT = 0;
  char CPENDINGOP = '+';   // the two-operand operation waiting for its second operand
  bool LENTRYOPEN = true;  // the next digit extends the text; false: it starts a new one
  int NCALCSTATE = 1;      // 1 nothing waits; 2 an operation waits for its second operand
  bool LCALCERROR = false;

  void reset();
  // The text of `x`: 18 characters wide with as many decimals as fit, trailing zeros dropped
  // (a whole number keeps its point: "5."); "Error" in the error state or beyond fifteen
  // digits, which sets it. Sets the runtime's default decimals to the decimals shown.
  std::string FLOATTOSTRING(double x);
  // a / b; a zero divisor sets the error state and gives 0.
  double MYDIV(double a, double b);
  // FRESULT by CPENDINGOP from (a, b).
  void compute(double a, double b);
};

// Raises the runtime's default decimals to the decimals `text` shows after its first ".".
void raiseDecimalsFor(const std::string& text);

}  // namespace framework

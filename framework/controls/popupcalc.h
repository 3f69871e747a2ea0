// POPUPCALC: the popup calculator. A numeric field opens it modally with its number as a text;
// the four operations, power and percent are applied strictly left to right, with square root,
// reciprocal, sign change and one memory register; "SAVE/EXIT" leaves the display text in
// SEXPORT, "QUIT", Escape and the close box leave SEXPORT empty. While it is open the runtime's
// fixed decimals and scientific notation are off and its default decimals follow the display;
// all three are restored when it closes.
#pragma once

#include <optional>
#include <string>

#include "framework/controls/calc_registers.h"
#include "framework/controls/popupcalc_vo.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/value.h"

namespace framework {

class POPUPCALC : public POPUPCALC_VO {
 public:
  // `start`: the text of the number to start with; "" shows "0.0"; not a text: "Error".
  POPUPCALC(gui::Window* owner, const xbase::Value& start);
  xbase::Symbol className() const override;

  void POSTINIT(const xbase::Value& start);
  void INITCALC();
  void AUTOCLEAR();
  void DOOPERATION(char c);
  std::string FLOATTOSTRING(double x) { return calc_.FLOATTOSTRING(x); }
  double STRINGTOFLOAT(const std::string& text);
  double MYDIV(double a, double b) { return calc_.MYDIV(a, b); }

  // The keys, by the names of their buttons.
  void digit(int d);  // B0 ... B9
  void BDOT();
  void BPLUSMINUS();
  void BCLEAR();
  void BCLEARENTRY();
  void BMEMCLEAR();
  void memory(char op);  // BMEMPLUS '+', BMEMMINUS '-', BMEMTIMES '*'
  void BMEMRECALL();
  void SAVEEXITBUTTON();
  void QUITBUTTON();

  std::string display() const;
  void setDisplay(const std::string& text);
  std::string memoryText() const;
  const CalcRegisters& registers() const { return calc_; }

  void buttonClick(gui::Window& button) override;
  void editChange(gui::Window& edit) override;
  void close() override;
  void destroy() override;
  std::int64_t dispatch(const gui::Message& m) override;

  std::string SEXPORT;  // the display text at "SAVE/EXIT"; empty otherwise
  double FMEMORY = 0;

 private:
  void focusDisplay();
  void restoreSettings();

  CalcRegisters calc_;
  // The number settings in force before the calculator opened, restored when it closes.
  std::optional<xbase::FixedGuard> savedFixed_;
  std::optional<xbase::ScientificGuard> savedScientific_;
  std::optional<xbase::DecimalsGuard> savedDecimals_;
};

}  // namespace framework

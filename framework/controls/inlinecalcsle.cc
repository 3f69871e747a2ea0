/*
 * Runs a calculator on the text of an edit field. Each typed character passes through dispatch,
 * which empties the field if the last entry is closed and then calls DOOPERATION; digits go on to
 * the base for insertion, while operators are swallowed. calc_ keeps the operands, the pending
 * operator and the entry state between keys, and two flags decide whether Enter computes or goes
 * to the base.
 */
#include "framework/controls/inlinecalcsle.h"

#include <iostream>
#include <memory>

#include "framework/controls/calcsle.h"
#include "framework/controls/calcslecontextmenu.h"
#include "framework/controls/unformattext.h"
#include "platform/gui/event_loop.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/settings.h"

namespace framework {

INLINECALCSLE::INLINECALCSLE(gui::Window* owner, int id, std::uint32_t style)
    : RIGHTSLE(owner, id, style) {
  setContextMenu(std::make_shared<CALCSLECONTEXTMENU>());
  PROCESSENTERKEY(true);
  SYMMETHOD = xbase::Symbol("SHOWCALC");
  INITCALC();
}

xbase::Symbol INLINECALCSLE::className() const {
  static const xbase::Symbol name("INLINECALCSLE");
  return name;
}

void INLINECALCSLE::INITCALC() {
  calc_.reset();
}

void INLINECALCSLE::AUTOCLEAR() {
  // An open entry is still being typed and must not be wiped; an operator closes it, so the next
  // digit starts in an empty field.
  if (calc_.LENTRYOPEN) return;
  setTextValue("");
  calc_.LENTRYOPEN = true;
  calc_.LCALCERROR = false;
}

void INLINECALCSLE::BCLEAR() {
  INITCALC();
  setValue(xbase::Value(0.0));
  // Closed so that the next digit replaces the shown zero instead of being added to it.
  calc_.LENTRYOPEN = false;
}

double INLINECALCSLE::STRINGTOFLOAT(const std::string& text) {
  if (calc_.LCALCERROR) return 0;
  raiseDecimalsFor(text);
  return UNFORMATTEXT(text, "999999999999999999.999999", "n");
}

// NCALCSTATE is 1 while no operator waits and 2 once one does. For 2 + 3 * 4 =, "+" stores 2, "*"
// computes 5 and keeps it as the first operand, and "=" gives 20. Digits match no branch and only
// update the flags at the end.
void INLINECALCSLE::DOOPERATION(char c) {
  std::clog << "IN DOOperation. The passed operation IS " << c << '\n';
  if (calc_.LCALCERROR) return;
  // The conversions need plain decimals; the settings are the process's again afterwards.
  xbase::FixedGuard fixed(false);
  xbase::ScientificGuard scientific(false);
  xbase::DecimalsGuard decimals;
  CalcRegisters& r = calc_;
  auto v = [&] { return STRINGTOFLOAT(currentText()); };
  const bool chained = c == '+' || c == '/' || c == '-' || c == '*';
  if (c == 'c' || c == 'C') {
    BCLEAR();
  } else if ((chained || c == '^') && r.NCALCSTATE == 1) {
    r.NCALCSTATE = 2;
    r.LENTRYOPEN = false;
    r.CPENDINGOP = c;
    r.FVALUE1 = v();
  } else if (c == '=') {
    const bool first = r.NCALCSTATE == 1;
    r.FVALUE2 = v();
    r.compute(r.FVALUE1, r.FVALUE2);
    const std::string s = FLOATTOSTRING(r.FRESULT);
    setTextValue(SETFIELD(s, 1));
    setValue(xbase::Value(xbase::VAL(s)));
    setValueChanged(true);
    if (first) r.FVALUE1 = STRINGTOFLOAT(currentText());
    r.LENTRYOPEN = true;
    r.NCALCSTATE = 1;
  } else if (chained && r.NCALCSTATE == 2) {
    r.FVALUE2 = v();
    r.compute(r.FVALUE1, r.FVALUE2);
    setTextValue(FLOATTOSTRING(r.FRESULT));
    r.FVALUE1 = STRINGTOFLOAT(currentText());
    r.LENTRYOPEN = false;
    r.NCALCSTATE = 2;
    r.CPENDINGOP = c;
  }
  if (c != '=') LENTEREVALUATED = false;
  if (chained || c == '=' || c == 'C') {
    // Counted in characters, not bytes, as the caret position is. 12.50 puts the caret at 2,
    // before the separator; a text without one puts it at the end.
    const std::u32string text = xbase::toChars(currentText());
    const std::size_t at = text.find(xbase::settings().decimalSeparator);
    const int caret = at == std::u32string::npos ? int(text.size()) : int(at);
    gui::postMessage(*this, gui::EM_SETSEL, std::uint64_t(caret), caret);
  }
  LCALCUSED = true;
}

bool INLINECALCSLE::PROCESSENTER() {
  // Digits also set LCALCUSED, so the first Enter after a plain number computes too. Any later key
  // that reaches DOOPERATION clears LENTEREVALUATED again, unless an error is pending.
  if (!LENTEREVALUATED && LCALCUSED) {
    DOOPERATION('=');
    LENTEREVALUATED = true;
    return true;
  }
  LENTEREVALUATED = false;
  return RIGHTSLE::PROCESSENTER();
}

void INLINECALCSLE::focusMoved(bool gained) {
  RIGHTSLE::focusMoved(gained);
  LENTEREVALUATED = false;
  // With the whole text selected on focus, the next character has to replace it.
  if (focusSelect() == FocusSelect::kAll) calc_.LENTRYOPEN = false;
  LCALCUSED = false;
}

std::int64_t INLINECALCSLE::dispatch(const gui::Message& m) {
  if (!isCalculatorField(*this)) return RIGHTSLE::dispatch(m);
  if (calculatorFieldEvent(*this, m)) return 1;
  if (m.msg != gui::WM_CHAR) return RIGHTSLE::dispatch(m);
  const auto c = m.wParam;
  const Selection sel = selection();
  // A selection counts as a closed entry, so AUTOCLEAR empties the whole field and not just the
  // selected part.
  if (sel.start != sel.finish) calc_.LENTRYOPEN = false;
  AUTOCLEAR();
  if (c == 8 || (c >= '0' && c <= '9') || c == '.') {
    DOOPERATION(char(c));
    return RIGHTSLE::dispatch(m);
  }
  // The range test comes before the narrowing to char: 0x12B would otherwise be cut to 0x2B and
  // taken for "+".
  if (c < 0x80 && std::string_view("cC+*-/=^").find(char(c)) != std::string_view::npos)
    DOOPERATION(char(c));
  return 1;
}

}  // namespace framework

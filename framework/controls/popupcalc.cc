#include "framework/controls/popupcalc.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace framework {

POPUPCALC::POPUPCALC(gui::Window* owner, const xbase::Value& start) : POPUPCALC_VO(owner) {
  POSTINIT(start);
}

xbase::Symbol POPUPCALC::className() const {
  static const xbase::Symbol name("POPUPCALC");
  return name;
}

void POPUPCALC::POSTINIT(const xbase::Value& start) {
  // Saved once, before the first conversion changes the decimals.
  if (!savedFixed_) {
    savedDecimals_.emplace();
    savedFixed_.emplace(false);
    savedScientific_.emplace(false);
  }
  FMEMORY = 0;
  INITCALC();
  if (start.isString()) {
    if (!start.asString().empty()) setDisplay(FLOATTOSTRING(STRINGTOFLOAT(start.asString())));
  } else if (!start.isNil()) {
    calc_.LCALCERROR = true;
    setDisplay("Error");
  }
  setBackground(gui::Brush(gui::RGB(190, 220, 190)));
}

void POPUPCALC::INITCALC() {
  calc_.reset();
  SEXPORT.clear();
  setDisplay("0.0");
}

std::string POPUPCALC::display() const {
  const auto* edit = dynamic_cast<const gui::Edit*>(DISPLAYZ());
  return edit ? edit->currentText() : std::string();
}

void POPUPCALC::setDisplay(const std::string& text) {
  if (auto* edit = dynamic_cast<gui::Edit*>(DISPLAYZ())) edit->setText(text);
}

std::string POPUPCALC::memoryText() const {
  return MEMTEXT() ? MEMTEXT()->caption() : std::string();
}

void POPUPCALC::focusDisplay() {
  if (auto* edit = dynamic_cast<gui::Edit*>(DISPLAYZ())) {
    edit->setFocus();
    const int end = edit->textLength();
    edit->setSelection({end, end});
  }
}

double POPUPCALC::STRINGTOFLOAT(const std::string& text) {
  if (calc_.LCALCERROR) return 0;
  raiseDecimalsFor(text);
  return xbase::VAL(text);
}

void POPUPCALC::AUTOCLEAR() {
  if (calc_.LENTRYOPEN) return;
  setDisplay("");
  calc_.LENTRYOPEN = true;
  calc_.LCALCERROR = false;
}

void POPUPCALC::DOOPERATION(char c) {
  CalcRegisters& r = calc_;
  auto v = [&] { return STRINGTOFLOAT(display()); };
  auto show = [&](double x) { setDisplay(FLOATTOSTRING(x)); };
  const bool twoOperand = c == '^' || c == '%' || c == '*' || c == '+' || c == '/' || c == '-';
  const bool chained = c == '+' || c == '/' || c == '-' || c == '*';
  if (r.LCALCERROR) {
  } else if (c == 'C' || c == 'c') {
    BCLEAR();
  } else if ((c == 'S' || c == 'I') && r.NCALCSTATE == 1) {
    r.FVALUE1 = v();
    r.FRESULT = c == 'S' ? std::sqrt(r.FVALUE1) : MYDIV(1, r.FVALUE1);
    show(r.FRESULT);
    r.LENTRYOPEN = false;
    r.NCALCSTATE = 1;
  } else if (c == 'S' || c == 'I') {
    r.FVALUE2 = v();
    r.FRESULT = c == 'S' ? std::sqrt(r.FVALUE2) : MYDIV(1, r.FVALUE2);
    show(r.FRESULT);
    r.LENTRYOPEN = false;
    r.NCALCSTATE = 2;
  } else if (twoOperand && r.NCALCSTATE == 1) {
    r.NCALCSTATE = 2;
    r.LENTRYOPEN = false;
    r.CPENDINGOP = c;
    r.FVALUE1 = v();
  } else if (c == '=') {
    r.FVALUE2 = v();
    r.compute(r.FVALUE1, r.FVALUE2);
    show(r.FRESULT);
    r.LENTRYOPEN = false;
    r.NCALCSTATE = 1;
  } else if (chained && r.NCALCSTATE == 2) {
    r.FVALUE2 = v();
    r.compute(r.FVALUE1, r.FVALUE2);
    show(r.FRESULT);
    r.FVALUE1 = STRINGTOFLOAT(display());
    r.LENTRYOPEN = false;
    r.NCALCSTATE = 2;
    r.CPENDINGOP = c;
  } else if (c == '%' && r.NCALCSTATE == 2) {
    r.FVALUE2 = r.FVALUE1 / 100 * v();
    r.compute(r.FVALUE1, r.FVALUE2);
    show(r.FRESULT);
    r.LENTRYOPEN = false;
    r.NCALCSTATE = 1;
  }
  focusDisplay();
}

void POPUPCALC::digit(int d) {
  AUTOCLEAR();
  setDisplay(display() + char('0' + d));
  DOOPERATION(0);
}

void POPUPCALC::BDOT() {
  AUTOCLEAR();
  if (display().find('.') == std::string::npos) setDisplay(display() + ".");
  DOOPERATION('.');
}

void POPUPCALC::BPLUSMINUS() {
  std::string text = display();
  if (!text.empty()) setDisplay(text[0] == '-' ? text.substr(1) : "-" + text);
  DOOPERATION(0);
}

void POPUPCALC::BCLEAR() {
  INITCALC();
  calc_.LENTRYOPEN = false;
  focusDisplay();
}

void POPUPCALC::BCLEARENTRY() {
  setDisplay("0.0");
  calc_.LENTRYOPEN = false;
  focusDisplay();
}

void POPUPCALC::BMEMCLEAR() {
  FMEMORY = 0;
  if (MEMTEXT()) MEMTEXT()->setCaption("");
  DOOPERATION(0);
}

void POPUPCALC::memory(char op) {
  const double v = STRINGTOFLOAT(display());
  FMEMORY = op == '+' ? FMEMORY + v : op == '-' ? FMEMORY - v : FMEMORY * v;
  if (FMEMORY == 0) {
    BMEMCLEAR();
    return;
  }
  if (MEMTEXT())
    MEMTEXT()->setCaption("M=" + xbase::RIGHT(std::string(10, ' ') + FLOATTOSTRING(FMEMORY), 18));
  DOOPERATION(0);
}

void POPUPCALC::BMEMRECALL() {
  if (FMEMORY == 0) return;
  setDisplay(xbase::SUBSTR(memoryText(), 3));
  DOOPERATION(0);
}

void POPUPCALC::SAVEEXITBUTTON() {
  if (calc_.NCALCSTATE == 2 &&
      std::string_view("^%*+/-").find(calc_.CPENDINGOP) != std::string_view::npos)
    DOOPERATION('=');
  SEXPORT = display();
  endDialog(1);
}

void POPUPCALC::QUITBUTTON() {
  endDialog(0);
}

void POPUPCALC::buttonClick(gui::Window& button) {
  const int id = button.controlId();
  if (id >= 103 && id <= 111) {
    static constexpr int kDigits[] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    digit(kDigits[id - 103]);
    return;
  }
  switch (id) {
    case 101:
      return SAVEEXITBUTTON();
    case 102:
      return QUITBUTTON();
    case 112:
      return digit(0);
    case 113:
      return BDOT();
    case 114:
      return DOOPERATION('^');
    case 115:
      return DOOPERATION('%');
    case 116:
      return BPLUSMINUS();
    case 117:
      return DOOPERATION('S');
    case 118:
      return DOOPERATION('I');
    case 119:
      return DOOPERATION('*');
    case 120:
      return DOOPERATION('/');
    case 121:
      return DOOPERATION('-');
    case 122:
      return DOOPERATION('+');
    case 123:
      return BMEMRECALL();
    case 124:
      return memory('+');
    case 125:
      return memory('-');
    case 126:
      return memory('*');
    case 127:
      return BMEMCLEAR();
    case 128:
      return BCLEARENTRY();
    case 129:
      return BCLEAR();
    case 130:
      return DOOPERATION('=');
    default:
      POPUPCALC_VO::buttonClick(button);
  }
}

void POPUPCALC::editChange(gui::Window& edit) {
  POPUPCALC_VO::editChange(edit);
  auto* display = dynamic_cast<gui::Edit*>(DISPLAYZ());
  if (&edit != display) return;
  std::string text = display->currentText();
  if (std::count(text.begin(), text.end(), '.') > 1) {
    if (text[0] == '.') {
      display->setText(text.substr(1));
    } else {
      // The newest point wins.
      const std::size_t first = text.find('.');
      display->setText(text.erase(first, 1));
      display->setSelection({int(first) + 1, int(first) + 1});
    }
    text = display->currentText();
  }
  if (!text.empty() && text[0] == '.') {
    display->setText("0" + text);
    DOOPERATION(0);
  } else if (text.rfind("00", 0) == 0) {
    display->setText(text.substr(1));
  }
}

std::int64_t POPUPCALC::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_COMMAND && (m.wParam & 0xFFFF) == std::uint64_t(gui::IDCANCEL)) {
    endDialog(0);
    return 1;
  }
  if (m.msg == gui::WM_CHAR && m.lParam == 0) {
    AUTOCLEAR();
  } else if (m.msg == gui::WM_CHAR) {
    const int c = int(m.wParam & 0xFFFF);
    DOOPERATION(c == 13 ? '=' : char(c));
    return 1;
  }
  return POPUPCALC_VO::dispatch(m);
}

void POPUPCALC::restoreSettings() {
  savedDecimals_.reset();
  savedScientific_.reset();
  savedFixed_.reset();
}

void POPUPCALC::close() {
  restoreSettings();
  POPUPCALC_VO::close();
}

void POPUPCALC::destroy() {
  restoreSettings();
  POPUPCALC_VO::destroy();
}

}  // namespace framework

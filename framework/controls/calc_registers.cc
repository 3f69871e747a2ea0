#include "framework/controls/calc_registers.h"

#include <cmath>

#include "platform/xbase/numbers.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace framework {

void CalcRegisters::reset() {
  FVALUE1 = FVALUE2 = FRESULT = 0;
  CPENDINGOP = '+';
  LENTRYOPEN = true;
  NCALCSTATE = 1;
  LCALCERROR = false;
}

std::string CalcRegisters::FLOATTOSTRING(double x) {
  if (LCALCERROR || !(std::fabs(x) <= 999999999999999.0)) {
    LCALCERROR = true;
    LENTRYOPEN = false;
    NCALCSTATE = 1;
    return "Error";
  }
  const std::string whole = std::to_string(static_cast<long long>(std::fabs(std::trunc(x))));
  const int k = int(whole.size()) + (x < 0 ? 1 : 0) + 1;
  std::string text = xbase::ALLTRIM(xbase::STR(x, 18, 18 - k));
  if (text.find('.') != std::string::npos)
    while (!text.empty() && text.back() == '0') text.pop_back();
  const std::size_t point = text.find('.');
  xbase::settings().decimals = point == std::string::npos ? 0 : int(text.size() - point - 1);
  return text;
}

double CalcRegisters::MYDIV(double a, double b) {
  if (b == 0) {
    LCALCERROR = true;
    return 0;
  }
  return a / b;
}

void CalcRegisters::compute(double a, double b) {
  switch (CPENDINGOP) {
    case '%':
      FRESULT = b * (a / 100);
      break;
    case '^':
      FRESULT = std::pow(a, b);
      break;
    case '/':
      FRESULT = MYDIV(a, b);
      break;
    case '-':
      FRESULT = a - b;
      break;
    case '*':
      FRESULT = a * b;
      break;
    default:
      FRESULT = a + b;
      break;
  }
}

void raiseDecimalsFor(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  const int d = int(text.size() - point - 1);
  if (d > xbase::settings().decimals) xbase::settings().decimals = d;
}

}  // namespace framework

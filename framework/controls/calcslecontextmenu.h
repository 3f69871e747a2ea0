// CALCSLECONTEXTMENU: the context menu of the calculator fields: "&File" holding "&Calculator",
// whose command opens the popup calculator.
#pragma once

#include "platform/gui/menus.h"

namespace framework {

inline constexpr int kCmdCalculator = 22568;

class CALCSLECONTEXTMENU : public gui::Menu {
 public:
  CALCSLECONTEXTMENU();
  xbase::Symbol className() const override;
};

}  // namespace framework

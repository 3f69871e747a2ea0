// PEDATESLECONTEXTMENU: the date field's context menu: "&File" holding "&Today" and
// "&Calendar...", whose commands the field acts on by number.
#pragma once

#include "platform/gui/menus.h"

namespace framework {

class PEDATESLECONTEXTMENU : public gui::Menu {
 public:
  PEDATESLECONTEXTMENU();
  xbase::Symbol className() const override;
};

}  // namespace framework

// The window a control's hooks go to: the controls of a data window lie in its form surface, but
// they call the data window itself.
#pragma once

#include "platform/gui/window.h"

namespace framework {

// The data window whose surface `owner` is; else `owner` itself (null stays null).
gui::Window* formOwner(gui::Window* owner);

// A control's menu command: calls the method `event` of formOwner(owner) when it has one; true
// when it did.
bool sendToForm(gui::Window* owner, xbase::Symbol event);

}  // namespace framework

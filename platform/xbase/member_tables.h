// Member tables built ahead: a class's table of its own and inherited members is built at the
// first call of one of them (class_registry.h); a window's first opening calls members of many
// classes, so a program may have them built while it waits for its user.
#pragma once

#include "platform/xbase/symbol.h"

namespace xbase {

// Builds the member tables of the class `name` and its bases now; nothing for a name that is not
// registered.
void resolveMembers(Symbol name);

}  // namespace xbase

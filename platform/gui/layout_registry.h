// Every layout registered by name (registerLayout), for checks that go over all of them.
#pragma once

#include <vector>

#include "platform/gui/layout.h"

namespace gui {

// The registered layout tables, in no particular order.
std::vector<const LayoutSpec*> registeredLayouts();

}  // namespace gui

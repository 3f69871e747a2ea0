// Windows whose desktop widgets outlive them: when a document of such a class closes, the back end
// keeps its widgets hidden and gives them to the next document of the class, each made as a fresh
// one would be, so that a window with many controls opens again without making them anew. The
// model is not changed by it: every window is still made and destroyed as before.
#pragma once

#include "platform/xbase/symbol.h"

namespace gui {

class Window;

// Documents of `className` keep their widgets between openings (GUI thread, at registration).
void keepWidgetsOfClass(xbase::Symbol className);
// Whether the widgets of `w` are kept when it closes.
bool keepsWidgets(const Window& w);

}  // namespace gui

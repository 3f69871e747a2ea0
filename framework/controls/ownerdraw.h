// OWNERDRAW: hands a draw request (WM_DRAWITEM for a button) to the hover button it is for. The
// windows that hold hover buttons call it from their message handling.
#pragma once

#include "platform/gui/window.h"

namespace framework {

// True when `m` was a draw request of a hover button and the button painted itself.
bool OWNERDRAW(const gui::Message& m);

}  // namespace framework

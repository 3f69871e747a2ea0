// The error box of the default error handler: a run-time error told to the user in a modal box
// owned by the active window, with what the error log keeps of it. The program's start installs
// it; the test driver shows it to a test that states a box next.
#pragma once

#include <string>

#include "platform/xbase/error.h"

namespace gui {

// The box's text: the error's description, its subsystem, operation, arguments and call stack,
// one per line, as the error log writes them (secret arguments as "***").
std::string errorBoxText(const xbase::Error& error);
inline constexpr const char* kErrorBoxTitle = "Run-time error";

// Shows the box. GUI thread.
void showErrorBox(const xbase::Error& error);

// Makes showErrorBox the default error handler's box for errors raised on the calling thread,
// the GUI thread; on another thread the error is logged only.
void installErrorBox();

}  // namespace gui

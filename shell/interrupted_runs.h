// The start's notice of long runs over the log that a kill or a power cut ended half way: what
// the recovery found and did is told before the log is opened.
#pragma once

#include "platform/gui/window.h"

namespace shell {

// Puts back a log parked by a sort cut short and reads the run marker (data/log_recovery.h),
// then tells each finding in a box owned by `owner`.
void tellInterruptedRuns(gui::Window* owner);

}  // namespace shell

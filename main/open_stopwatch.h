// The window benchmark's stopwatch in the real program (VELMAR_TIME_OPEN=<menu event>): once the
// shell is idle and the work prepared ahead of a first opening is done (idle_preparation.h), the
// command is chosen as the menu does; the next idle, when the window is
// mirrored to the desktop and painted, ends the first opening. The window is closed and the
// command chosen again for the second. Each opening is printed on standard output as
// "first <ms> <cpu ms> <reads>" and "second …" (wall and process CPU in milliseconds, read calls),
// then the program quits; "failed <why>" when the command is not there or opens nothing.
// VELMAR_TIME_OPEN_ROUNDS=<n> opens it n times (each after the first printed as "second"), and
// standard error gets each opening's span on the monotonic clock, so a profile can keep to it.
#pragma once

#include <string>

namespace gui::qt {
class Screen;
}
namespace shell {
class APP;
class WINSHELL;
}  // namespace shell

namespace velmar_main {

void timeMenuOpenings(gui::qt::Screen& screen, shell::WINSHELL& shell, shell::APP& app,
                      const std::string& event);

}  // namespace velmar_main

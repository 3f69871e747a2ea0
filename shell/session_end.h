// The end of the desktop session for the program: a logout or shutdown sends SIGTERM (a closed
// terminal SIGHUP, Ctrl+C SIGINT), where the program would otherwise die with its windows unasked,
// the rig and rotor held and its exit steps undone. The request is kept and the shell is closed
// as its close box closes it, once nothing holds the shell (a dialog, a run under way): the
// windows are asked, the shell's place stored, and the exit steps run after the loop.
#pragma once

#include "platform/os/termination_signals.h"

namespace gui {
class Window;
}

namespace shell {

class SessionEnd {
 public:
  // Catches the signals from now on; one that comes during the start is kept for the shown shell.
  SessionEnd() = default;

  // The shell's poll: closes `shell` when an end was asked and the shell takes input (no dialog
  // holds it, no loop runs inside the program's own). A window that refuses to close ends the
  // request; the next signal asks again. GUI thread.
  void poll(gui::Window& shell);

 private:
  os::TerminationSignals signals_;
  bool asked_ = false;
};

}  // namespace shell

#include "shell/session_end.h"

#include "platform/gui/event_loop.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"

namespace shell {

void SessionEnd::poll(gui::Window& shell) {
  if (signals_.take()) asked_ = true;
  // Only at the top of the program's own loop: a modal dialog runs a loop of its own, a long run
  // pumps the messages inside its handler, and a shell that a dialog disabled refuses its close
  // box too. The close waits for them.
  if (!asked_ || !shell.alive() || !shell.isEnabled() || gui::loopDepth() > 1 ||
      gui::deliveryDepth() > 1)
    return;
  asked_ = false;
  gui::sendMessage(shell, gui::WM_SYSCOMMAND, std::uint64_t(gui::SC_CLOSE));
}

}  // namespace shell

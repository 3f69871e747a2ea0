#include "platform/gui/dialog_window.h"

#include <algorithm>
#include <memory>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/host.h"
#include "platform/gui/menus.h"

namespace gui {

DialogWindow::DialogWindow(Window* owner, bool modal)
    : Window(owner, Kind::kTopLevel), modal_(modal) {
  setDialogKeys(true);
}

std::shared_ptr<Menu> DialogWindow::createSystemMenu() const {
  return makeSystemMenu(true);
}

std::int64_t DialogWindow::dispatch(const Message& m) {
  if (m.msg == WM_COMMAND && m.wParam == std::uint64_t(IDCANCEL)) {
    cancel();
    return 0;
  }
  return Window::dispatch(m);
}

xbase::Symbol DialogWindow::className() const {
  static const xbase::Symbol name("DIALOGWINDOW");
  return name;
}

void DialogWindow::placeAtFirstShow() {
  if (placed_ || !alive()) return;
  placed_ = true;
  // Left where it was made (its top-left at 0,0): centred on the owner, else on the screen,
  // kept on the screen.
  if (rect().topLeft() != Point{0, 0}) return;
  const Size screen = screenSize();
  const Rect over = owner() ? owner()->screenRect() : Rect{0, 0, screen.width, screen.height};
  const Rect frame = frameRect();
  auto centred = [](int start, int room, int length, int limit) {
    return std::clamp(start + (room - length) / 2, 0, std::max(0, limit - length));
  };
  const int left = centred(over.left, over.width, frame.width, screen.width);
  const int top = centred(over.top, over.height, frame.height, screen.height);
  const Rect inner = rect();
  setRect({inner.left + left - frame.left, inner.top + top - frame.top, inner.width, inner.height});
}

void DialogWindow::show(int command) {
  if (command != SW_HIDE) placeAtFirstShow();
  if (!modal_ || running_ || !alive() || command == SW_HIDE) {
    Window::show(command);
    return;
  }
  std::shared_ptr<Window> keep = weak_from_this().lock();
  running_ = true;
  Window* ownerTop = owner() ? owner()->topLevel() : nullptr;
  Handle ownerHandle = ownerTop && ownerTop->isEnabled() ? ownerTop->handle() : kNoHandle;
  // Runs however the loop ends, also when a test abandons it: the owner takes input again
  // before the dialog goes, so activation returns to it.
  struct Finish {
    DialogWindow& dialog;
    Handle owner;
    ~Finish() {
      try {
        if (Window* w = findWindow(owner)) w->enable();
        dialog.destroy();
      } catch (...) {
        // Unwinding already; the dialog's end cannot report more.
      }
      dialog.running_ = false;
    }
  } finish{*this, ownerHandle};
  if (ownerTop && ownerHandle != kNoHandle) ownerTop->disable();
  Window::show(command);
  host().modalLoopStarting(*this);
  runUntil([this] { return ended_ || !alive(); }, LoopInfo{this});
}

void DialogWindow::endDialog(int result) {
  if (!alive() || ended_) return;
  result_ = result;
  ended_ = true;
  if (!modal_) destroy();
}

void DialogWindow::close() {
  endDialog(IDCANCEL);
}

}  // namespace gui

// What the model runs on: the screen (the Qt back end), the test driver, or, without either, a
// plain headless host. The host shows message boxes, is told when a modal loop starts, and is
// asked to wait when a loop has nothing to run. One host is installed at a time.
#pragma once

namespace gui {

class MessageBox;
class Window;

// The loop that asks the host to wait.
struct LoopInfo {
  Window* modal = nullptr;  // the dialog whose modal loop it is; null for other loops
};

class Host {
 public:
  virtual ~Host() = default;
  // Shows `box` until the user answers; returns the answer (IDOK, IDCANCEL, IDYES, ...).
  // GUI thread.
  virtual int showMessageBox(const MessageBox& box) = 0;
  // `dialog` is shown and its modal loop is about to run. GUI thread.
  virtual void modalLoopStarting(Window& /*dialog*/) {}
  // A loop has nothing to run and is not done: wait for input or a posted message, or until the
  // next timer is due, then return. May throw to abandon the loop. GUI thread.
  virtual void idle(const LoopInfo& loop) = 0;
  // A message was posted. Any thread; must not call into the model.
  virtual void wake() {}
};

// The installed host; the plain headless host when none is installed. The plain host answers
// every message box with its default button and waits on the message queue.
Host& host();

// Installs `h` (not owned) for the lifetime of the guard.
class HostGuard {
 public:
  explicit HostGuard(Host& h);
  ~HostGuard();
  HostGuard(const HostGuard&) = delete;
  HostGuard& operator=(const HostGuard&) = delete;

 private:
  Host* previous_;
};

}  // namespace gui

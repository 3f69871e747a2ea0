// The thread that watches an open port for received characters and tells the GUI thread by a
// posted message. It touches no window: it only posts by handle.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/gui/window_handle.h"

namespace serial {

// Event-mask bit for received characters; other bits are accepted and ignored.
constexpr std::uint32_t EV_RXCHAR = 0x0001;

// Posted by the watcher when the device went away (hang-up or error): wParam the errno, lParam
// the descriptor watched, so that a window told by several ports knows which one. The GUI
// thread decides what to show; the watcher then waits only for its stop.
constexpr std::uint32_t kWatchErrorMessage = 0x8000 + 0x44;

class Watcher {
 public:
  Watcher() = default;
  ~Watcher() { stop(); }
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  // Starts watching `fd` (not owned; must stay open until stop returns). Posts WM_COMMNOTIFY
  // (wParam 1, lParam 0) to `window` once per wait that saw new characters arrive, none when
  // `window` is kNoHandle. False when a watcher runs already or the thread cannot start.
  bool start(int fd, gui::Handle window, std::uint32_t mask);
  // Asks the thread to end and waits until it has. True also when none ran.
  bool stop();
  bool running() const { return thread_.joinable(); }
  // Called after the owner took characters from the queue: whatever waits from now on counts
  // as new, so an arrival right after a read is never mistaken for what was already reported.
  // At worst one notification too many, never one too few. Any thread.
  void rearm();

 private:
  void run(int fd, gui::Handle window, std::uint32_t mask);

  std::thread thread_;
  int wakeFd_ = -1;                 // eventfd that ends a wait on stop
  std::atomic<bool> stop_{false};   // asked to end
  std::atomic<bool> ended_{false};  // the thread's last act
  std::atomic<bool> rearm_{false};  // the owner read since the last look
};

}  // namespace serial

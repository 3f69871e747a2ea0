#include "platform/gui/event_loop.h"

#include <atomic>

#include "platform/gui/desktop.h"
#include "platform/gui/dialog_manager.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/timers.h"
#include "platform/xbase/clock.h"
#include "platform/xbase/error_handler.h"

namespace gui {
namespace {

std::atomic<bool> quitting{false};
int depth = 0;
int deliveries = 0;  // posted messages and ticks being run, each inside the one before

// The window whose next character message is dropped: its key went to an accelerator or the
// dialog manager, so it was never translated into a character.
Handle untranslated = kNoHandle;

bool isKeyDownMessage(std::uint32_t msg) {
  return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
}
bool isChar(std::uint32_t msg) {
  return msg == WM_CHAR || msg == WM_SYSCHAR;
}

// A document's keys first, then accelerators, then the dialog manager, as the program's loop and a
// dialog's loop do; true when the message was taken.
bool translate(Window& w, const Message& msg) {
  if (isChar(msg.msg) && untranslated == w.handle()) {
    untranslated = kNoHandle;
    return true;
  }
  if (!isKeyDownMessage(msg.msg) && !isChar(msg.msg)) return false;
  // Marked before the key acts: a modal loop its command opens runs the key's character, which
  // must not act a second time there.
  if (isKeyDownMessage(msg.msg)) untranslated = w.handle();
  bool taken =
      translateDocumentKey(w, msg) || translateAccelerator(w, msg) || isDialogMessage(w, msg);
  if (!taken && isKeyDownMessage(msg.msg) && untranslated == w.handle()) untranslated = kNoHandle;
  return taken;
}

// Runs `msg` at the event-loop boundary.
void deliver(Handle target, const Message& msg) {
  Window* w = findWindow(target);
  if (!w) return;  // ended since it was posted
  std::shared_ptr<Window> keep = w->weak_from_this().lock();
  struct Delivery {
    Delivery() { ++deliveries; }
    ~Delivery() { --deliveries; }
  } running;
  xbase::callAtBoundary([&] {
    if (!translate(*w, msg)) sendMessage(*w, msg.msg, msg.wParam, msg.lParam);
  });
}

}  // namespace

std::int64_t sendMessage(Window& w, std::uint32_t msg, std::uint64_t wParam, std::int64_t lParam) {
  if (!w.alive()) return 0;
  // The receiver may end itself while it handles the message; it stays an object until then.
  std::shared_ptr<Window> keep = w.weak_from_this().lock();
  return w.dispatch(Message{msg, wParam, lParam});
}

std::int64_t sendMessage(Handle h, std::uint32_t msg, std::uint64_t wParam, std::int64_t lParam) {
  Window* w = findWindow(h);
  return w ? sendMessage(*w, msg, wParam, lParam) : 0;
}

void postMessage(Handle h, std::uint32_t msg, std::uint64_t wParam, std::int64_t lParam) {
  messageQueue().post(h, Message{msg, wParam, lParam});
  host().wake();
}

bool pumpOne() {
  if (auto posted = messageQueue().take()) {
    deliver(posted->target, posted->message);
    return true;
  }
  if (auto tick = takeDueTimer(xbase::clock().now())) {
    deliver(tick->window, Message{WM_TIMER, tick->id, 0});
    return true;
  }
  return false;
}

void processPending() {
  while (pumpOne()) {
  }
}

bool runUntil(const std::function<bool()>& done, const LoopInfo& info) {
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  } nested;
  for (;;) {
    if (done()) return true;
    if (quitting.load()) return false;
    if (!pumpOne()) host().idle(info);
  }
}

void postQuitMessage() {
  quitting.store(true);
  host().wake();
}
bool quitRequested() {
  return quitting.load();
}
void clearQuit() {
  quitting.store(false);
}

int loopDepth() {
  return depth;
}

int deliveryDepth() {
  return deliveries;
}

}  // namespace gui

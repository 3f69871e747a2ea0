// Sending, posting and the nested message loops of the GUI thread.
//
// sendMessage runs the receiver's DISPATCH at once, inside the sender (re-entrant); postMessage
// queues the message, and it runs after the current message, in the order posted. Loops take one
// queued message at a time, so nested loops keep the global order. A timer that is due runs when
// no posted message is waiting. Each posted message and timer tick runs at the event-loop
// boundary: a run-time error raised in a handler reaches the error handler and the loop goes on.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/gui/host.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handle.h"

namespace gui {

// Runs w's DISPATCH with the message and returns its result. GUI thread.
std::int64_t sendMessage(Window& w, std::uint32_t msg, std::uint64_t wParam = 0,
                         std::int64_t lParam = 0);
// The same by handle; 0 when no live window has the handle.
std::int64_t sendMessage(Handle h, std::uint32_t msg, std::uint64_t wParam = 0,
                         std::int64_t lParam = 0);

// Queues the message for the window with handle `h`. Safe from any thread; never calls GUI code.
void postMessage(Handle h, std::uint32_t msg, std::uint64_t wParam = 0, std::int64_t lParam = 0);
inline void postMessage(const Window& w, std::uint32_t msg, std::uint64_t wParam = 0,
                        std::int64_t lParam = 0) {
  postMessage(w.handle(), msg, wParam, lParam);
}

// Runs the oldest posted message, or else the timer due first; false when there was nothing.
bool pumpOne();
// Runs every waiting message and due timer, including those that arrive meanwhile, and returns
// when none is left (the progress dialog's pump).
void processPending();
// Runs messages, asking the host to wait whenever there is nothing to run, until `done` is true
// (checked before each message) or the application is asked to quit. Returns whether `done`
// ended the loop.
bool runUntil(const std::function<bool()>& done, const LoopInfo& info = {});

// Asks every running loop to return, innermost first. Stays asked until cleared.
void postQuitMessage();
bool quitRequested();
void clearQuit();

// How many loops run inside each other at the moment (0 outside any).
int loopDepth();
// How many posted messages and timer ticks run at the moment, each inside the one before: 1 in
// a handler the program's loop called, more in one a long job's own pump called (0 outside any).
int deliveryDepth();

}  // namespace gui

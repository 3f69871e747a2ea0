// Window timers on the model clock (xbase::clock()): each (window, id) pair has one timer, which
// is due every interval from the moment it was set. Ticks reach the window as WM_TIMER with
// wParam = id, delivered by the loops (event_loop.h) when no posted message waits; a timer
// behind by more than one interval ticks once and is due again an interval later; one due more
// than an interval ahead (the clock was set back) is due an interval from now. GUI thread.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/window_handle.h"
#include "platform/xbase/clock.h"

namespace gui {

using TimePoint = xbase::Clock::TimePoint;

// Intervals below this count as this (as on Windows).
constexpr std::uint32_t kMinTimerMs = 10;

// Sets or resets timer `id` of window `h`; false for kNoHandle.
bool setTimer(Handle h, std::uint32_t id, std::uint32_t intervalMs);
// Stops the timer; false when it does not exist.
bool killTimer(Handle h, std::uint32_t id);
// Stops every timer of the window.
void killTimers(Handle h);
bool hasTimer(Handle h, std::uint32_t id);

// When the next timer is due; nothing when no timer is set.
std::optional<TimePoint> nextTimerDue();

struct Tick {
  Handle window;
  std::uint32_t id;
};
// The timer due earliest at `now` (ties: the one set first), re-armed for its next tick; nothing
// when none is due.
std::optional<Tick> takeDueTimer(TimePoint now);

}  // namespace gui

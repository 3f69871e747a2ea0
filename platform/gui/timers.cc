#include "platform/gui/timers.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace gui {
namespace {

struct Timer {
  Handle window;
  std::uint32_t id;
  std::chrono::milliseconds interval;
  TimePoint due;
  std::uint64_t order;  // when it was set, for ties
};

struct Timers {
  std::vector<Timer> list;  // few at a time: a linear scan is the cheapest
  std::uint64_t nextOrder = 0;
};

Timers& timers() {
  static Timers t;
  return t;
}

auto find(Handle h, std::uint32_t id) {
  auto& list = timers().list;
  return std::find_if(list.begin(), list.end(),
                      [&](const Timer& t) { return t.window == h && t.id == id; });
}

// The model clock is the wall clock, which the user or a time server may set back: a timer
// would then wait out the whole step. As a tick count keeps it, no timer is due more than its
// interval from now.
void rearmAfterClockSetBack(TimePoint now) {
  for (Timer& t : timers().list)
    if (t.due - now > t.interval) t.due = now + t.interval;
}

}  // namespace

bool setTimer(Handle h, std::uint32_t id, std::uint32_t intervalMs) {
  if (h == kNoHandle) return false;
  std::chrono::milliseconds interval(std::max(intervalMs, kMinTimerMs));
  Timer t{h, id, interval, xbase::clock().now() + interval, timers().nextOrder++};
  if (auto it = find(h, id); it != timers().list.end())
    *it = t;
  else
    timers().list.push_back(t);
  return true;
}

bool killTimer(Handle h, std::uint32_t id) {
  auto it = find(h, id);
  if (it == timers().list.end()) return false;
  timers().list.erase(it);
  return true;
}

void killTimers(Handle h) {
  std::erase_if(timers().list, [h](const Timer& t) { return t.window == h; });
}

bool hasTimer(Handle h, std::uint32_t id) {
  return find(h, id) != timers().list.end();
}

std::optional<TimePoint> nextTimerDue() {
  const auto& list = timers().list;
  if (list.empty()) return std::nullopt;
  rearmAfterClockSetBack(xbase::clock().now());
  return std::min_element(list.begin(), list.end(),
                          [](const Timer& a, const Timer& b) { return a.due < b.due; })
      ->due;
}

std::optional<Tick> takeDueTimer(TimePoint now) {
  auto& list = timers().list;
  rearmAfterClockSetBack(now);
  auto best = list.end();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->due > now) continue;
    if (best == list.end() || it->due < best->due ||
        (it->due == best->due && it->order < best->order))
      best = it;
  }
  if (best == list.end()) return std::nullopt;
  best->due += best->interval;
  if (best->due <= now) best->due = now + best->interval;
  return Tick{best->window, best->id};
}

}  // namespace gui

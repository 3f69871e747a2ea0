// VELTIMER: a periodic window timer bound to an owner window. START sets the platform timer on
// the owner with the object's own id, so each tick reaches the owner as WM_TIMER (275) with
// wParam = ID(); the owner recognises its timer by comparing that parameter with ID() in its
// DISPATCH (or its timer(id) handler). Nothing is called on the owner by the timer itself.
//
// Ids come from one process-wide counter: the first timer of a run gets 1, each new timer the
// next number, and no id is handed out twice, also after a timer is gone. Destroying a running
// VELTIMER leaves the platform timer set (the owner stops it in its close handling); a destroyed
// owner window takes its timers with it. GUI thread only.
#pragma once

#include <cstdint>

#include "platform/gui/window.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace framework {

class VELTIMER : public xbase::Object {
 public:
  static constexpr std::uint32_t kDefaultIntervalMs = 1000;

  // Stores owner (may be null) and interval and takes the next id; the timer starts stopped.
  // Raises a run-time overflow error when 65535 ids have been handed out in this run.
  explicit VELTIMER(gui::Window* owner, std::uint32_t intervalMs = kDefaultIntervalMs);
  VELTIMER(const VELTIMER&) = delete;
  VELTIMER& operator=(const VELTIMER&) = delete;

  xbase::Symbol className() const override;

  std::uint16_t id() const { return id_; }
  bool running() const { return running_; }
  std::uint32_t interval() const { return intervalMs_; }
  // The owner; null when none was given or the window is gone.
  gui::Window* owner() const;

  // True only when this call set the platform timer: false when already running, without an
  // owner, or when the platform refused (the owner window is destroyed).
  bool start();
  // Kills the platform timer when running; otherwise nothing.
  void stop();
  // Stores a new owner (null is ignored); a running timer moves to it. Returns the owner.
  gui::Window* setOwner(gui::Window* owner);
  // Stores a new interval; a running timer restarts with it. Returns the interval.
  std::uint32_t setInterval(std::uint32_t intervalMs);

 private:
  xbase::ObjectRef owner_;    // checked: reads null once the window is gone
  std::uint32_t intervalMs_;  // milliseconds between ticks
  std::uint16_t id_;          // unique within the run
  bool running_ = false;      // the platform timer is set
};

// Registers VELTIMER for calls by name and creation by name: VELTIMER(owner, [interval]) with
// 1000 ms when the interval is NIL; ID, RUNNING, OWNER (read/write), INTERVAL (read/write),
// START, STOP. The start-up calls it once.
void registerVelTimerClass();

// Tests only: sets the last id handed out (0: the start of a run).
void setLastTimerIdForTesting(std::uint16_t last);

}  // namespace framework

/*
 * Keeps a platform timer on an owner window in step with a small state object. running_ records
 * whether the platform timer is set, and start and stop are the two places that change it. Changes
 * of owner or interval go through stop, store, start, so the platform never runs with values that
 * differ from the stored ones. The registration at the end exposes the same methods by name.
 */
#include "framework/veltimer.h"

#include <limits>

#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"

namespace framework {
namespace {

std::uint16_t lastTimerId = 0;  // the last id handed out in this run

std::uint16_t nextTimerId() {
  // Checked before the increment, which would otherwise wrap to 0 and hand out old ids again:
  // after 65534 comes 65535, and the next request raises.
  if (lastTimerId == std::numeric_limits<std::uint16_t>::max()) {
    xbase::Error error;
    error.kind = xbase::ErrorKind::kOverflow;
    error.operation = "VELTIMER:INIT";
    error.className = xbase::Symbol("VELTIMER");
    error.description = "No timer identifier left in this run";
    xbase::raiseError(std::move(error));
  }
  return ++lastTimerId;
}

}  // namespace

VELTIMER::VELTIMER(gui::Window* owner, std::uint32_t intervalMs)
    : owner_(owner ? xbase::ObjectRef::checked(*owner) : xbase::ObjectRef()),
      intervalMs_(intervalMs),
      id_(nextTimerId()) {}

xbase::Symbol VELTIMER::className() const {
  static const xbase::Symbol name("VELTIMER");
  return name;
}

gui::Window* VELTIMER::owner() const {
  return dynamic_cast<gui::Window*>(owner_.get());
}

bool VELTIMER::start() {
  gui::Window* w = owner();
  if (running_ || !w) return false;
  running_ = w->setTimer(id_, intervalMs_);
  return running_;
}

void VELTIMER::stop() {
  if (!running_) return;
  // With the owner gone there is no window to ask, but the flag is still cleared so that a later
  // start can succeed.
  if (gui::Window* w = owner()) w->killTimer(id_);
  running_ = false;
}

gui::Window* VELTIMER::setOwner(gui::Window* owner) {
  if (owner) {
    bool wasRunning = running_;
    // Must run while owner_ is still the old window, since killTimer goes to that one; wasRunning
    // is read first because stop clears the flag.
    stop();
    owner_ = xbase::ObjectRef::checked(*owner);
    if (wasRunning) start();
  }
  return this->owner();
}

std::uint32_t VELTIMER::setInterval(std::uint32_t intervalMs) {
  bool wasRunning = running_;
  stop();
  intervalMs_ = intervalMs;
  // If the platform refuses the restart, the timer stays stopped with the new interval stored; the
  // result does not show this, running() does.
  if (wasRunning) start();
  return intervalMs_;
}

void registerVelTimerClass() {
  xbase::defineClass<VELTIMER>("VELTIMER")
      .factory([](gui::Window* owner, xbase::Value interval) {
        std::uint32_t ms = VELTIMER::kDefaultIntervalMs;
        if (!interval.isNil())
          ms = static_cast<std::uint32_t>(xbase::detail::unsignedArg(
              interval, {xbase::Symbol("VELTIMER"), xbase::Symbol("VELTIMER")}, 2,
              std::numeric_limits<std::uint32_t>::max()));
        return std::make_shared<VELTIMER>(owner, ms);
      })
      .access("ID", [](VELTIMER& t) { return static_cast<double>(t.id()); })
      .access("RUNNING", &VELTIMER::running)
      .access("OWNER", &VELTIMER::owner)
      .assign("OWNER", &VELTIMER::setOwner)
      .access("INTERVAL", [](VELTIMER& t) { return static_cast<double>(t.interval()); })
      .assign("INTERVAL", &VELTIMER::setInterval)
      .method("START", &VELTIMER::start)
      .method("STOP", &VELTIMER::stop);
}

void setLastTimerIdForTesting(std::uint16_t last) {
  lastTimerId = last;
}

}  // namespace framework

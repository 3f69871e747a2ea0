/*
 * Turns ticks of the link's own timer into calls of the subclass's readMode and readQrg, and ends
 * the link's ties to the shell. Timer calls made before makeTimer has run do nothing, so a
 * subclass can make the timer late.
 */
#include "station/links/rig_program_link.h"

#include "platform/gui/messages.h"
#include "platform/xbase/object_model.h"

namespace station::links {

namespace {

using xbase::Symbol;
using xbase::Value;

// A null owner, a missing property and a value that is not logical all count as false, so an
// unforced stopTimer then goes through.
bool ownerSays(gui::Window* owner, const char* property) {
  if (!owner || !xbase::hasAccess(*owner, Symbol(property))) return false;
  const Value v = xbase::get(*owner, Symbol(property));
  return v.isLogic() && v.asLogic();
}

}  // namespace

RigProgramLink::RigProgramLink(gui::Window* owner, const gui::LayoutSpec* layout)
    : DTAWINDOW(owner, layout) {}

RigProgramLink::~RigProgramLink() = default;

void RigProgramLink::makeTimer() {
  timer_ = std::make_shared<framework::VELTIMER>(this, kPollIntervalMs);
}

void RigProgramLink::startTimer() {
  if (timer_) timer_->start();
}

void RigProgramLink::stopTimer(bool force) {
  if (!timer_) return;
  gui::Window* shell = owner();
  if (force || (!ownerSays(shell, "ISCALLINACTIVE") && !ownerSays(shell, "ISTRANSCEIVERACTIVE")))
    timer_->stop();
}

void RigProgramLink::putInterval(std::uint16_t milliseconds) {
  if (timer_) timer_->setInterval(milliseconds);
}

std::int64_t RigProgramLink::dispatch(const gui::Message& m) {
  const std::int64_t result = DTAWINDOW::dispatch(m);
  if (m.msg == gui::WM_TIMER && timer_ && m.wParam == timer_->id()) {
    // Held: a read may end the link.
    std::shared_ptr<gui::Window> keep = shared_from_this();
    // Forced, because an unforced stop would leave the timer running while either window is open.
    stopTimer(true);
    readMode();
    readQrg();
    startTimer();
  }
  return result;
}

void RigProgramLink::endWindow() {
  if (timer_) timer_->stop();
  if (gui::Window* shell = owner())
    xbase::sendIfPresent(*shell, Symbol("UNREGISTERCHILD"), {Value::checked(*this)});
  windows_.removeCallInput();
  windows_.removeTransceiver();
}

}  // namespace station::links

/*
 * Draws a running UTC clock. A timer tick only invalidates the control; the paint that follows
 * reads the system time, keeps it in text_ and draws it. Each message then passes the kept text to
 * the owner, which therefore gets the time on screen and not a fresh reading. The timer runs from
 * construction until destroy or the destructor stops it.
 */
#include "qso/entry/ccutczeit.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/desktop.h"
#include "platform/os/time_zone.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/clock_owner.h"
#include "settings/settings.h"

namespace qso {

gui::Color clockTextColor() {
  return gui::Color{std::uint32_t(settings::definitions().DEF_IF_CLOCK_FG)};
}

// Two zeros would be black on black, so white replaces the background. A text colour of 255 with
// background 0 keeps its black background.
gui::Color clockBackColor() {
  const auto& d = settings::definitions();
  if (d.DEF_IF_CLOCK_FG == 0 && d.DEF_IF_CLOCK_BG == 0) return gui::RGB(255, 255, 255);
  return gui::Color{std::uint32_t(d.DEF_IF_CLOCK_BG)};
}

// One pixel less than the control, but at least 1: height 20 gives 19, and height 0, as at
// creation by name, gives 1.
gui::Font clockFont(int height) {
  gui::Font font("Arial", 8, gui::FW_SEMIBOLD);
  font.pixelHeight = std::max(1, height - 1);
  return font;
}

CCUTCZEIT::CCUTCZEIT(gui::Window* owner, int id, gui::Point origin, gui::Size size,
                     std::uint32_t style, bool dataAware)
    : gui::CustomControl(owner, id, origin, size, style, dataAware), font_(clockFont(size.height)) {
  resized();
  timer_ = std::make_unique<framework::VELTIMER>(this, kClockIntervalMs);
  timer_->start();
}

CCUTCZEIT::~CCUTCZEIT() {
  if (timer_) timer_->stop();
}

xbase::Symbol CCUTCZEIT::className() const {
  static const xbase::Symbol name("CCUTCZEIT");
  return name;
}

// Stopped before the base tears the window down, as the ticks are addressed to it.
void CCUTCZEIT::destroy() {
  if (timer_) timer_->stop();
  gui::CustomControl::destroy();
}

std::int64_t CCUTCZEIT::dispatch(const gui::Message& m) {
  // The id check lets other timers pass without a redraw, and the null check covers messages that
  // arrive before the constructor has made the timer.
  if (m.msg == gui::WM_TIMER && timer_ && m.wParam == timer_->id()) REPAINT();
  // Before the first paint there is no time to hand on; an empty one would blank the end time.
  if (auto* owner = dynamic_cast<ClockOwner*>(owner_.get()); owner && !text_.empty())
    owner->TIMERENDTIME(text_);
  // The base comes last, so a time drawn while it handles this message reaches the owner with the
  // next one.
  return gui::CustomControl::dispatch(m);
}

void CCUTCZEIT::resized() {
  // A layout sizes its controls after making them, so the height is taken at each resize.
  font_ = clockFont(size().height);
  gui::CustomControl::resized();
}

void CCUTCZEIT::REPAINT() {
  invalidate(true);
}

void CCUTCZEIT::expose(gui::Canvas& canvas, gui::Rect area) {
  gui::CustomControl::expose(canvas, area);
  // The background must come first: the text is drawn transparently and would otherwise lie over
  // the old digits.
  DRAWBACKGROUND(canvas);
  DRAWTXT(canvas);
}

void CCUTCZEIT::DRAWBACKGROUND(gui::Canvas& canvas) {
  canvas.fillRect(canvasArea(), gui::Brush(clockBackColor()));
}

void CCUTCZEIT::DRAWTXT(gui::Canvas& canvas) {
  text_ = os::utcClockText();
  canvas.save();
  canvas.setFont(font_);
  canvas.setTextColor(clockTextColor());
  canvas.setBackMode(gui::BackMode::kTransparent);
  gui::Rect box{1, 0, size().width - 1, size().height};
  canvas.drawText(box, text_, gui::DT_LEFT | gui::DT_VCENTER | gui::DT_SINGLELINE);
  canvas.restore();
}

void CCUTCZEIT::PUTOWNEROBJ(xbase::Object* owner) {
  owner_ = owner ? xbase::ObjectRef::checked(*owner) : xbase::ObjectRef();
}

void registerClockClass() {
  xbase::ClassDef<CCUTCZEIT> def("CCUTCZEIT");
  def.inherits("CUSTOMCONTROL")
      .factory([](gui::Window* owner, int id) {
        return gui::create<CCUTCZEIT>(owner, id, gui::Point{}, gui::Size{}).get();
      })
      .method("PUTOWNEROBJ", [](CCUTCZEIT& c, xbase::Object* owner) { c.PUTOWNEROBJ(owner); })
      .method("REPAINT", &CCUTCZEIT::REPAINT);
}

}  // namespace qso

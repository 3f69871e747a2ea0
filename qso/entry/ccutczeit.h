// CCUTCZEIT: the logging clock of the QSO entry window, a control that shows the current UTC time
// "HH:MM:SS" and redraws itself five times a second. Every event it receives hands the time last
// drawn to its clock owner's TIMERENDTIME (a ClockOwner), which lets the end time of a running
// contact follow the clock. UTC is the system's, whatever the time zone, read afresh at each paint,
// as are the colours. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/veltimer.h"
#include "platform/gui/custom_control.h"
#include "platform/gui/gdi_objects.h"

namespace qso {

// Milliseconds between two redraws.
inline constexpr std::uint32_t kClockIntervalMs = 200;

// The clock colours of the settings (Windows colour values); both 0 give black on white.
gui::Color clockTextColor();
gui::Color clockBackColor();
// The font of a clock `height` pixels high: its digits fill the control.
gui::Font clockFont(int height);

class CCUTCZEIT : public gui::CustomControl {
 public:
  // The base control's six creation arguments. Starts the clock at once.
  CCUTCZEIT(gui::Window* owner, int id, gui::Point origin, gui::Size size, std::uint32_t style = 0,
            bool dataAware = false);
  ~CCUTCZEIT() override;
  xbase::Symbol className() const override;

  std::int64_t dispatch(const gui::Message& m) override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;
  void destroy() override;
  void resized() override;

  // The whole control to be redrawn, background included.
  void REPAINT();
  void DRAWBACKGROUND(gui::Canvas& canvas);
  // Computes the clock text and draws it.
  void DRAWTXT(gui::Canvas& canvas);
  // The object whose TIMERENDTIME is called; null, or an object that is no ClockOwner: none.
  void PUTOWNEROBJ(xbase::Object* owner);

  // The time last drawn; "" before the first paint.
  const std::string& clockText() const { return text_; }
  // The window's timer event stays callable beside the accessor.
  using gui::Window::timer;
  const framework::VELTIMER* timer() const { return timer_.get(); }
  const gui::Font& font() const { return font_; }

 private:
  std::unique_ptr<framework::VELTIMER> timer_;  // the redraw tick, owned by the control
  gui::Font font_;                              // made once, from the control's height
  std::string text_;                            // the time last drawn
  xbase::ObjectRef owner_;                      // checked: reads null once the owner is gone
};

// Registers CCUTCZEIT for creation by name (owner, id; a layout places it) with PUTOWNEROBJ
// and REPAINT.
void registerClockClass();

}  // namespace qso

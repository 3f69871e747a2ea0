/*
 * Turns a press and release on a button into a message posted to its field. The field is kept as a
 * handle and looked up at release, not held by pointer.
 */
#include "framework/controls/field_button_click.h"

#include "framework/controls/rightsle.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"

namespace framework {

FieldButtonClick::FieldButtonClick(gui::Window* field)
    : field_(field ? field->handle() : gui::kNoHandle) {}

gui::Window* FieldButtonClick::field() const {
  return gui::findWindow(field_);
}

std::optional<std::int64_t> FieldButtonClick::dispatch(gui::Button& button, const gui::Message& m) {
  if (m.msg == gui::WM_LBUTTONDOWN) {
    pressed_ = true;
    gui::setCapture(button);
    return std::nullopt;
  }
  if (m.msg != gui::WM_LBUTTONUP || !pressed_) return std::nullopt;
  pressed_ = false;
  // A window that took the capture between press and release keeps it.
  if (gui::captureWindow() == &button) gui::releaseCapture();
  button.setPushed(false);
  if (auto* f = dynamic_cast<RIGHTSLE*>(field())) {
    f->LSENDFROMBUTTON = true;
    gui::postMessage(*f, NMESSAGE);
  }
  return 1;
}

}  // namespace framework

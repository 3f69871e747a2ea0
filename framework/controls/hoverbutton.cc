/*
 * Keeps the hover and pressed flags that painting reads and drives them from window messages.
 * Mouse messages go through trackMouse, which compares the cursor with the button's area, takes or
 * gives up the capture and repaints at once. BM_SETSTATE sets the pressed flag, and losing the
 * capture ends the hover. Unless a case returns early, the message then goes on to the push
 * button's own dispatch.
 */
#include "framework/controls/hoverbutton.h"

#include "framework/controls/image_helpers.h"
#include "platform/gui/event_loop.h"
#include "platform/xbase/object_model.h"

namespace framework {

HOVERBUTTON::HOVERBUTTON(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : gui::PushButton(owner, id, std::move(caption), style) {
  // Button types are values, not separate flags, so the old type is cleared before the owner-draw
  // type goes in.
  setStyle((this->style() & ~gui::BS_TYPEMASK) | gui::BS_OWNERDRAW);
  textColor_ = RGB2COLOR(gui::sysColor(gui::COLOR_BTNTEXT).value);
  BACKGROUND(std::make_shared<gui::Brush>(RGB2COLOR(gui::sysColor(gui::COLOR_BTNFACE).value)));
  SHOWFOCUS = hasStyle(gui::WS_TABSTOP);
}

xbase::Symbol HOVERBUTTON::className() const {
  static const xbase::Symbol name("HOVERBUTTON");
  return name;
}

void HOVERBUTTON::BACKGROUND(std::shared_ptr<gui::Brush> brush) {
  background_ = std::move(brush);
  // A null brush leaves the window's background colour as it was.
  if (background_) setBackground(background_->color.value);
}

void HOVERBUTTON::BACKGROUNDHOVER(std::shared_ptr<gui::Brush> brush) {
  backgroundHover_ = std::move(brush);
}

std::shared_ptr<gui::Brush> HOVERBUTTON::BACKGROUNDHOVERCOLOR(gui::Color color) {
  // The brush held before is released with the button's reference unless someone else holds it.
  backgroundHover_ = std::make_shared<gui::Brush>(color);
  return backgroundHover_;
}

void HOVERBUTTON::ICON(std::optional<gui::Icon> icon) {
  ICONSIZE = icon && !icon->empty() ? icon->size() : gui::Size{0, 0};
  icon_ = std::move(icon);
  gui::Window::invalidate(false);
}

void HOVERBUTTON::BITMAP(std::optional<gui::Bitmap> bitmap) {
  bitmap_ = std::move(bitmap);
  // Painting makes a gray copy only when there is none, so a kept one would still show the old
  // picture.
  grayCopy_.reset();
}

void HOVERBUTTON::NOTIFYBUTTONSTATE(const gui::Message& m) {
  static const xbase::Symbol kChanged("BUTTONSTATECHANGED");
  if (gui::Window* o = owner()) xbase::sendIfPresent(*o, kChanged, {xbase::Value(double(m.msg))});
}

void HOVERBUTTON::repaintNow() {
  gui::Window::invalidate(false);
  ++hoverRepaints_;
  drawItem(gui::ODA_DRAWENTIRE);
}

void HOVERBUTTON::trackMouse(const gui::Message& m) {
  const gui::Point p = screenToClient(gui::cursorPos());
  const gui::Rect area = canvasArea();
  // The right and bottom edges are outside: at width 80, x runs from 0 to 79.
  const bool inside = p.x >= 0 && p.y >= 0 && p.x < area.width && p.y < area.height;
  if (inside && !MOUSEOVER) {
    // Set before the capture and the owner's notification, so a mouse message handled during
    // either does not start the hover again.
    MOUSEOVER = true;
    if (gui::captureWindow() != this) {
      gui::setCapture(*this);
      NOTIFYBUTTONSTATE(m);
    }
    if (cursor_) gui::setCursorShape(*cursor_);
    repaintNow();
  } else if (!inside && MOUSEOVER) {
    MOUSEOVER = false;
    // While the left button is held the capture stays, so that the release still comes here.
    if (!(m.wParam & gui::MK_LBUTTON) && gui::captureWindow() == this) gui::releaseCapture();
    // Losing the capture notifies the owner, whose code may destroy the button.
    if (alive()) repaintNow();
  }
}

std::int64_t HOVERBUTTON::dispatch(const gui::Message& m) {
  switch (m.msg) {
    case gui::WM_MOUSEMOVE:
    case gui::WM_LBUTTONDOWN:
    case gui::WM_LBUTTONUP:
      trackMouse(m);
      if (!alive()) return 0;
      break;
    case gui::BM_SETSTATE:
      // Only a change counts: a second press message does not notify again, and a release clears
      // the flag silently.
      if ((m.wParam != 0) != BUTTONDOWN) {
        BUTTONDOWN = m.wParam != 0;
        if (BUTTONDOWN) NOTIFYBUTTONSTATE(m);
      }
      break;
    case gui::WM_CAPTURECHANGED:
      if (gui::Handle(m.lParam) != handle()) {
        // Only a capture the button still holds is released: the new holder keeps its own.
        if (gui::captureWindow() == this) gui::releaseCapture();
        MOUSEOVER = false;
        NOTIFYBUTTONSTATE(m);
        gui::Window::invalidate(false);
      }
      break;
    case gui::WM_GETDLGCODE:
      // 13 is the Enter key. Claiming it brings it here as WM_KEYDOWN instead of letting the
      // dialog use it for its default button.
      return gui::DLGC_BUTTON | (m.wParam == 13 ? gui::DLGC_WANTALLKEYS : 0);
    case gui::WM_KEYDOWN:
      // Enter sends the owner the command of a click: the id in the low word, BN_CLICKED in the
      // high word. The handler may destroy the button, so alive() is checked next.
      if (m.wParam == 13 && owner())
        gui::sendMessage(
            *owner(), gui::WM_COMMAND,
            std::uint64_t(controlId() & 0xFFFF) | (std::uint64_t(gui::BN_CLICKED) << 16),
            std::int64_t(handle()));
      if (!alive()) return 0;
      break;
    case gui::WM_STYLECHANGED:
      if (gui::Window* o = owner(); o && !o->isChild()) {
        const auto answer = std::uint64_t(gui::sendMessage(*o, gui::DM_GETDEFID));
        // The high word says whether the dialog has a default button, the low word is its id.
        ISDEFAULT = (answer >> 16) == gui::DC_HASDEFID && int(answer & 0xFFFF) == controlId();
      }
      break;
    case gui::WM_KILLFOCUS:
      if (gui::Handle(m.wParam) == handle()) return 1;
      break;
    default:
      break;
  }
  return gui::PushButton::dispatch(m);
}

void HOVERBUTTON::destroy() {
  grayCopy_.reset();
  icon_.reset();
  iconHover_.reset();
  iconDisabled_.reset();
  bitmap_.reset();
  bitmapHover_.reset();
  bitmapDisabled_.reset();
  ICONSIZE.reset();
  gui::PushButton::destroy();
}

}  // namespace framework

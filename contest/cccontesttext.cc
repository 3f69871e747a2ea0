/*
 * Draws the tail of a stored text in a custom control. CTEXT keeps the text and asks for a
 * repaint; the paint arrives in expose, which fills the background and then draws what shownText
 * cuts out. The start position is asked of the owning form at each paint and not stored here, so a
 * change of it shows after the next repaint.
 */
#include "contest/cccontesttext.h"

#include "platform/gui/canvas.h"
#include "platform/gui/data_window.h"
#include "platform/gui/gdi_objects.h"
#include "platform/xbase/strings.h"

namespace contest {

CCCONTESTTEXT::CCCONTESTTEXT(gui::Window* owner, int id, gui::Point origin, gui::Size size)
    : gui::CustomControl(owner, id, origin, size) {}

xbase::Symbol CCCONTESTTEXT::className() const {
  static const xbase::Symbol name("CCCONTESTTEXT");
  return name;
}

void CCCONTESTTEXT::CTEXT(std::string_view text) {
  text_ = xbase::ALLTRIM(std::string(text));
  repaint();
}

std::string CCCONTESTTEXT::shownText() const {
  // The control lies on the form surface of its window.
  const gui::Window* window = owner();
  // The position belongs to the form, so a surface is swapped for its form; another kind of owner
  // is asked directly.
  if (const auto* surface = dynamic_cast<const gui::FormSurface*>(window)) window = surface->form();
  const auto* source = dynamic_cast<const StartPositionSource*>(window);
  const std::uint32_t position = source ? source->GETPOS() : 0;
  // With the text "599012", position 4 shows "012" and position 7 nothing. Without the test for 0
  // the subtraction would wrap, and a position far past the end would make substr throw.
  if (position == 0 || position > text_.size()) return {};
  return text_.substr(position - 1);
}

void CCCONTESTTEXT::expose(gui::Canvas& /*canvas*/, gui::Rect /*area*/) {
  // The background covers the whole control, so it has to come before the digits.
  DRAWBACKGROUND();
  DRAWTEXT();
}

void CCCONTESTTEXT::DRAWBACKGROUND() {
  gui::Canvas* canvas = paintCanvas();
  if (!canvas) return;
  canvas->fillRect({0, 0, size().width, size().height}, gui::Brush(gui::RGB(255, 255, 255)));
}

void CCCONTESTTEXT::DRAWTEXT() {
  gui::Canvas* canvas = paintCanvas();
  const std::string shown = shownText();
  if (!canvas || shown.empty()) return;
  // The font follows the control's height, so the digits grow with the window.
  gui::Font font("Arial", 0);
  font.pixelHeight = size().height;
  // The canvas state is saved and restored so that font, colour and background mode do not leak
  // into later drawing.
  canvas->save();
  canvas->setFont(font);
  canvas->setBackMode(gui::BackMode::kTransparent);
  canvas->setTextColor(gui::RGB(0, 0, 0));
  gui::Rect box{1, 0, size().width - 1, size().height};
  canvas->drawText(box, shown,
                   gui::DT_SINGLELINE | gui::DT_VCENTER | gui::DT_LEFT | gui::DT_NOPREFIX);
  canvas->restore();
}

}  // namespace contest

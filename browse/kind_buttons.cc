/*
 * Resets the buttons to their normal colours first and marks the chosen one afterwards, so an
 * earlier mark disappears without anyone having to remember which button carried it. Only the
 * chosen button is invalidated here, and it is marked even when `buttons` does not contain it.
 */
#include "browse/kind_buttons.h"

#include <memory>

#include "framework/controls/hoverbutton.h"
#include "platform/gui/desktop.h"

namespace browse {

void markKindButton(std::span<framework::HOVERBUTTON* const> buttons,
                    framework::HOVERBUTTON* chosen) {
  const gui::Color face = gui::sysColor(gui::COLOR_BTNFACE);
  for (framework::HOVERBUTTON* b : buttons) {
    if (!b) continue;
    b->TEXTCOLOR(gui::predefinedColor(0));
    b->TEXTCOLORHOVER = gui::predefinedColor(1);
    b->BACKGROUND(std::make_shared<gui::Brush>(gui::RGB(
        gui::GetRValue(face.value), gui::GetGValue(face.value), gui::GetBValue(face.value))));
  }
  if (!chosen) return;
  chosen->BACKGROUND(std::make_shared<gui::Brush>(gui::predefinedColor(6)));
  chosen->TEXTCOLOR(gui::predefinedColor(4));
  chosen->TEXTCOLORHOVER = gui::predefinedColor(4);
  chosen->invalidate();
}

}  // namespace browse

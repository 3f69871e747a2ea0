// What the log windows' layouts share: the bold black label and the bold entry field that the
// log editor's form and the log search are made of. Header only, so that the search library,
// which the log library stands on, takes it too.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"

namespace logbook::layout_rows {

inline constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;
inline constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// A label in the bold font and black; `x` gives the rest (style, resize rule).
constexpr gui::ControlSpec label(std::string_view className, std::string_view name, int id,
                                 gui::Rect dlu, int textId, std::string_view caption,
                                 gui::control_rows::Extras x = {}) {
  x.font = kBold;
  x.textColor = kBlack;
  return gui::control_rows::control(className, name, id, dlu, textId, caption, x);
}

// An SLEBACKGROUND with a tab stop that scrolls sideways, in the bold font; `x` gives the rest
// (field, picture, limit, resize rule, tip, help).
constexpr gui::ControlSpec entry(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, gui::control_rows::Extras x) {
  x.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;
  x.font = kBold;
  return gui::control_rows::control("SLEBACKGROUND", name, id, dlu, textId, caption, x);
}

}  // namespace logbook::layout_rows

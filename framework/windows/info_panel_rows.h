// Layout rows of an information panel that shows what a look-up found: right-aligned labels,
// sunken white value fields, bold push buttons that start disabled and hover buttons. Every row
// keeps its top and height and follows the owner's width with its left edge and width.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"
#include "platform/gui/owner_alignment.h"

namespace framework::panel {

// The fonts are constants so that the constexpr row builders below can use them in layout tables
// built at compile time. Push buttons and group boxes take this one.
inline constexpr gui::FontSpec kBoldFont{
    .face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
inline constexpr gui::FontSpec kTextFont{.face = "MS Sans Serif", .points = 8};
// A different face from the MS Sans Serif of the other rows; merging the two constants would
// change how hover buttons look.
inline constexpr gui::FontSpec kHoverFont{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};

// The text colour is a fixed black, not a system colour, so it does not follow the user's colour
// scheme.
constexpr gui::ControlSpec label(int id, std::string_view name, gui::Rect dlu, int textId,
                                 std::string_view caption) {
  return gui::control_rows::control("VXFIXEDTEXT", name, id, dlu, textId, caption,
                                    {.style = gui::SS_RIGHT,
                                     .font = kTextFont,
                                     .textColor = gui::RGB(0, 0, 0).value,
                                     .ownerAlignment = gui::kScaleWithOwnerWidth});
}

// Has text id 0 and no caption, so the field starts empty and its text must be set at run time.
// With SS_LEFTNOWORDWRAP a text that is too long is clipped at the right edge, not continued on a
// second line.
constexpr gui::ControlSpec value(int id, std::string_view name, gui::Rect dlu) {
  return gui::control_rows::control("VXFIXEDTEXT", name, id, dlu, 0, {},
                                    {.style = gui::SS_LEFTNOWORDWRAP | gui::SS_SUNKEN,
                                     .font = kTextFont,
                                     .textColor = gui::RGB(0, 0, 0).value,
                                     .background = gui::RGB(255, 255, 255).value,
                                     .ownerAlignment = gui::kScaleWithOwnerWidth});
}

// Nothing in the row enables the button again; the panel's window has to do that once the action
// makes sense.
constexpr gui::ControlSpec button(int id, std::string_view name, gui::Rect dlu, int textId,
                                  std::string_view caption, std::string_view tooltip) {
  return gui::control_rows::pushButton(name, id, dlu, textId, caption,
                                       {.style = gui::BS_PUSHBUTTON | gui::WS_DISABLED,
                                        .font = kBoldFont,
                                        .ownerAlignment = gui::kScaleWithOwnerWidth,
                                        .tooltip = tooltip});
}

// Unlike button(), this row starts enabled and takes its caption only as text, with 0 as the text
// id.
constexpr gui::ControlSpec hoverButton(int id, std::string_view name, gui::Rect dlu,
                                       std::string_view caption, std::string_view tooltip) {
  return gui::control_rows::control("HOVERBUTTON", name, id, dlu, 0, caption,
                                    {.style = gui::BS_PUSHBUTTON,
                                     .font = kHoverFont,
                                     .ownerAlignment = gui::kScaleWithOwnerWidth,
                                     .tooltip = tooltip});
}

// The alignment is the caller's choice here: a frame follows the owner's width like the rows
// inside it only when `rule` is kScaleWithOwnerWidth. WS_GROUP starts a new control group for the
// arrow keys of a dialog.
constexpr gui::ControlSpec group(int id, std::string_view name, gui::Rect dlu,
                                 std::string_view caption, std::uint16_t rule) {
  return gui::control_rows::groupBox(
      name, id, dlu, 0, caption,
      {.style = gui::WS_GROUP, .font = kBoldFont, .ownerAlignment = rule});
}

}  // namespace framework::panel

// The rows the reference editors' layouts are made of: the window's three controls, the grid
// page's one grid, and the form page's bound edits and their labels.
#pragma once

#include <string_view>

#include "platform/gui/control_rows.h"
#include "platform/gui/owner_alignment.h"

namespace reference::rows {

inline constexpr gui::FontSpec kLabelFont{.face = "MS Sans Serif", .points = 8};

// Field types of the bound edits.
constexpr gui::FieldSpecRef C(int width) {
  return {'C', width, 0};
}
constexpr gui::FieldSpecRef N(int width) {
  return {'N', width, 0};
}
inline constexpr gui::FieldSpecRef kDate{'D', 8, 0};
inline constexpr std::string_view kDateMask = "99.99.9999";

constexpr gui::ControlSpec deleteButton(int id, gui::Rect dlu) {
  return gui::control_rows::pushButton("PUSH_DELETE", id, dlu, 1270, "&Löschen",
                                       {.font = gui::control_rows::kMsSansSerifBold,
                                        .ownerAlignment = gui::kFollowOwnerCorner,
                                        .tooltip = "Delete record"});
}
constexpr gui::ControlSpec newButton(int id, gui::Rect dlu) {
  return gui::control_rows::pushButton("PUSH_NEW", id, dlu, 1269, "&Neu",
                                       {.font = gui::control_rows::kMsSansSerifBold,
                                        .ownerAlignment = gui::kFollowOwnerBottom,
                                        .tooltip = "Add new record"});
}
constexpr gui::ControlSpec tabControl(int id, gui::Rect dlu) {
  return gui::control_rows::control("TABSTANDARD", "TABCONTROL", id, dlu, 0, {},
                                    {.ownerAlignment = gui::kFollowOwnerSize});
}
constexpr gui::ControlSpec grid(std::string_view name, gui::Rect dlu) {
  return gui::control_rows::control(
      "BRWBBROWSER", name, 100, dlu, 0, {},
      {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize});
}

// An SLEBACKGROUND edit bound to field `name` of `field`'s type and width, with its help
// context ("La_vo_REF_LA"), picture and text limit.
struct FieldEdit {
  std::string_view name;
  int id;
  gui::Rect dlu;
  std::string_view caption;
  gui::FieldSpecRef field;
  std::string_view picture = {};
  int limit = 0;
  std::string_view help = {};
  std::string_view tooltip = {};
};
constexpr gui::ControlSpec fieldEdit(const FieldEdit& e) {
  return gui::control_rows::edit("SLEBACKGROUND", e.name, e.id, e.dlu,
                                 {.caption = e.caption,
                                  .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                                  .font = gui::control_rows::kBoldFont,
                                  .field = e.field,
                                  .picture = e.picture,
                                  .textLimit = e.limit,
                                  .ownerAlignment = gui::kScaleWithOwnerWidth,
                                  .tooltip = e.tooltip,
                                  .helpContext = e.help});
}
// A label of the form; `className` "VXFIXEDTEXT" or "FIXEDTEXT", `font` empty for the dialog's.
constexpr gui::ControlSpec fieldLabel(std::string_view className, std::string_view name, int id,
                                      gui::Rect dlu, int textId, std::string_view caption,
                                      gui::FontSpec font = kLabelFont) {
  return gui::control_rows::control(className, name, id, dlu, textId, caption,
                                    {.font = font, .ownerAlignment = gui::kScaleWithOwnerWidth});
}

// The usual label of a form: VXFIXEDTEXT in the label font.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption) {
  return fieldLabel("VXFIXEDTEXT", name, id, dlu, textId, caption);
}

}  // namespace reference::rows

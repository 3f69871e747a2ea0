// Layout rows by kind, as menus have theirs (menu_rows.h): a row names its control class once and
// gives position and caption in a fixed order; what else it needs (style bits, font, colours, tip,
// help, alignment) comes in designated extras. A layout file brings them in with `using
// namespace gui::control_rows` and keeps a short helper only for a run of rows alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/layout.h"

namespace gui::control_rows {

// The fonts most layouts name.
inline constexpr FontSpec kDialogFont{.face = "MS Shell Dlg", .points = 8};
inline constexpr FontSpec kBoldFont{.face = "Microsoft Sans Serif", .points = 8, .weight = FW_BOLD};
inline constexpr FontSpec kMsSansSerifBold{.face = "MS Sans Serif", .points = 8, .weight = FW_BOLD};

// Everything of a row beyond its kind, place and caption, written as a ControlSpec with only
// those fields set (in the order ControlSpec declares them); style bits are the whole style
// (the kind adds none, so a table says exactly what its control gets).
using Extras = ControlSpec;

// A row of any registered class.
constexpr ControlSpec control(std::string_view className, std::string_view name, int id, Rect dlu,
                              int textId, std::string_view caption, const Extras& x = {}) {
  ControlSpec row = x;
  row.className = className;
  row.name = name;
  row.id = id;
  row.dlu = dlu;
  row.textId = textId;
  row.caption = caption;
  return row;
}

constexpr ControlSpec pushButton(std::string_view name, int id, Rect dlu, int textId,
                                 std::string_view caption, const Extras& x = {}) {
  return control("PUSHBUTTON", name, id, dlu, textId, caption, x);
}
constexpr ControlSpec checkBox(std::string_view name, int id, Rect dlu, int textId,
                               std::string_view caption, const Extras& x = {}) {
  return control("CHECKBOX", name, id, dlu, textId, caption, x);
}
constexpr ControlSpec radioButton(std::string_view name, int id, Rect dlu, int textId,
                                  std::string_view caption, const Extras& x = {}) {
  return control("RADIOBUTTON", name, id, dlu, textId, caption, x);
}
// The titled frame that groups radio buttons.
constexpr ControlSpec radioGroup(std::string_view name, int id, Rect dlu, int textId,
                                 std::string_view caption, const Extras& x = {}) {
  return control("RADIOBUTTONGROUP", name, id, dlu, textId, caption, x);
}
constexpr ControlSpec groupBox(std::string_view name, int id, Rect dlu, int textId,
                               std::string_view caption, const Extras& x = {}) {
  return control("GROUPBOX", name, id, dlu, textId, caption, x);
}
constexpr ControlSpec fixedText(std::string_view name, int id, Rect dlu, int textId,
                                std::string_view caption, const Extras& x = {}) {
  return control("FIXEDTEXT", name, id, dlu, textId, caption, x);
}
// Edits, lists and views have no caption.
constexpr ControlSpec edit(std::string_view className, std::string_view name, int id, Rect dlu,
                           const Extras& x = {}) {
  return control(className, name, id, dlu, 0, {}, x);
}
constexpr ControlSpec comboBox(std::string_view name, int id, Rect dlu, const Extras& x = {}) {
  return control("COMBOBOX", name, id, dlu, 0, {}, x);
}
constexpr ControlSpec listBox(std::string_view name, int id, Rect dlu, const Extras& x = {}) {
  return control("LISTBOX", name, id, dlu, 0, {}, x);
}
constexpr ControlSpec listView(std::string_view name, int id, Rect dlu, const Extras& x = {}) {
  return control("LISTVIEW", name, id, dlu, 0, {}, x);
}

}  // namespace gui::control_rows

// The row vocabulary of the award layouts, which are built at start from their shape (band
// lists, counter rows) rather than written out control by control.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"

namespace awards::layout_rows {

// A layout made at run time: its control rows, the names they point into, and the layout table
// built over both.
// REQUIRES: `names` is reserved before names are added, so the controls' views stay valid.
struct BuiltLayout {
  std::vector<std::string> names;
  std::vector<gui::ControlSpec> controls;
  gui::LayoutSpec spec;
};

// One of the GUI layer's eight predefined colours, packed.
inline std::uint32_t colour(int predefined) {
  return gui::predefinedColor(predefined).value;
}

inline gui::ControlSpec fixedText(std::string_view name, int id, gui::Rect dlu,
                                  std::string_view caption, std::uint32_t style,
                                  std::uint16_t ownerAlignment = 0) {
  return {.className = "VXFIXEDTEXT",
          .name = name,
          .id = id,
          .dlu = dlu,
          .caption = caption,
          .style = style,
          .ownerAlignment = ownerAlignment};
}

// A group box with its caption in blue.
inline gui::ControlSpec groupBox(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view caption, int textId = 0,
                                 std::uint16_t ownerAlignment = 0) {
  return {.className = "GROUPBOX",
          .name = name,
          .id = id,
          .dlu = dlu,
          .textId = textId,
          .caption = caption,
          .textColor = colour(gui::COLORBLUE),
          .ownerAlignment = ownerAlignment};
}

}  // namespace awards::layout_rows

// The controls both colour dialogs are laid out from: a sample text in 12-point bold and its
// colour button in 8-point bold, as rows of a layout table.
#pragma once

#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"

namespace browse {

inline constexpr gui::FontSpec kColourButtonFont{
    .face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
inline constexpr gui::FontSpec kColourSampleFont{
    .face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};

constexpr gui::ControlSpec colourSample(const char* name, int id, gui::Rect dlu, int text,
                                        const char* caption, std::uint32_t style = 0) {
  return gui::control_rows::fixedText(name, id, dlu, text, caption,
                                      {.style = style, .font = kColourSampleFont});
}

constexpr gui::ControlSpec colourButton(const char* name, int id, gui::Rect dlu, int text,
                                        const char* caption, std::uint32_t style = 0) {
  return gui::control_rows::pushButton(
      name, id, dlu, text, caption, {.style = gui::WS_TABSTOP | style, .font = kColourButtonFont});
}

}  // namespace browse

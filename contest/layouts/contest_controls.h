// The control rows the contest layouts share: radio buttons and their bold-titled groups, and the
// labels, frames and Refresh buttons of the score windows.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/windows/dtawindow.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"

namespace contest {

inline constexpr gui::FontSpec kContestBold{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};

constexpr gui::ControlSpec contestRadio(int id, std::string_view name, gui::Rect dlu,
                                        std::string_view caption, std::string_view tooltip = {}) {
  return {.className = "RADIOBUTTON",
          .name = name,
          .id = id,
          .dlu = dlu,
          .caption = caption,
          .style = gui::WS_TABSTOP,
          .tooltip = tooltip};
}

constexpr gui::ControlSpec contestRadioGroup(int id, std::string_view name, gui::Rect dlu,
                                             std::string_view caption) {
  return {.className = "RADIOBUTTONGROUP",
          .name = name,
          .id = id,
          .dlu = dlu,
          .caption = caption,
          .style = gui::WS_GROUP,
          .font = kContestBold};
}

inline constexpr std::uint32_t kScoreBlue = gui::RGB(0, 0, 255).value;

// A label of a score window: right-aligned unless `style` says otherwise, optionally blue and
// in the bold font.
struct ScoreLook {
  bool blue = false;
  bool bold = false;
  std::uint32_t style = gui::SS_RIGHT;
};
constexpr gui::ControlSpec scoreText(int id, std::string_view name, gui::Rect dlu,
                                     std::string_view caption, ScoreLook look = {}) {
  gui::ControlSpec spec{.className = "VXFIXEDTEXT",
                        .name = name,
                        .id = id,
                        .dlu = dlu,
                        .caption = caption,
                        .style = look.style};
  if (look.bold) spec.font = kContestBold;
  if (look.blue) spec.textColor = kScoreBlue;
  return spec;
}
inline constexpr ScoreLook kBlue{.blue = true};
inline constexpr ScoreLook kBlueBold{.blue = true, .bold = true};

constexpr gui::ControlSpec scoreFrame(int id, std::string_view name, gui::Rect dlu) {
  return {.className = "GROUPBOX", .name = name, .id = id, .dlu = dlu};
}

constexpr gui::ControlSpec scoreRefresh(int id, std::string_view name, gui::Rect dlu) {
  return {.className = "PUSHBUTTON",
          .name = name,
          .id = id,
          .dlu = dlu,
          .caption = "&Refresh",
          .style = gui::WS_TABSTOP | gui::BS_PUSHBUTTON,
          .tooltip = "Refresh evaluation"};
}

// Caption, hyperlabel (the layout's name with the same caption) and the program's icon of a
// contest window.
void nameContestWindow(framework::DTAWINDOW& window, std::string_view caption,
                       std::string_view hyperLabel);

}  // namespace contest

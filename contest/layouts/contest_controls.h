// The control rows the contest layouts share: radio buttons and their bold-titled groups, and the
// labels, frames and Refresh buttons of the score windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/windows/dtawindow.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"

namespace contest {

inline constexpr gui::FontSpec kContestBold = gui::control_rows::kBoldFont;

constexpr gui::ControlSpec contestRadio(int id, std::string_view name, gui::Rect dlu,
                                        std::string_view caption, std::string_view tooltip = {}) {
  return gui::control_rows::radioButton(name, id, dlu, 0, caption,
                                        {.style = gui::WS_TABSTOP, .tooltip = tooltip});
}

constexpr gui::ControlSpec contestRadioGroup(int id, std::string_view name, gui::Rect dlu,
                                             std::string_view caption) {
  return gui::control_rows::radioGroup(name, id, dlu, 0, caption,
                                       {.style = gui::WS_GROUP, .font = kContestBold});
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
  return gui::control_rows::control(
      "VXFIXEDTEXT", name, id, dlu, 0, caption,
      {.style = look.style,
       .font = look.bold ? kContestBold : gui::FontSpec{},
       .textColor = look.blue ? std::optional<std::uint32_t>(kScoreBlue) : std::nullopt});
}
inline constexpr ScoreLook kBlue{.blue = true};
inline constexpr ScoreLook kBlueBold{.blue = true, .bold = true};

constexpr gui::ControlSpec scoreFrame(int id, std::string_view name, gui::Rect dlu) {
  return gui::control_rows::groupBox(name, id, dlu, 0, {});
}

constexpr gui::ControlSpec scoreRefresh(int id, std::string_view name, gui::Rect dlu) {
  return gui::control_rows::pushButton(
      name, id, dlu, 0, "&Refresh",
      {.style = gui::WS_TABSTOP | gui::BS_PUSHBUTTON, .tooltip = "Refresh evaluation"});
}

// Caption, hyperlabel (the layout's name with the same caption) and the program's icon of a
// contest window.
void nameContestWindow(framework::DTAWINDOW& window, std::string_view caption,
                       std::string_view hyperLabel);

}  // namespace contest

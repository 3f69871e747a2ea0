// The control rows the contest pages' layouts share: radio buttons and their bold-titled groups.
#pragma once

#include <string_view>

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

}  // namespace contest

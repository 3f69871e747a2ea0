// The controls the list imports share: a "Source File" group framing the path field FILENAMESLE,
// and the buttons BROWSEPB and STARTPB, for a 274 by 70 dialog-unit dialog.
#pragma once

#include <array>
#include <string_view>

#include "platform/gui/control_rows.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"

namespace lists {

// `groupTextId`: the group's language text; the tooltips of the path field and of Start.
constexpr std::array<gui::ControlSpec, 4> sourceFileControls(int groupTextId,
                                                             std::string_view pathTooltip,
                                                             std::string_view startTooltip) {
  constexpr gui::FontSpec kBold = gui::control_rows::kBoldFont;
  return {{
      {.className = "GROUPBOX",
       .name = "SFGB",
       .id = 100,
       .dlu = {6, 6, 262, 36},
       .textId = groupTextId,
       .caption = "Source File",
       .font = kBold},
      {.className = "SINGLELINEEDIT",
       .name = "FILENAMESLE",
       .id = 101,
       .dlu = {13, 20, 248, 13},
       .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
       .tooltip = pathTooltip},
      {.className = "PUSHBUTTON",
       .name = "BROWSEPB",
       .id = 102,
       .dlu = {13, 50, 70, 14},
       .caption = "&Browse...",
       .style = gui::WS_TABSTOP,
       .font = kBold,
       .tooltip = "Browse files"},
      {.className = "PUSHBUTTON",
       .name = "STARTPB",
       .id = 103,
       .dlu = {198, 50, 70, 14},
       .caption = "&Start",
       .style = gui::WS_TABSTOP,
       .font = kBold,
       .tooltip = startTooltip},
  }};
}

}  // namespace lists

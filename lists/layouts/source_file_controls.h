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
  namespace rows = gui::control_rows;
  constexpr gui::FontSpec kBold = rows::kBoldFont;
  return {{
      rows::groupBox("SFGB", 100, {6, 6, 262, 36}, groupTextId, "Source File", {.font = kBold}),
      rows::edit("SINGLELINEEDIT", "FILENAMESLE", 101, {13, 20, 248, 13},
                 {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .tooltip = pathTooltip}),
      rows::pushButton("BROWSEPB", 102, {13, 50, 70, 14}, 0, "&Browse...",
                       {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Browse files"}),
      rows::pushButton("STARTPB", 103, {198, 50, 70, 14}, 0, "&Start",
                       {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = startTooltip}),
  }};
}

}  // namespace lists

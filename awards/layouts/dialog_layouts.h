// The layouts of the dialogs the award result windows open: the DXCC top lists
// (WINDXCCTOPLIST5_VO, WINDXCCTOPLIST9_VO), the alternate QSO choice (ALTERNATECALL_VO), the
// print selection (SELQSOTOPRINT_VO) and the WAE award dialogs (WAEAW_VO, WAECLASSICAW_VO).
#pragma once

#include "platform/gui/data_dialog.h"

namespace awards {

// The top list of `bands` (5 or 9): the band names, their lower frequencies, the right-aligned
// counts TOPLISTBAND<band>, the total TOPLISTBANDTOTAL and the button TOPLIST5PB / TOPLIST9PB.
const gui::LayoutSpec& topListLayout(int bands);
// The WAE award dialog, or the classic one: the evaluation group WAEAWBANDGB with the points
// per band (WAEPKT<band>) and the totals, the level marks WAEOK3 ... and the button WAEOKPB.
const gui::LayoutSpec& waeAwardLayout(bool classic);

// The alternate QSO choice: the candidate list ALTCALLLISTBOX, the accept button ALTCALLOKPB
// (disabled until a line is chosen) and the information line ALTCALLTEXT.
const gui::LayoutSpec& alternateCallLayout();

// The print selection: the group SELQSORBG of the six choices SELQSOALLRB ... SELQSONODELRB
// (the sixth hidden) and the button SELQSOSTARTPB.
const gui::LayoutSpec& selQsoToPrintLayout();

// A dialog on one of these layouts, with the program icon.
class AwardDialogLayout : public gui::DataDialog {
 public:
  AwardDialogLayout(gui::Window* owner, const gui::LayoutSpec& layout);
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

}  // namespace awards

// The question of a long run (an import, a log refresh) which part of a callsign names the
// station's country: the prefix choice dialog DLGPREFIX made by class name with its Cancel
// shown. GUI thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/window.h"
#include "platform/xbase/value.h"

namespace browse {

// Shows the choice of `candidates` (texts) modally over `owner`, centred, with the caption of
// text 1879 and a warning beep. The entry the dialog ended with when it ended with 1 (its Cancel
// also ends with 1, after calling the owner's CANCELPB); nothing when it ended otherwise; an
// empty text when no dialog class is registered. `preselected`, when not negative, is the index
// of the candidate highlighted first instead of the dialog's own choice.
std::optional<std::string> askPrefix(gui::Window& owner, const xbase::Array& candidates,
                                     int preselected = -1);

}  // namespace browse

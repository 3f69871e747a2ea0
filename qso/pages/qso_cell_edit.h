// In-place editing of log records on the last-QSO and previous-QSO pages: the caret in the cell
// editor, the band kept in step with an edited frequency, the change written and shown by the
// other views of the log.
#pragma once

#include <string_view>

#include "platform/xbase/value.h"

namespace grid {
class EditControl;
}

namespace gui {
class Window;
}

namespace qso {

// Places the caret of a freshly shown cell editor by the setting SelectionMode: "2" at the
// start, "3" after the last non-blank character, anything else leaves the editor's selection.
void placeEditorCaret(grid::EditControl& editor, std::string_view selectionMode);

// CELLEDIT of a page whose grid shows the log through `page`'s own server. `otherPage` is the
// number of the entry window's page whose log view must show the change (6 or 7). Phase 3 of a
// FREQ cell writes the frequency's band (0 outside every band) into BAND; phase 7 commits,
// updates PACKDXCC after an edit of EQSL, DXCC or MODE, and refreshes the other page and an
// open log editor. Returns TRUE: nothing is refused here.
xbase::Value QSOCELLEDIT(gui::Window& page, const xbase::Value& event, int otherPage);

// The shell the entry window of `page` lies in; null when none is found.
gui::Window* shellOf(gui::Window& page);
// The entry window `page` belongs to; null when none.
gui::Window* entryWindowOf(gui::Window& page);

}  // namespace qso

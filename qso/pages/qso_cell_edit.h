// In-place editing of log records on the last-QSO and previous-QSO pages.
#pragma once

#include "browse/log_cell_edit.h"
#include "platform/xbase/value.h"

namespace gui {
class Window;
}

namespace qso {

using browse::placeEditorCaret;

// CELLEDIT of a page whose grid shows the log through `page`'s own server. `otherPage` is the
// number of the entry window's page whose log view must show the change (6 or 7); an open log
// editor re-reads too (browse::LOGCELLEDIT).
xbase::Value QSOCELLEDIT(gui::Window& page, const xbase::Value& event, int otherPage);

}  // namespace qso

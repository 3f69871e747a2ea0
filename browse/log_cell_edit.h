// In-place editing of log records in a grid: the caret in the cell editor, the band kept in step
// with an edited frequency, the change written at once and shown by the other views of the log.
// Shared by the log editor's grid and the entry window's log grid pages.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/xbase/value.h"

namespace grid {
class EditControl;
}

namespace gui {
class DataWindow;
class Window;
}  // namespace gui

namespace table {
class DbServer;
}

namespace browse {

// Places the caret of a freshly shown cell editor by the setting SelectionMode: "2" at the
// start, "3" after the last non-blank character, anything else leaves the editor's selection.
void placeEditorCaret(grid::EditControl& editor, std::string_view selectionMode);

// Who must see a stored cell edit: the pages (numbers of GETTABPAGES, in this order) of the
// shell's open entry window, and whether an open log editor re-reads too.
struct CellEditViewers {
  gui::Window* shell = nullptr;  // null: nobody
  std::span<const int> entryPages;
  bool logEditor = false;
};

// CELLEDIT of a page whose grid shows the log through `page`'s own server (its SERVER). Phase 2
// gives the cell editor the upper-case places of the field's picture; phase 5 places the caret;
// phase 3 refuses what refuseCellText refuses (FALSE keeps the editor open), reads a decimal
// comma of a numeric cell as its point, and of a FREQ cell writes the frequency's band into BAND
// (putBandOf); phase 7 commits, updates PACKDXCC after an edit of EQSL, DXCC or MODE,
// and has `viewers` re-read the log. Otherwise returns TRUE.
xbase::Value LOGCELLEDIT(gui::Window& page, const xbase::Value& event,
                         const CellEditViewers& viewers);

// A frequency as typed, the decimal comma that the entry form takes turned into the point every
// reader of the log expects: "10,136" is 10.136 MHz.
std::string frequencyWithPoint(std::string_view typed);

// Writes the band of `frequency` (the band table's number, 0 outside every band) into BAND of
// `log`'s current record, and returns it. A blank frequency leaves BAND alone, as does one the
// operator did not change (`typed` false) that lies in no band: a QSO logged by band only, or
// with its frequency in kHz by another program, keeps its band when its field is passed through
// or emptied, as there is no frequency to take another band from.
int putBandOf(table::DbServer& log, std::string_view frequency, bool typed);

// The band `log`'s current QSO counts on (for the spot windows' status): the one its FREQ lies
// in, else the one its BAND holds, which putBandOf keeps for a QSO logged by band only.
int bandOfQso(table::DbServer& log);

// The field of the form `page` that the caret stands in is stored as if it were left: before a
// move, a command over the records or the close of the window, none of which take the caret out
// of it. Nothing when the caret lies elsewhere.
void storeFocusedField(gui::DataWindow& page);

// Whether `text` typed for `field` of `log` must be refused: a date field's text that holds
// something but names no day (it would store the empty date over the QSO's own). The operator is
// told by a box owned by `owner`; a blank text and every other field pass.
bool refuseUnreadableDate(gui::Window& owner, table::DbServer& log, const xbase::Symbol& field,
                          const std::string& text);

// Whether `text` typed for a table (the log, the notes) must be refused: it holds a character the
// table's Windows-1252 cannot hold (it would be stored as "?"). The operator is told which, by a
// box owned by `owner`.
bool refuseUnstorableText(gui::Window& owner, const std::string& text);

// Whether `text` typed for `field` of `table` must be refused because the field cannot hold it: a
// character field's text longer than the field (it would be cut), or a numeric field's text that
// is no number (it would be stored as 0) or a number too wide for the field. The operator is told
// by a box owned by `owner`; a blank text and every other field pass.
bool refuseUnfittingText(gui::Window& owner, table::DbServer& table, const xbase::Symbol& field,
                         const std::string& text);

// Whether a cell of `field` of `table` must keep its editor open on `text`: an unreadable date,
// a character the table cannot hold or a value the field cannot hold, each told to the operator.
bool refuseCellText(gui::Window& owner, table::DbServer& table, const xbase::Symbol& field,
                    const std::string& text);

// The input picture of field `field` of `server` ("!!!!!!": upper case, "9": digits), for a
// cell editor that should take what the form's edit of the field takes; "" for a date or memo
// field and for a field without one.
std::string cellPicture(const table::DbServer& server, std::string_view field);

// Tells a log view that another view changed records: -1 for those that take it, then a re-read
// for the grids, which follow only their server's own codes. Nothing for a closed server.
void showLogChange(table::DbServer* log);

// Page `n` (1-based) of `window`'s GETTABPAGES; null when it has none.
xbase::Object* tabPageOf(gui::Window* window, int n);

// The SERVER of `holder` when it is a table server; null otherwise.
table::DbServer* serverOf(xbase::Object* holder);

}  // namespace browse

// What the grid-only editors of a callsign-keyed table share (the QSO notes, the special
// callsigns): the grid set up from the window's section of the grid file, the toolbar search
// that jumps to the first key beginning with the typed text, and the entries left without a
// callsign. GUI thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace framework {
class BRWBBROWSER;
struct CaptionNumber;
}  // namespace framework
namespace gui {
class DataWindow;
class Window;
}  // namespace gui
namespace table {
class DbServer;
}

namespace browse {

// A column shown when the grid file has no layout for the section.
struct ShippedColumn {
  const char* caption;
  const char* field;
  int width;
};

// Binds `grid` to `server` and gives it its columns from `section` of the grid file (else
// `shipped`, the first in the default colours), the edit and caret settings of the browser
// configuration and BBROWSERMENU in its four context-menu places (owned by `window`). A column
// whose field `captionNumbers` names takes that language text as its caption.
void setUpEditorGrid(framework::BRWBBROWSER& grid, table::DbServer& server, gui::Window& window,
                     std::string_view section, std::span<const ShippedColumn> shipped,
                     std::span<const framework::CaptionNumber> captionNumbers = {});

// Makes `window` a toolbar's height taller, fixes that as its minimum size and greys its menu's
// TAB1 and TAB2 entries (these editors have a grid only).
void fitGridOnlyEditor(gui::DataWindow& window);

// Seeks `text` in the server's order; on a miss the record stays and the shell shows text 1895,
// on a hit "." and the views are told. True on a hit.
bool seekSearchText(table::DbServer& server, const std::string& text, gui::Window* shell);

// Appends an empty record after the last one and has the grids show it as the current one.
void appendShownRecord(table::DbServer& server);

// Deletes the records at the top of the CALLSIGN order whose CALLSIGN is blank; true when there
// were any.
bool deleteBlankCallsigns(table::DbServer& server);

}  // namespace browse

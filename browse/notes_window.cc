/*
 * Shows the QSO notes table in an editable grid. The constructor takes the caller's table server
 * or opens its own, binds it to the editor, sets up the two columns and then reports a table that
 * did not open. GridOnlyEditor does the general editing from the settings in kSetup; the code here
 * adds a question before a new record and the removal of deleted records at closing. That last
 * step works on a separate server of its own.
 */
#include "browse/notes_window.h"

#include <array>
#include <string>
#include <vector>

#include "browse/callsign_table_editor.h"
#include "browse/grid_colour_command.h"
#include "browse/search_box.h"
#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "browse/window_menus.h"
#include "data/ref_notes.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "framework/icons.h"
#include "framework/menu_helpers.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/message_box.h"
#include "platform/gui/owner_alignment.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "settings/window_pos.h"

namespace browse {

namespace {
namespace notes_window {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kButtonFont = gui::control_rows::kMsSansSerifBold;

// grid() finds the browser by its name here. The grid follows the window's size while both buttons
// follow its bottom edge, so they keep clear of each other when the window is resized.
constexpr gui::ControlSpec kControls[] = {
    rows::pushButton("PUSH_DELETE", 100, {86, 227, 67, 13}, 1270, "&Löschen",
                     {.style = gui::WS_TABSTOP,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Delete record"}),
    rows::control("BRWBBROWSER", "QSONOTIZBROWSER", 101, {6, 6, 387, 215}, 0, {},
                  {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
    rows::pushButton("PUSH_NEW", 102, {6, 227, 67, 13}, 1269, "&Neu",
                     {.style = gui::WS_TABSTOP,
                      .font = kButtonFont,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Add new record"}),
};
constexpr gui::LayoutSpec kLayout{.name = "QsoNotizUpdate_vo",
                                  .dlu = {399, 245},
                                  .textId = 2279,
                                  .caption = "QSO Notizen ändern",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedNotesWindow{&kLayout};

// Grid settings and colours share one section, while the window position is kept under a key of
// its own.
constexpr GridEditorSetup kSetup{.section = "BrowserQsoNotiz",
                                 .colourSection = "BrowserQsoNotiz",
                                 .searchX = 300,
                                 .searchLabel = 2277,
                                 .questionTitle = 2278,
                                 .positionKey = "QsoNotizUpdate"};

}  // namespace notes_window
}  // namespace

QSONOTIZUPDATE_VO::QSONOTIZUPDATE_VO(gui::Window* owner)
    : DTAWINDOW(owner, &notes_window::kLayout) {
  setCaption(layout().caption());
  setIcon(framework::VELAICON());
  // The window opens without a menu of its own when none is found under this name.
  if (auto menu = menuByName("QSO_UPDATE_MENU", *this)) setMenu(menu);
}

xbase::Symbol QSONOTIZUPDATE_VO::className() const {
  static const xbase::Symbol name("QSONOTIZUPDATE_VO");
  return name;
}

framework::BRWBBROWSER* QSONOTIZUPDATE_VO::grid() const {
  // Null when the control is missing or is not a BRWBBROWSER, so callers must check.
  return dynamic_cast<framework::BRWBBROWSER*>(control("QSONOTIZBROWSER"));
}

QSONOTIZUPDATE::QSONOTIZUPDATE(gui::Window* owner, table::DbServer* server)
    : GridOnlyEditor(notes_window::kSetup, owner) {
  if (!server) {
    // Held in a member because the editor works on this server after the constructor has ended. A
    // server passed in is not stored here and stays with its owner.
    ownServer_ = std::make_unique<data::QSONOTIZ>(xbase::Value(false));
    server = ownServer_.get();
  }
  use(*server);
  static constexpr ShippedColumn kShipped[] = {{"Callsign", "CALLSIGN", 82},
                                               {"Qsotext", "QSOTEXT", 250}};
  setUpGrid(kShipped);
  // An empty grid alone would read as "no notes" while they are all still on disk.
  if (!server->used()) {
    const xbase::Error* why = server->status();
    // Either no error object or one without a description leaves the reason empty, and the message
    // then ends with a full stop instead of a cause.
    const std::string reason = why && !why->description.empty() ? why->description : "";
    gui::messageBox(this,
                    lang::pick("Die QSO-Notizen (QSONOTIZ.DBF) können nicht geöffnet werden",
                               "The QSO notes (QSONOTIZ.DBF) cannot be opened") +
                        (reason.empty() ? std::string(".") : ": " + reason + "."),
                    "VELMAR", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
}

// Frees the server in ownServer_, if the constructor made one.
QSONOTIZUPDATE::~QSONOTIZUPDATE() = default;

xbase::Symbol QSONOTIZUPDATE::className() const {
  static const xbase::Symbol name("QSONOTIZUPDATE");
  return name;
}

void QSONOTIZUPDATE::PUSH_NEW() {
  // The base class adds the record only after a yes; any other answer leaves the table as it was.
  if (ask(1898)) GridOnlyEditor::PUSH_NEW();
}

void QSONOTIZUPDATE::packAtClose() {
  // Opened with true, unlike the constructor's own server: packing an xBase table needs it
  // exclusively, so this fails while another window has the notes open.
  data::QSONOTIZ notes(xbase::Value(true));
  if (!notes.used()) {
    gui::messageBox(this,
                    lang::pick("Die QSO-Notizen sind in einem anderen Fenster geöffnet. Gelöschte "
                               "Notizen werden beim nächsten Schließen entfernt.",
                               "The QSO notes are open in another window. Deleted notes will be "
                               "removed when this window is next closed."),
                    "VELMAR", gui::MB_OK | gui::MB_ICONINFORMATION);
    // Nothing is lost by leaving here: the deleted records merely stay marked in the table until a
    // later close can pack it.
    return;
  }
  notes.pack();
  // Packing renumbers the records: when record 2 of 5 is removed, record 3 becomes 2. The index
  // must therefore be rebuilt to point at the new numbers before the table is closed.
  notes.reindex();
  notes.close();
}

}  // namespace browse

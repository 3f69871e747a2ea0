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
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "settings/window_pos.h"

namespace browse {

namespace {

constexpr gui::FontSpec kButtonFont = gui::control_rows::kMsSansSerifBold;
constexpr std::uint16_t kGrow = 0x0580;    // grows with the window
constexpr std::uint16_t kBottom = 0x1080;  // keeps its distance to the bottom edge

constexpr gui::ControlSpec kControls[] = {
    {.className = "PUSHBUTTON",
     .name = "PUSH_DELETE",
     .id = 100,
     .dlu = {86, 227, 67, 13},
     .textId = 1270,
     .caption = "&Löschen",
     .style = gui::WS_TABSTOP,
     .font = kButtonFont,
     .ownerAlignment = kBottom,
     .tooltip = "Delete record"},
    {.className = "BRWBBROWSER",
     .name = "QSONOTIZBROWSER",
     .id = 101,
     .dlu = {6, 6, 387, 215},
     .style = gui::WS_TABSTOP,
     .ownerAlignment = kGrow},
    {.className = "PUSHBUTTON",
     .name = "PUSH_NEW",
     .id = 102,
     .dlu = {6, 227, 67, 13},
     .textId = 1269,
     .caption = "&Neu",
     .style = gui::WS_TABSTOP,
     .font = kButtonFont,
     .ownerAlignment = kBottom,
     .tooltip = "Add new record"},
};
constexpr gui::LayoutSpec kLayout{.name = "QsoNotizUpdate_vo",
                                  .dlu = {399, 245},
                                  .textId = 2279,
                                  .caption = "QSO Notizen ändern",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

constexpr std::string_view kSection = "BrowserQsoNotiz";

}  // namespace

QSONOTIZUPDATE_VO::QSONOTIZUPDATE_VO(gui::Window* owner) : DTAWINDOW(owner, &kLayout) {
  setCaption(layout().caption());
  setIcon(framework::VELAICON());
  if (auto menu = menuByName("QSO_UPDATE_MENU", *this)) setMenu(menu);
}

xbase::Symbol QSONOTIZUPDATE_VO::className() const {
  static const xbase::Symbol name("QSONOTIZUPDATE_VO");
  return name;
}

framework::BRWBBROWSER* QSONOTIZUPDATE_VO::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(control("QSONOTIZBROWSER"));
}

QSONOTIZUPDATE::QSONOTIZUPDATE(gui::Window* owner, table::DbServer* server)
    : QSONOTIZUPDATE_VO(owner) {
  if (!server) {
    ownServer_ = std::make_unique<data::QSONOTIZ>(xbase::Value(false));
    server = ownServer_.get();
  }
  use(*server);
  // Only this server hides deleted notes: other grids keep the program's setting.
  server->setFilter(xbase::Value("!DELETED()"));
  server->goTop();

  if (framework::BRWBBROWSER* g = grid()) {
    static constexpr ShippedColumn kShipped[] = {{"Callsign", "CALLSIGN", 82},
                                                 {"Qsotext", "QSOTEXT", 250}};
    setUpEditorGrid(*g, *server, *this, kSection, kShipped);
  }
  CREATETOOLBARCONTROLS();
  fitGridOnlyEditor(*this);
  resized();
}

QSONOTIZUPDATE::~QSONOTIZUPDATE() = default;

xbase::Symbol QSONOTIZUPDATE::className() const {
  static const xbase::Symbol name("QSONOTIZUPDATE");
  return name;
}

void QSONOTIZUPDATE::CREATETOOLBARCONTROLS() {
  if (!toolBar_) {
    toolBar_ = gui::create<OwnerToolBar>(this);
    toolBar_->show(gui::SW_SHOWNA);
  }
  search_ = addToolbarSearch(*toolBar_, 300, 2277, 0).box;
}

void QSONOTIZUPDATE::resized() {
  QSONOTIZUPDATE_VO::resized();
  if (!toolBar_) return;
  placeBelowToolBar(*this, *toolBar_);
}

void QSONOTIZUPDATE::editChange(gui::Window& edit) {
  QSONOTIZUPDATE_VO::editChange(edit);
  if (&edit != search_) return;
  if (table::DbServer* s = server()) seekSearchText(*s, search_->currentText(), owner());
}

void QSONOTIZUPDATE::DATENSATZSUCHE() {
  if (search_) search_->setFocus();
}

bool QSONOTIZUPDATE::ask(int textNumber) {
  return gui::messageBox(nullptr, lang::text(textNumber), lang::text(2278),
                         gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
}

void QSONOTIZUPDATE::PUSH_NEW() {
  if (!ask(1898)) return;
  table::DbServer* s = server();
  if (!s) return;
  s->suspendNotification();
  s->goBottom();
  s->append();
  s->resetNotification();
  s->notify(table::kNotifyAppend);
}

void QSONOTIZUPDATE::PUSH_DELETE() {
  if (!ask(1897)) return;
  if (!deleteRecord()) return;
  packNeeded_ = true;
  if (table::DbServer* s = server()) s->notify(table::kNotifyFileChange);
}

void QSONOTIZUPDATE::SAVEBROWSERSETTINGS() {
  framework::BRWBBROWSER* g = grid();
  if (!g || !g->layoutChanged()) return;
  g->setLayoutChanged(false);
  if (ask(1876)) g->saveSettings(framework::layoutFileName(), kSection);
}

void QSONOTIZUPDATE::_BROWSERCOLOR() {
  showGridColourDialog(*this, kSection, *this, 0, false);
}

void QSONOTIZUPDATE::SETBBFONT() {
  if (framework::BRWBBROWSER* g = grid())
    if (std::optional<settings::FontSpec> font = storeFont("FONTBBROWSER"))
      g->setCellFont(guiFont(*font));
}

void QSONOTIZUPDATE::packAtClose() {
  data::QSONOTIZ notes(xbase::Value(true));
  if (!notes.used()) {
    gui::messageBox(this,
                    lang::pick("Die QSO-Notizen sind in einem anderen Fenster geöffnet. Gelöschte "
                               "Notizen werden beim nächsten Schließen entfernt.",
                               "The QSO notes are open in another window. Deleted notes will be "
                               "removed when this window is next closed."),
                    "VELMAR", gui::MB_OK | gui::MB_ICONINFORMATION);
    return;
  }
  notes.pack();
  notes.reindex();
  notes.close();
}

bool QSONOTIZUPDATE::queryClose() {
  SAVEBROWSERSETTINGS();
  if (table::DbServer* s = server(); s && s->used()) {
    s->suspendNotification();
    if (deleteBlankCallsigns(*s)) packNeeded_ = true;
    s->resetNotification();
    s->commit();
    if (framework::BRWBBROWSER* g = grid()) g->release();
    s->close();
  }
  if (packNeeded_) packAtClose();
  settings::SAVEWINCOORD(*this, "QsoNotizUpdate");
  return QSONOTIZUPDATE_VO::queryClose();
}

}  // namespace browse

/*
 * Edits the registry table in a grid and, at the close, makes the rest of the program take up the
 * changes. server_ points either to the caller's server or to the one held in own_, and the
 * methods work through it without asking which. PUSH_EDIT turns the current row into a path, opens
 * that member file and keeps a weak link to the editor window. queryClose runs the closing chain:
 * it stores edits, closes the editor and the table, packs if deleted_ is set, refills the list and
 * asks the shell for its indexes.
 */
#include "lists/member_lists.h"

#include <array>

#include "browse/callsign_table_editor.h"
#include "browse/grid_colour_command.h"
#include "browse/stored_fonts.h"
#include "data/member_registry.h"
#include "data/program_lists.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "framework/menu_helpers.h"
#include "lists/member_file_editor.h"
#include "platform/grid/column.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/notifications.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/window_pos.h"
#include "shell/window_placement.h"

namespace lists {
namespace {

constexpr std::string_view kSection = "BrowserMgdUpdate";

}  // namespace

// The name is trimmed first, then cut: " CLUB.V2 " becomes "CLUB" and gives CLUB.DBF in
// MemberFiles, while ".X" leaves nothing and returns an empty path.
std::string memberFilePath(const std::string& name) {
  std::string base = xbase::ALLTRIM(name);
  // The look-ups search the file before the first "."; Edit File opens the same one.
  if (const std::size_t dot = base.find('.'); dot != std::string::npos) base.resize(dot);
  if (base.empty()) return {};
  // The name is typed by the user: it must stay a file of MemberFiles.
  const std::string path = os::safeJoin(os::programFolder() + "MemberFiles", base + ".DBF");
  return path.empty() ? path : os::resolvePath(path);
}

// After this constructor server_ is not null, which the other methods count on. A server passed in
// is not owned and has to outlive the window.
MGDUPDATE::MGDUPDATE(gui::Window* owner, table::DbServer* server) : MGDUPDATE_VO(owner) {
  if (!server) {
    own_ = std::make_unique<data::MEMBERFILE>();
    server = own_.get();
  }
  server_ = server;
  setMinSize(size());
  if (menu()) {
    const std::array<xbase::Symbol, 3> none{xbase::Symbol("TAB1"), xbase::Symbol("TAB2"),
                                            xbase::Symbol("DATENSATZSUCHE")};
    framework::MENUENABLEALL(menu().get(), false, none);
  }
  table::DbServer& s = *server_;
  if (!s.used()) return;
  // Only this server hides deleted rows: other grids keep the program's setting.
  s.setDeletedShown(false);
  s.goTop();
  use(s);
  if (framework::BRWBBROWSER* g = grid()) {
    // The same nine fields stand in both tables, here with the built-in caption and below with the
    // caption's number, so a new column belongs in both.
    static constexpr browse::ShippedColumn kShipped[] = {{"File", "FILE_NAME", 68},
                                                         {"Search", "SEARCH_MEM", 54},
                                                         {"Member list", "MEMBERTEXT", 96},
                                                         {"To field", "TO_FIELD", 60},
                                                         {"Copy name", "COPY_NAME", 70},
                                                         {"Copy DOK", "COPY_DOK", 64},
                                                         {"Copy remark", "COPY_REM", 80},
                                                         {"Copy number", "COPY_NBR", 84},
                                                         {"Tone", "TONE", 40}};
    static const framework::CaptionNumber kCaptions[] = {
        {xbase::Symbol("FILE_NAME"), 2292},  {xbase::Symbol("SEARCH_MEM"), 2293},
        {xbase::Symbol("MEMBERTEXT"), 2294}, {xbase::Symbol("TO_FIELD"), 2295},
        {xbase::Symbol("COPY_NAME"), 2296},  {xbase::Symbol("COPY_DOK"), 2297},
        {xbase::Symbol("COPY_REM"), 2298},   {xbase::Symbol("COPY_NBR"), 2299},
        {xbase::Symbol("TONE"), 2300}};
    // The columns must exist before the loop below can find them and set their pictures; a field
    // without a column is passed over.
    browse::setUpEditorGrid(*g, s, *this, kSection, kShipped, kCaptions);
    // The fields' pictures are the only rules while typing: upper case, within the width.
    for (const table::FieldRow& row : data::memberRegistryDefinition().fields)
      if (grid::Column* column = g->findColumn(xbase::Symbol(row.name)))
        column->picture = std::string(row.picture);
  }
}

MGDUPDATE::~MGDUPDATE() = default;

xbase::Symbol MGDUPDATE::className() const {
  static const xbase::Symbol name("MGDUPDATE");
  return name;
}

// The weak pointer may still lock for a window already closed, so alive() is asked too; a null
// result is what lets PUSH_EDIT open another editor.
MGDFILEUPDATE* MGDUPDATE::editor() const {
  auto w = editor_.lock();
  return w && w->alive() ? dynamic_cast<MGDFILEUPDATE*>(w.get()) : nullptr;
}

void MGDUPDATE::PUSH_NEW() {
  if (server_->used() && askMembership(1898)) browse::appendShownRecord(*server_);
  focusGrid();
}

void MGDUPDATE::PUSH_DELETE() {
  if (askMembership(1897) && deleteRecord()) {
    deleted_ = true;
    server_->notify(table::kNotifyFileChange);
  }
  focusGrid();
}

void MGDUPDATE::PUSH_EDIT() {
  if (!server_->used() || editor()) return;
  const std::string path = memberFilePath(server_->fieldGet(xbase::Value("FILE_NAME")).asString());
  // Opened before the button is touched: when this fails, the button stays enabled and no window
  // appears.
  std::unique_ptr<table::DbServer> members = openMemberFile(path);
  if (!members) return;
  gui::Window* button = control("PUSH_EDIT");
  if (button) button->disable();
  // The editor gets this window's owner, not this window, as its own owner; queryClose closes it
  // explicitly.
  gui::Window* shell = owner();
  auto w = gui::create<MGDFILEUPDATE>(shell, std::move(members));
  w->SETEPB(button);
  w->SETFN(path);
  editor_ = w;
  if (shell)
    shell::applyStoredPlacement(*shell, *w, "MGDFileUpdate");
  else
    w->show(gui::SW_SHOWNORMAL);
}

void MGDUPDATE::SAVEBROWSERSETTINGS() {
  framework::BRWBBROWSER* g = grid();
  if (!g || !g->layoutChanged()) return;
  // Cleared before the question, so that after a No it is not asked again at the close unless the
  // layout changes once more.
  g->setLayoutChanged(false);
  if (askMembership(1876)) g->saveSettings(framework::layoutFileName(), kSection);
}

void MGDUPDATE::_BROWSERCOLOR() {
  browse::showGridColourDialog(*this, kSection, *this, 0, false);
}

void MGDUPDATE::SETBBFONT() {
  if (framework::BRWBBROWSER* g = grid())
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

void MGDUPDATE::packRegistry() {
  table::DbServer file;
  file.setDriver(std::string("DBFCDX"));
  // False asks for exclusive use; queryClose has therefore closed server_ before it calls this.
  file.init(xbase::Value(os::programFolder() + "MEMBRDAT.DBF"), xbase::Value(false));
  if (!file.used()) {
    // FILLMGDARRAY passes over the rows still marked; a later close packs them.
    gui::messageBox(nullptr, packDeferred("MEMBRDAT.DBF"), lang::textOr(2290, "Membership file"),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    return;
  }
  file.pack();
  file.close();
}

void MGDUPDATE::show(int command) {
  MGDUPDATE_VO::show(command);
  focusGrid();
}

bool MGDUPDATE::queryClose() {
  if (framework::BRWBBROWSER* g = grid()) g->storeOpenEdit();
  SAVEBROWSERSETTINGS();
  // The editor first: the index service below rebuilds indexes it would hold open.
  if (auto w = editor_.lock(); w && w->alive()) gui::sendMessage(*w, gui::WM_CLOSE);
  // A server handed in by the caller is closed here too, not just the one in own_.
  if (server_->used()) {
    server_->commit();
    if (framework::BRWBBROWSER* g = grid()) g->release();
    server_->close();
  }
  if (deleted_) packRegistry();
  // Runs after the table is closed and packed, and also without a deletion, because edited or new
  // rows can change the list as well. The index request follows it.
  data::FILLMGDARRAY();
  if (gui::Window* shell = owner()) xbase::sendIfPresent(*shell, xbase::Symbol("CREATEINDEX"));
  settings::SAVEWINCOORD(*this, "MGDupdate");
  return MGDUPDATE_VO::queryClose();
}

}  // namespace lists

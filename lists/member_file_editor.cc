/*
 * Opens a member table with its index, lets the operator edit it in a grid, and removes deleted
 * rows for good when the window closes. openMemberFile prepares the shared server, the constructor
 * takes it over and builds one column per field, and sortBy switches the controlling order
 * together with the caption colours. PUSH_DELETE only marks the row and sets deleted_; queryClose
 * reads that flag, reopens the file by path_ for exclusive use, packs it and rebuilds the index.
 * SETFN must therefore have supplied the path before a close that is to pack.
 */
#include "lists/member_file_editor.h"

#include <array>
#include <vector>

#include "browse/callsign_table_editor.h"
#include "browse/stored_fonts.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "framework/inifile.h"
#include "framework/menu_helpers.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/table/order_create.h"
#include "platform/xbase/error.h"
#include "settings/window_pos.h"

namespace lists {
namespace {

// The registry window uses the same section name; if the two differ, this grid no longer follows
// the colours chosen there.
constexpr std::string_view kColourSection = "BrowserMgdUpdate";
const xbase::Symbol kCall("CALL");
const xbase::Symbol kCallsign("CALLSIGN");
const xbase::Symbol kNumber("NR");

// Cuts the last four characters, so the path must end in a dot and a three-letter extension:
// "MemberFiles/ABC.DBF" gives "MemberFiles/ABC.CDX".
std::string indexOf(const std::string& path) {
  return path.substr(0, path.size() - 4) + ".CDX";
}

// The orders the look-ups and the editor expect; the key names CALL by its alias.
std::vector<table::OrderSpec> memberOrders() {
  // The sequence matters: setOrder picks 1 for CALLSIGN and 2 for NR, so a further order belongs
  // at the end.
  return {{"CALLSIGN", "CALLSIGN"}, {"NR", "NR"}};
}

// Runs before an index is attached or built, because the CALLSIGN key has to resolve to the field
// CALL. A file without CALL is left unchanged.
void giveCallItsAlias(table::DbServer& server) {
  if (const int call = server.fieldPos("CALL"); call > 0)
    server.area().setFieldAlias("CALLSIGN", call);
}

}  // namespace

bool askMembership(int textNumber) {
  return gui::messageBox(nullptr, lang::text(textNumber), lang::textOr(2290, "Membership file"),
                         gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
}

std::string packDeferred(const std::string& path) {
  return path + " is in use elsewhere: its deleted rows are removed at a later close.";
}

std::unique_ptr<table::DbServer> openMemberFile(const std::string& path) {
  if (path.empty() || !os::fileExists(path)) return nullptr;
  auto server = std::make_unique<table::DbServer>();
  server->setDriver(std::string("DBFCDX"));
  server->init(xbase::Value(path), xbase::Value(true));
  if (!server->used()) return nullptr;
  giveCallItsAlias(*server);
  // Both an absent index and one that setIndex refuses lead to createOrders below.
  const std::string index = indexOf(path);
  // A list never searched yet has no index: build it, or the editor could not sort.
  if (!os::fileExists(index) || !server->setIndex(index))
    table::createOrders(server->area(), index, memberOrders());
  server->setOrder(xbase::Value(1.0));
  server->goTop();
  return server;
}

MGDFILEUPDATE::MGDFILEUPDATE(gui::Window* owner, std::unique_ptr<table::DbServer> server)
    : MGDFILEUPDATE_VO(owner), server_(std::move(server)) {
  setMinSize(size());
  if (menu()) {
    const std::array<xbase::Symbol, 3> none{xbase::Symbol("TAB1"), xbase::Symbol("TAB2"),
                                            xbase::Symbol("DATENSATZSUCHE")};
    framework::MENUENABLEALL(menu().get(), false, none);
  }
  framework::BRWBBROWSER* g = grid();
  if (!server_ || !server_->used() || !g) return;
  // Only this server hides deleted members: other grids keep the program's setting.
  server_->setDeletedShown(false);
  // openMemberFile went to the top before this server hid deleted rows; the second move lands on
  // the first member that is shown.
  server_->goTop();
  use(*server_);
  g->use(*server_);
  // Every field of the file, in the registry grid's colours.
  framework::INIFILE file(framework::layoutFileName());
  // Only the first column receives this colour list; from the second pass on, columns is no longer
  // empty and the field gets an empty vector.
  const framework::GridColors colours = framework::GETBROWSERCOLOR(file, kColourSection);
  framework::ColumnList columns;
  for (int i = 1; i <= server_->fcount(); ++i)
    columns.push_back({server_->fieldName(i), xbase::Value(xbase::Symbol(server_->fieldName(i))),
                       std::nullopt,
                       columns.empty() ? std::vector<xbase::Rgb>(colours.begin(), colours.end())
                                       : std::vector<xbase::Rgb>{}});
  framework::CREATEBBROWSER(*g, columns, {}, 0);
  // The look-ups seek the QSO's callsign, in capitals: one typed in small letters is kept in
  // capitals, or the member would never be found.
  for (const xbase::Symbol field : {kCall, kCallsign})
    if (grid::Column* column = g->findColumn(field)) column->picture = "@!";
  g->currentMode = 1;
  // The caret goes after the text whatever the selection setting says.
  g->selectionMode = 3;
  sortBy(false);
}

MGDFILEUPDATE::~MGDFILEUPDATE() = default;

xbase::Symbol MGDFILEUPDATE::className() const {
  static const xbase::Symbol name("MGDFILEUPDATE");
  return name;
}

void MGDFILEUPDATE::sortBy(bool number) {
  byNumber_ = number;
  framework::BRWBBROWSER* g = grid();
  if (!g || !server_ || !server_->used()) return;
  // Another order means another row sequence, so the record number is kept and sought again below:
  // the operator stays on the same member.
  const std::uint32_t record = server_->recNo();
  server_->setOrder(xbase::Value(number ? 2.0 : 1.0));
  const gui::Color red = gui::predefinedColor(gui::COLORRED);
  const gui::Color black = gui::predefinedColor(gui::COLORBLACK);
  for (const auto& column : g->openColumns()) {
    const xbase::Symbol field = column->fieldSym();
    if (field == kCall || field == kCallsign) column->captionForeground = number ? black : red;
    if (field == kNumber) column->captionForeground = number ? red : black;
  }
  g->goToRecord(record);
  g->refresh();
  g->invalidate();
}

void MGDFILEUPDATE::CAPTIONDOUBLECLICK(const xbase::Value& event) {
  // An event of another kind, or one without a column, ends in a null pointer and is ignored.
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  auto* column = e ? e->column.objectAs<grid::Column>() : nullptr;
  if (!column) return;
  const xbase::Symbol field = column->fieldSym();
  if (field == kCall || field == kCallsign)
    sortBy(false);
  else if (field == kNumber)
    sortBy(true);
}

void MGDFILEUPDATE::SETEPB(gui::Window* button) {
  // Held weakly, because the registry window with its button may go first.
  editButton_ = button ? button->weak_from_this() : std::weak_ptr<gui::Window>();
}

void MGDFILEUPDATE::SETFN(const std::string& path) {
  path_ = path;
  // Either slash separates folders: "MemberFiles\ABC.DBF" shows as "ABC.DBF" after the title text,
  // while path_ keeps the whole path for the pack.
  const std::size_t slash = path.find_last_of("/\\");
  setCaption(lang::textOr(2290, "Membership file") + ": " +
             (slash == std::string::npos ? path : path.substr(slash + 1)));
}

void MGDFILEUPDATE::SETBBFONT() {
  if (framework::BRWBBROWSER* g = grid())
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

void MGDFILEUPDATE::PUSH_NEW() {
  if (server_ && server_->used() && askMembership(1898)) browse::appendShownRecord(*server_);
  focusGrid();
}

void MGDFILEUPDATE::PUSH_DELETE() {
  if (server_ && askMembership(1897) && deleteRecord()) {
    deleted_ = true;
    server_->notify(table::kNotifyFileChange);
  }
  focusGrid();
}

void MGDFILEUPDATE::show(int command) {
  MGDFILEUPDATE_VO::show(command);
  focusGrid();
}

// The order counts: an open cell edit is stored before the commit, and the grid lets go of the
// server before it closes.
bool MGDFILEUPDATE::queryClose() {
  if (framework::BRWBBROWSER* g = grid()) g->storeOpenEdit();
  if (server_ && server_->used()) {
    server_->commit();
    if (framework::BRWBBROWSER* g = grid()) g->release();
    server_->close();
  }
  if (deleted_ && !path_.empty()) {
    table::DbServer file;
    file.setDriver(std::string("DBFCDX"));
    // False asks for exclusive use, which the pack needs; the window's own shared server had to be
    // closed above for this to succeed.
    file.init(xbase::Value(path_), xbase::Value(false));
    if (file.used()) {
      giveCallItsAlias(file);
      file.pack();
      // Packing renumbers the records: with record 3 of 5 gone, 4 and 5 become 3 and 4, so the old
      // index would point to wrong rows.
      table::createOrders(file.area(), indexOf(path_), memberOrders());
      file.close();
    } else {
      // The deleted members stay marked; the next close with a deletion packs them.
      gui::messageBox(nullptr, packDeferred(path_), lang::textOr(2290, "Membership file"),
                      gui::MB_OK | gui::MB_ICONEXCLAMATION);
    }
  }
  if (auto button = editButton_.lock(); button && button->alive()) button->enable();
  settings::SAVEWINCOORD(*this, "MGDFileUpdate");
  return MGDFILEUPDATE_VO::queryClose();
}

}  // namespace lists

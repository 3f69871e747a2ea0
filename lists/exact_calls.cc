#include "lists/exact_calls.h"

#include <array>
#include <string>
#include <vector>

#include "browse/callsign_table_editor.h"
#include "browse/grid_colour_command.h"
#include "browse/search_box.h"
#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "browse/window_menus.h"
#include "data/reference_layouts.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "framework/menu_helpers.h"
#include "lists/dxcc_choice.h"
#include "platform/grid/column.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/create.h"
#include "platform/table/notifications.h"
#include "platform/table/order_create.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "settings/window_pos.h"

namespace lists {
namespace {

constexpr std::string_view kSection = "BrowserSpecialCallsign";

std::string inProgramFolder(const char* name) {
  return os::resolvePath(os::joinNative(os::programFolder(), name));
}

// LAS.DBF opened exclusively with LAS.CDX built anew; the table is created when missing.
std::unique_ptr<table::DbServer> openSpecialCallsigns() {
  const std::string file = inProgramFolder("LAS.DBF");
  if (!os::fileExists(file)) table::createTable(file, {{"CALLSIGN", 'C', 20}, {"DXCC", 'C', 5}});
  auto server = std::make_unique<table::DbServer>(data::lasLayout().definition);
  server->init(xbase::Value(file), xbase::Value(false), xbase::Value(false));
  if (server->used())
    table::createOrders(server->area(), inProgramFolder("LAS.CDX"),
                        data::orderSpecs(data::lasLayout()));
  return server;
}

}  // namespace

SPECIALCALLSIGN::SPECIALCALLSIGN(gui::Window* owner) : SPECIALCALLSIGN_VO(owner) {
  server_ = openSpecialCallsigns();
  table::DbServer& s = *server_;
  if (s.used()) {
    use(s);
    // Only this server hides deleted entries: other grids keep the program's setting.
    s.setFilter(xbase::Value("!DELETED()"));
    s.goTop();
  }
  if (framework::BRWBBROWSER* g = grid(); g && s.used()) {
    static constexpr browse::ShippedColumn kShipped[] = {{"Callsign", "CALLSIGN", 140},
                                                         {"DXCC", "DXCC", 60}};
    browse::setUpEditorGrid(*g, s, *this, kSection, kShipped);
    // Callsigns and prefixes are kept in upper case, however they are typed.
    for (const auto& [field, picture] :
         {std::pair{"CALLSIGN", "!!!!!!!!!!!!!!!!!!!!"}, std::pair{"DXCC", "!!!!!"}})
      if (grid::Column* column = g->findColumn(xbase::Symbol(field))) column->picture = picture;
    g->editControlFactory = [this](grid::Column& column) -> std::shared_ptr<grid::EditControl> {
      if (column.fieldSym() == xbase::Symbol("DXCC")) return std::make_shared<BDXCCEDIT>(this);
      return nullptr;
    };
  }
  CREATETOOLBARCONTROLS();
  browse::fitGridOnlyEditor(*this);
  resized();
}

SPECIALCALLSIGN::~SPECIALCALLSIGN() = default;

xbase::Symbol SPECIALCALLSIGN::className() const {
  static const xbase::Symbol name("SPECIALCALLSIGN");
  return name;
}

void SPECIALCALLSIGN::CREATETOOLBARCONTROLS() {
  if (!toolBar_) {
    toolBar_ = gui::create<browse::OwnerToolBar>(this);
    toolBar_->show(gui::SW_SHOWNA);
  }
  search_ = browse::addToolbarSearch(*toolBar_, 150, 2277, 0).box;
}

void SPECIALCALLSIGN::resized() {
  SPECIALCALLSIGN_VO::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

void SPECIALCALLSIGN::editChange(gui::Window& edit) {
  SPECIALCALLSIGN_VO::editChange(edit);
  if (&edit != search_ || !server_ || !server_->used()) return;
  browse::seekSearchText(*server_, search_->currentText(), owner());
}

void SPECIALCALLSIGN::DATENSATZSUCHE() {
  if (search_) search_->setFocus();
}

bool SPECIALCALLSIGN::ask(int textNumber) {
  return gui::messageBox(nullptr, lang::text(textNumber), lang::text(2278),
                         gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
}

void SPECIALCALLSIGN::PUSH_NEW() {
  if (!server_ || !server_->used()) return;
  browse::appendShownRecord(*server_);
}

void SPECIALCALLSIGN::PUSH_DELETE() {
  if (!ask(1897)) return;
  if (!deleteRecord()) return;
  deleted_ = true;
  if (server_) server_->notify(table::kNotifyFileChange);
}

void SPECIALCALLSIGN::SAVEBROWSERSETTINGS() {
  framework::BRWBBROWSER* g = grid();
  if (!g || !g->layoutChanged()) return;
  g->setLayoutChanged(false);
  if (ask(1876)) g->saveSettings(framework::layoutFileName(), kSection);
}

void SPECIALCALLSIGN::_BROWSERCOLOR() {
  browse::showGridColourDialog(*this, "SpecialCallsign", *this, 0, false);
}

void SPECIALCALLSIGN::SETBBFONT() {
  if (framework::BRWBBROWSER* g = grid())
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

void SPECIALCALLSIGN::packAtClose() {
  table::DbServer las(data::lasLayout().definition);
  las.init(xbase::Value(inProgramFolder("LAS.DBF")), xbase::Value(false), xbase::Value(false));
  if (!las.used()) return;
  las.pack();
  table::createOrders(las.area(), inProgramFolder("LAS.CDX"), data::orderSpecs(data::lasLayout()));
  las.close();
}

bool SPECIALCALLSIGN::queryClose() {
  SAVEBROWSERSETTINGS();
  if (server_ && server_->used()) {
    table::DbServer& s = *server_;
    s.suspendNotification();
    if (browse::deleteBlankCallsigns(s)) deleted_ = true;
    s.resetNotification();
    s.commit();
    if (framework::BRWBBROWSER* g = grid()) g->release();
    s.close();
  }
  if (deleted_) packAtClose();
  settings::SAVEWINCOORD(*this, "SpecialCallsignUpdate");
  return SPECIALCALLSIGN_VO::queryClose();
}

}  // namespace lists

/*
 * Opens the special-callsign table, shows it in an editable grid and compacts it when the window
 * closes. The constructor gets a table server with a fresh index, attaches it and then builds the
 * columns, because the input rules are hung on columns that must already exist. Closing works
 * through a second, short-lived server on the same file. Both paths check whether the table could
 * be opened and skip the table work if not.
 */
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
namespace exact_calls {

constexpr browse::GridEditorSetup kSetup{.section = "BrowserSpecialCallsign",
                                         .colourSection = "SpecialCallsign",
                                         .searchX = 150,
                                         .searchLabel = 2277,
                                         .questionTitle = 2278,
                                         .positionKey = "SpecialCallsignUpdate"};

std::string inProgramFolder(const char* name) {
  return os::resolvePath(os::joinNative(os::programFolder(), name));
}

// LAS.DBF opened exclusively with LAS.CDX built anew; the table is created when missing.
std::unique_ptr<table::DbServer> openSpecialCallsigns() {
  // The server is returned even when the table could not be opened, so callers have to ask used()
  // before working with it. The orders are built only on an open table.
  const std::string file = inProgramFolder("LAS.DBF");
  if (!os::fileExists(file)) table::createTable(file, {{"CALLSIGN", 'C', 20}, {"DXCC", 'C', 5}});
  auto server = std::make_unique<table::DbServer>(data::lasLayout().definition);
  server->init(xbase::Value(file), xbase::Value(false), xbase::Value(false));
  if (server->used())
    table::createOrders(server->area(), inProgramFolder("LAS.CDX"),
                        data::orderSpecs(data::lasLayout()));
  return server;
}

}  // namespace exact_calls
}  // namespace

SPECIALCALLSIGN::SPECIALCALLSIGN(gui::Window* owner) : GridOnlyEditor(exact_calls::kSetup, owner) {
  server_ = exact_calls::openSpecialCallsigns();
  // Without an open table the window still gets its grid, but no server and no input rules.
  if (server_->used()) use(*server_);
  static constexpr browse::ShippedColumn kShipped[] = {{"Callsign", "CALLSIGN", 140},
                                                       {"DXCC", "DXCC", 60}};
  setUpGrid(kShipped);
  // The pictures have one "!" per character of the field: 20 for CALLSIGN and 5 for DXCC, matching
  // the widths the table is created with.
  if (framework::BRWBBROWSER* g = grid(); g && server_->used()) {
    // Callsigns and prefixes are kept in upper case, however they are typed.
    for (const auto& [field, picture] :
         {std::pair{"CALLSIGN", "!!!!!!!!!!!!!!!!!!!!"}, std::pair{"DXCC", "!!!!!"}})
      if (grid::Column* column = g->findColumn(xbase::Symbol(field))) column->picture = picture;
    // Only DXCC cells get the special edit control; for other columns the factory supplies none.
    // The lambda keeps this window's pointer, so the grid must not call it after the window is
    // gone.
    g->editControlFactory = [this](grid::Column& column) -> std::shared_ptr<grid::EditControl> {
      if (column.fieldSym() == xbase::Symbol("DXCC")) return std::make_shared<BDXCCEDIT>(this);
      return nullptr;
    };
  }
}

// Defined here because the header only forward-declares table::DbServer, and destroying the
// unique_ptr needs the complete type.
SPECIALCALLSIGN::~SPECIALCALLSIGN() = default;

xbase::Symbol SPECIALCALLSIGN::className() const {
  static const xbase::Symbol name("SPECIALCALLSIGN");
  return name;
}

// Opens the file exclusively, so the window's own server must have let go of it by now; if the
// open fails, the table stays unpacked. Packing renumbers the records, which is why the orders are
// built again afterwards.
void SPECIALCALLSIGN::packAtClose() {
  table::DbServer las(data::lasLayout().definition);
  las.init(xbase::Value(exact_calls::inProgramFolder("LAS.DBF")), xbase::Value(false),
           xbase::Value(false));
  if (!las.used()) return;
  las.pack();
  table::createOrders(las.area(), exact_calls::inProgramFolder("LAS.CDX"),
                      data::orderSpecs(data::lasLayout()));
  las.close();
}

}  // namespace lists

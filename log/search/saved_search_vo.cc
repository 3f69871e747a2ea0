/*
 * Describes the two saved-search dialogs as constant layout tables and builds the windows from
 * them. Each constructor passes its layout to gui::DataDialog, which has to be done before
 * controls can be looked up by name, and then sets title, hyperlabel and icon through the shared
 * label helper. What the buttons do is left to the derived classes LS_DEFINITIONS and
 * LS_SEARCHNAME.
 */
#include "log/search/saved_search_vo.h"

#include <memory>

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/listview.h"

namespace logsearch {
namespace {
namespace saved_search_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kBoldFont;
constexpr gui::FontSpec kDialogFont = gui::control_rows::kDialogFont;

// The names are lookup keys: control() gives null for an unknown one, and the callers then quietly
// skip the control, so a rename must be made there too. The list ends at 6 + 374 = 380, the same
// right edge as the End button at 333 + 47. Copy and Delete start disabled, and LS_DEFINITIONS
// switches them on.
constexpr gui::ControlSpec kDefinitionControls[] = {
    rows::listView("DEFINITIONSLISTVIEW", 100, {6, 6, 374, 154},
                   {.style = gui::LVS_REPORT | gui::LVS_EDITLABELS}),
    rows::pushButton("ENDPB", 101, {333, 166, 47, 12}, 1458, "&End",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Close window"}),
    rows::pushButton("COPYPB", 102, {280, 166, 46, 12}, 1456, "&Copy",
                     {.style = gui::WS_TABSTOP | gui::WS_DISABLED,
                      .font = kBold,
                      .tooltip = "Copy search definitions"}),
    rows::pushButton("DELETEPB", 103, {226, 166, 47, 12}, 1457, "&Delete",
                     {.style = gui::WS_TABSTOP | gui::WS_DISABLED,
                      .font = kBold,
                      .tooltip = "Delete search definition"}),
};

// The layout refers to the control array instead of holding the rows, so both need static
// lifetime; the dialogs are given a pointer to it.
constexpr gui::LayoutSpec kDefinitions{.name = "LS_DEFINITIONS_VO",
                                       .dlu = {385, 184},
                                       .textId = 1459,
                                       .caption = "List of search definitions",
                                       .font = kDialogFont,
                                       .controls = kDefinitionControls};

// Typing is limited to 50 characters, and ES_AUTOHSCROLL lets a name longer than the visible field
// scroll. Save is the default button, so Enter triggers it.
constexpr gui::ControlSpec kNameControls[] = {
    rows::edit("SLEBACKGROUND", "LS_SRCHNAME_SLE", 100, {20, 30, 173, 13},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
                .textLimit = 50}),
    rows::pushButton(
        "LS_SAVE_PB", 101, {133, 55, 60, 12}, 1112, "&Speichern",
        {.style = gui::BS_DEFPUSHBUTTON, .font = kBold, .tooltip = "Save search definition"}),
    rows::control("VXFIXEDTEXT", "LS_SUCHNAME_TEXT", 102, {20, 18, 173, 12}, 1461,
                  "Name der Suche"),
};

constexpr gui::LayoutSpec kSearchName{.name = "LS_SEARCHNAME_VO",
                                      .dlu = {212, 79},
                                      .textId = 1460,
                                      .caption = "Save definition",
                                      .font = kDialogFont,
                                      .controls = kNameControls};

// Runs in the constructor body, after the base class has set up the layout it reads the caption
// from. One string serves as both window title and hyperlabel text, which keeps them the same.
void label(gui::DataDialog& d, const char* name) {
  const std::string title = d.layout().caption();
  d.setCaption(title);
  d.setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol(name), title));
  d.setIcon(framework::VELAICON());
}

}  // namespace saved_search_vo
}  // namespace

const gui::LayoutSpec& definitionsLayout() {
  return saved_search_vo::kDefinitions;
}

const gui::LayoutSpec& searchNameLayout() {
  return saved_search_vo::kSearchName;
}

LS_DEFINITIONS_VO::LS_DEFINITIONS_VO(gui::Window* owner, table::DbServer* server)
    : gui::DataDialog(owner, &saved_search_vo::kDefinitions, server) {
  // The grid line bit is added to the current extended style so that bits already set survive.
  if (auto* list = dynamic_cast<gui::ListView*>(control("DEFINITIONSLISTVIEW")))
    list->setExtendedStyle(list->extendedStyle() | gui::LVS_EX_GRIDLINES);
  saved_search_vo::label(*this, "LS_DEFINITIONS_VO");
}

xbase::Symbol LS_DEFINITIONS_VO::className() const {
  static const xbase::Symbol name("LS_DEFINITIONS_VO");
  return name;
}

LS_SEARCHNAME_VO::LS_SEARCHNAME_VO(gui::Window* owner, table::DbServer* server)
    : gui::DataDialog(owner, &saved_search_vo::kSearchName, server) {
  saved_search_vo::label(*this, "LS_SEARCHNAME_VO");
}

xbase::Symbol LS_SEARCHNAME_VO::className() const {
  static const xbase::Symbol name("LS_SEARCHNAME_VO");
  return name;
}

}  // namespace logsearch

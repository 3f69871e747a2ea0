/*
 * Holds the control tables of the three editors and builds their bare windows and pages from them.
 * An EditorKind gathers what differs between stations, transceivers and antennas: class names,
 * layouts, grid name, settings section, reload message and the function that opens the table. The
 * layout constructors take such a kind, create the controls from its layout and then bind a
 * server. The window opens a table if it was given none, while a page borrows the server of the
 * window around it. Names tie the parts together, so a control renamed in a table must also be
 * renamed where it is looked up.
 */
#include "station/editors/equipment_editor_vo.h"

#include <string>

#include "data/ref_lists.h"
#include "data/station_convert.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/owner_alignment.h"
#include "platform/gui/tabcontrol.h"
#include "station/equipment_tables.h"

namespace station::editors {

namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kFieldFont{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kDialogFont{.face = "MS Shell Dlg", .points = 8};
constexpr std::uint32_t kEdit = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;

// Positions are for the unstretched window of 440 by 248. The tab control ends at 6 + 428 = 434,
// and so does the delete button at 341 + 93; both buttons start at 227, 6 below the tab control's
// lower edge at 221. The alignment values decide how each control follows when the window is
// resized.
constexpr gui::ControlSpec kWindowControls[] = {
    rows::control("TABSTANDARD", "TABCONTROL", 100, {6, 6, 428, 215}, 0, {},
                  {.ownerAlignment = gui::kFollowOwnerSize}),
    rows::pushButton(
        "PUSH_DELETE", 101, {341, 227, 93, 16}, 1270, "&Löschen",
        {.font = kBold, .ownerAlignment = gui::kFollowOwnerCorner, .tooltip = "Delete record"}),
    rows::pushButton(
        "PUSH_NEW", 102, {6, 227, 94, 16}, 1269, "&Neu",
        {.font = kBold, .ownerAlignment = gui::kFollowOwnerBottom, .tooltip = "Add new record"}),
};

// The three windows share controls, size and caption and differ only in the layout name, so a
// change here reaches all of them.
constexpr gui::LayoutSpec windowLayout(std::string_view name) {
  return {.name = name,
          .dlu = {440, 248},
          .textId = 1749,
          .caption = "Station descriptions",
          .font = kDialogFont,
          .controls = kWindowControls};
}
constexpr gui::LayoutSpec kStationWindow = windowLayout("StationUpdate_vo");
constexpr gui::LayoutSpec kTxWindow = windowLayout("Rig_TX_Update_vo");
constexpr gui::LayoutSpec kAntWindow = windowLayout("Rig_ANT_Update_vo");

// The name given here must equal the kind's gridName, because browser() finds the grid by it; with
// a mismatch it returns null and the page stays without a grid.
constexpr gui::ControlSpec grid(std::string_view name) {
  return gui::control_rows::control(
      "BRWBBROWSER", name, 100, {0, 0, 414, 194}, 0, {},
      {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize});
}
constexpr gui::ControlSpec kStationGrid[] = {grid("STATIONBROWSER")};
constexpr gui::ControlSpec kTxGrid[] = {grid("TRANSCEIVERBROWSER")};
constexpr gui::ControlSpec kAntGrid[] = {grid("ANTENNABROWSER")};
constexpr gui::LayoutSpec kStationBrowse{.name = "tabStationUpdateBrowse_vo",
                                         .dlu = {418, 196},
                                         .font = kDialogFont,
                                         .controls = kStationGrid};
constexpr gui::LayoutSpec kTxBrowse{
    .name = "tabRigTxUpdateBrowse_vo", .dlu = {418, 196}, .font = kDialogFont, .controls = kTxGrid};
constexpr gui::LayoutSpec kAntBrowse{.name = "tabRigAntUpdateBrowse_vo",
                                     .dlu = {418, 196},
                                     .font = kDialogFont,
                                     .controls = kAntGrid};

// Rows are 18 apart from 20 down. A label runs from 20 to 96, which leaves 4 before the fields at
// 100. The longest form, with rows 0 to 7, puts its last field at 20 + 7 * 18 = 146 and ends it at
// 158, inside the page height of 171.
constexpr int kLabelX = 20, kFieldX = 100, kTop = 20, kRow = 18;

// The edit field of `field` in form row `row`.
constexpr gui::ControlSpec edit(std::string_view field, int id, int row, int width, int limit,
                                std::string_view picture, std::string_view tooltip,
                                std::string_view help) {
  // For LOW_QRG of the station form, row 3 gives y = 20 + 3 * 18 = 74, with width 36 and limit 5.
  // The limit is used twice, as the length of the character field and as the text limit that the
  // form constructor sets again after binding. Fields with a digit template are character fields
  // too.
  return gui::control_rows::edit("SLEBACKGROUND", field, id,
                                 {kFieldX, kTop + row * kRow, width, 12},
                                 {.style = kEdit,
                                  .font = kFieldFont,
                                  .field = {'C', limit, 0},
                                  .picture = picture,
                                  .textLimit = limit,
                                  .tooltip = tooltip,
                                  .helpContext = help});
}
constexpr gui::ControlSpec label(std::string_view name, int id, int row, std::string_view text) {
  // Labels sit 2 lower than the field of the same row, 76 against 74 in row 3, and being 10 high
  // instead of 12 they end level with it.
  return gui::control_rows::control("VXFIXEDTEXT", name, id,
                                    {kLabelX, kTop + row * kRow + 2, 76, 10}, 0, text);
}

// Ids run on from the fields, 100 to 107, to the labels, 108 to 115, so an added field shifts
// those after it. A template is as long as the field's limit, such as "99999" for 5; an empty one
// makes the form constructor switch the field to overwriting. The name "ID" is the one focusId
// looks for.
constexpr gui::ControlSpec kStationForm[] = {
    edit("ID", 100, 0, 30, 4, "!!!!", "RIG Identification", "ID"),
    edit("STATION", 101, 1, 200, 40, "", "Station description", "STATION"),
    edit("ANTENNE", 102, 2, 200, 40, "", "Antenna description", "ANTENNE"),
    edit("LOW_QRG", 103, 3, 36, 5, "99999", "Lower QRG", "RigLowQrgSle"),
    edit("HIGH_QRG", 104, 4, 36, 5, "99999", "Upper QRG", "RigUpperQrgSle"),
    edit("POWER", 105, 5, 30, 4, "9999", "Transmit power", "RigPowerSle"),
    edit("ALL_CFG", 106, 6, 14, 1, "!", "All Configurations", "RigAllCfgSle"),
    edit("HOME_QTH", 107, 7, 20, 2, "99", "HomeQTH", "RigHomeQthSle"),
    label("ID_TEXT", 108, 0, "ID"),
    label("STATION_TEXT", 109, 1, "Station"),
    label("ANTENNA_TEXT", 110, 2, "Antenna"),
    label("LOWERQRG_TEXT", 111, 3, "Lower QRG"),
    label("UPPERQRG_TEXT", 112, 4, "Upper QRG"),
    label("POWER_TEXT", 113, 5, "Power"),
    label("ALLCFG_TEXT", 114, 6, "All Configurations"),
    label("HOMEQTH_TEXT", 115, 7, "Home_QTH"),
};
// HOME_QTH is a free text of up to 50 characters here and in the antenna form, whereas the station
// form takes two digits. The missing ANTENNE row moves the later fields up by one, so LOW_QRG
// stands in row 2.
constexpr gui::ControlSpec kTxForm[] = {
    edit("ID", 100, 0, 30, 4, "!!!!", "RIG Identification", "ID"),
    edit("STATION", 101, 1, 200, 40, "", "Transceiver description", "STATION"),
    edit("LOW_QRG", 102, 2, 36, 5, "99999", "Lower QRG", "RigLowQrgSle"),
    edit("HIGH_QRG", 103, 3, 36, 5, "99999", "Upper QRG", "RigUpperQrgSle"),
    edit("POWER", 104, 4, 30, 4, "9999", "Transmit power", "RigPowerSle"),
    edit("ALL_CFG", 105, 5, 14, 1, "!", "All Configurations", "RigAllCfgSle"),
    edit("HOME_QTH", 106, 6, 200, 50, "", "HomeQTH", "RigHomeQthSle"),
    label("ID_TEXT", 107, 0, "ID"),
    label("TRANSCEIVER_TEXT", 108, 1, "Transceiver"),
    label("LOWERQRG_TEXT", 109, 2, "Lower QRG"),
    label("UPPERQRG_TEXT", 110, 3, "Upper QRG"),
    label("POWER_TEXT", 111, 4, "Power"),
    label("ALLCFG_TEXT", 112, 5, "All Configurations"),
    label("HOMEQTH_TEXT", 113, 6, "Home_QTH"),
};
// With neither STATION nor POWER the form has six rows, and its labels start at id 106.
constexpr gui::ControlSpec kAntForm[] = {
    edit("ID", 100, 0, 30, 4, "!!!!", "RIG Identification", "ID"),
    edit("ANTENNE", 101, 1, 200, 40, "", "Antenna description", "ANTENNE"),
    edit("LOW_QRG", 102, 2, 36, 5, "99999", "Lower QRG", "RigLowQrgSle"),
    edit("HIGH_QRG", 103, 3, 36, 5, "99999", "Upper QRG", "RigUpperQrgSle"),
    edit("ALL_CFG", 104, 4, 14, 1, "!", "All Configurations", "RigAllCfgSle"),
    edit("HOME_QTH", 105, 5, 200, 50, "", "HomeQTH", "RigHomeQthSle"),
    label("ID_TEXT", 106, 0, "ID"),
    label("ANTENNA_TEXT", 107, 1, "Antenna"),
    label("LOWERQRG_TEXT", 108, 2, "Lower QRG"),
    label("UPPERQRG_TEXT", 109, 3, "Upper QRG"),
    label("ALLCFG_TEXT", 110, 4, "All Configurations"),
    label("HOMEQTH_TEXT", 111, 5, "Home_QTH"),
};
constexpr gui::LayoutSpec kStationFormLayout{.name = "tabStationUpdateForm_vo",
                                             .dlu = {407, 171},
                                             .font = kDialogFont,
                                             .controls = kStationForm};
constexpr gui::LayoutSpec kTxFormLayout{
    .name = "tabRigTxUpdateForm_vo", .dlu = {407, 171}, .font = kDialogFont, .controls = kTxForm};
constexpr gui::LayoutSpec kAntFormLayout{
    .name = "tabRigAntUpdateForm_vo", .dlu = {407, 171}, .font = kDialogFont, .controls = kAntForm};

// Keeps the addresses of the layouts. They are constants at namespace scope, so the pointers hold
// for the whole run.
const gui::ListedLayouts kListedEquipmentEditorVo{
    &kStationWindow, &kTxWindow,          &kAntWindow,    &kStationBrowse, &kTxBrowse,
    &kAntBrowse,     &kStationFormLayout, &kTxFormLayout, &kAntFormLayout};

// Field names for buildGrid, which the browse page hands over through the kind's fallbackFields.
// They are names in the table, so they have to match its structure.
constexpr const char* kStationFields[] = {"ID",       "STATION", "ANTENNE", "LOW_QRG",
                                          "HIGH_QRG", "POWER",   "ALL_CFG", "HOME_QTH"};
constexpr const char* kTxFields[] = {"ID",    "STATION", "LOW_QRG", "HIGH_QRG",
                                     "POWER", "ALL_CFG", "HOME_QTH"};
constexpr const char* kAntFields[] = {"ID",    "ANTENNE", "LOW_QRG", "HIGH_QRG",
                                      "POWER", "ALL_CFG", "HOME_QTH"};

// The editors make a missing table rather than open none.
template <class Server>
std::unique_ptr<table::DbServer> openTable(bool shared) {
  // Runs before each open, the unshared one for the pack included. The result is never null,
  // because make_unique either returns an object or throws; whether the table really opened has to
  // be asked of used(), as packAtClose does.
  data::createMissingEquipmentTables();
  return std::make_unique<Server>(xbase::Value(shared));
}

// The server of the data window `owner` lies in, for a page built without one; null when none.
table::DbServer* windowServer(gui::Window* owner) {
  // Starts with the owner itself and stops at the first data window, even if that one has no
  // server yet; windows further out are then not asked.
  for (gui::Window* w = owner; w; w = w->owner())
    if (auto* form = dynamic_cast<framework::DTAABSTRACT*>(w)) return form->server();
  return nullptr;
}

}  // namespace

// The kind is built at the first call and lives until the program ends, so windows and pages can
// keep a reference to it. The function also serves as template argument for the page classes,
// which is how a page made by name finds its kind. The reload name is the message CELLEDIT sends
// to the entry window's page.
const EditorKind& stationKind() {
  static const EditorKind k{.windowClass = "STATIONUPDATE",
                            .layoutClass = "STATIONUPDATE_VO",
                            .browsePage = "TABSTATIONUPDATEBROWSE",
                            .formPage = "TABSTATIONUPDATEFORM",
                            .window = &kStationWindow,
                            .browse = &kStationBrowse,
                            .form = &kStationFormLayout,
                            .gridName = "STATIONBROWSER",
                            .section = "BrowserRIG",
                            .reload = "FILLRIGARR",
                            .askBeforeNew = true,
                            .formCaption = "Station descriptions",
                            .fallbackFields = kStationFields,
                            .open = openTable<data::RIG_FILE>};
  return k;
}

const EditorKind& transceiverKind() {
  // Differs from the station kind in more than names: New appends without a question, since
  // askBeforeNew is false. Its section keeps the grid settings apart from those of the other two
  // editors.
  static const EditorKind k{.windowClass = "RIG_TX_UPDATE",
                            .layoutClass = "RIG_TX_UPDATE_VO",
                            .browsePage = "TABRIGTXUPDATEBROWSE",
                            .formPage = "TABRIGTXUPDATEFORM",
                            .window = &kTxWindow,
                            .browse = &kTxBrowse,
                            .form = &kTxFormLayout,
                            .gridName = "TRANSCEIVERBROWSER",
                            .section = "BrowserRIG_TX",
                            .reload = "FILLTXARR",
                            .askBeforeNew = false,
                            .formCaption = "Transceiver descriptions",
                            .fallbackFields = kTxFields,
                            .open = openTable<RIG_TX_FILE>};
  return k;
}

const EditorKind& antennaKind() {
  // The class names must agree with those the tab control is asked for and those registered; all
  // are read from here, so this is the one place to change them.
  static const EditorKind k{.windowClass = "RIG_ANT_UPDATE",
                            .layoutClass = "RIG_ANT_UPDATE_VO",
                            .browsePage = "TABRIGANTUPDATEBROWSE",
                            .formPage = "TABRIGANTUPDATEFORM",
                            .window = &kAntWindow,
                            .browse = &kAntBrowse,
                            .form = &kAntFormLayout,
                            .gridName = "ANTENNABROWSER",
                            .section = "BrowserRIG_ANT",
                            .reload = "FILLANTARR",
                            .askBeforeNew = false,
                            .formCaption = "Antenna descriptions",
                            .fallbackFields = kAntFields,
                            .open = openTable<RIG_ANT_FILE>};
  return k;
}

EquipmentEditorLayout::EquipmentEditorLayout(gui::Window* owner, const EditorKind& kind,
                                             table::DbServer* server)
    : DTAWINDOW(owner, kind.window), kind_(kind) {
  setCaption(layout().caption());
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol(kind.layoutClass), layout().caption()));
  setIcon(framework::VELAICON());
  // A server passed in stays the caller's property, while one opened here is held in ownTable_ and
  // is shared, so that other windows can use the table meanwhile. Either way queryClose closes it,
  // so a caller must not count on its server remaining open.
  if (!server) {
    ownTable_ = kind.open(true);
    server = ownTable_.get();
  }
  use(*server);
}

EquipmentEditorLayout::~EquipmentEditorLayout() = default;

xbase::Symbol EquipmentEditorLayout::className() const {
  return xbase::Symbol(kind_.layoutClass);
}

gui::TabControl* EquipmentEditorLayout::tabControl() const {
  // Null when the control is absent or of another class; callers test for it before adding or
  // switching pages.
  return dynamic_cast<gui::TabControl*>(control("TABCONTROL"));
}

EquipmentBrowseLayout::EquipmentBrowseLayout(gui::Window* owner, const EditorKind& kind,
                                             table::DbServer* server)
    : TABWINDOW(owner, kind.browse), kind_(kind) {
  // Cells are made editable here, and without that CELLEDIT would have no edits to handle. The
  // lookup can fail, so the page also gets by without a grid.
  if (framework::BRWBBROWSER* g = browser()) {
    g->editable = true;
    g->setStyle(g->style() | gui::WS_BORDER);
  }
  setCaption("");
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol(std::string(kind.browsePage) + "_VO"), ""));
  // A server passed in wins over that of the surrounding window. If neither exists the page stays
  // unbound, and the derived page then builds no grid.
  if (table::DbServer* s = server ? server : windowServer(owner)) use(*s);
}

xbase::Symbol EquipmentBrowseLayout::className() const {
  return xbase::Symbol(std::string(kind_.browsePage) + "_VO");
}

framework::BRWBBROWSER* EquipmentBrowseLayout::browser() const {
  // Looked up afresh at each call instead of being stored, so callers get null rather than a stale
  // pointer if the layout has no such grid.
  return dynamic_cast<framework::BRWBBROWSER*>(layout().control(xbase::Symbol(kind_.gridName)));
}

EquipmentFormLayout::EquipmentFormLayout(gui::Window* owner, const EditorKind& kind,
                                         table::DbServer* server)
    : TABWINDOW(owner, kind.form), kind_(kind) {
  setCaption(kind.formCaption);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol(std::string(kind.formPage) + "_VO"),
                                                  kind.formCaption));
  setFormKeys(FormKeys::kEnterAndArrows);
  // Has to come before the loop below, since binding changes the width of the fields and would
  // undo limits set earlier.
  if (table::DbServer* s = server ? server : windowServer(owner)) use(*s);
  // Binding gives each field its field's width; the layout's limits stay in force. A field
  // without a template is as long as its blank-padded text, so typing overwrites the blanks.
  for (const gui::ControlSpec& c : kind.form->controls)
    if (auto* e = c.textLimit > 0 ? dynamic_cast<gui::Edit*>(control(std::string(c.name).c_str()))
                                  : nullptr) {
      // Only edit controls with a positive limit get here. STATION, for example, is held to 40
      // characters and HOME_QTH of the transceiver form to 50.
      e->setTextLimit(c.textLimit);
      // A 40-character STATION text padded with blanks already fills its limit, so inserting would
      // find no room. Fields with a template, such as ID with "!!!!", keep their usual mode.
      if (c.picture.empty()) e->setOverwrite(gui::Edit::Overwrite::kAlways);
    }
}

xbase::Symbol EquipmentFormLayout::className() const {
  // Must give the same name as the registration and the hyper label, for example
  // TABRIGANTUPDATEFORM_VO; EquipmentFormPage overrides it with the name without the suffix.
  return xbase::Symbol(std::string(kind_.formPage) + "_VO");
}

}  // namespace station::editors

/*
 * Describes the DOK editor's window and its two pages as constant layout tables and builds the
 * windows from them. Each constructor passes its table to the base class, sets captions and
 * labels, and then binds a table server with use(). The main window takes the server handed in or
 * opens its own; a page without one asks formServer for that of the data window around it. Window,
 * grid and form can so work on one server and share its record position.
 */
#include "reference/dokupdate_vo.h"

#include <string>

#include "data/ref_lists.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/tabcontrol.h"

namespace reference {

namespace {

constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;
constexpr gui::FontSpec kFieldFont{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// The alignment values divide up a resize of the window: the tab control takes the growth, New
// stays at the lower left, Delete at the lower right, and the form's fields and labels stretch
// sideways.
constexpr std::uint16_t kGrow = 0x0580;    // width and height follow the owner
constexpr std::uint16_t kBottom = 0x1080;  // keeps its distance to the bottom edge
constexpr std::uint16_t kCorner = 0x5080;  // keeps its distances to the right and bottom edges
constexpr std::uint16_t kSpread = 0xCC80;  // x and width scale with the owner's width
constexpr std::uint32_t kEdit = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;

// Tab control and Delete share the right edge at 326 (6 + 320 and 233 + 93). The tab control ends
// at 221, six units above the button row at 227, so a change to one rectangle needs the others
// adjusted. The code finds the tab control by its name, which has to stay the same as in
// tabControl().
constexpr gui::ControlSpec kWindowControls[] = {
    {.className = "TABSTANDARD",
     .name = "TABCONTROL",
     .id = 100,
     .dlu = {6, 6, 320, 215},
     .ownerAlignment = kGrow},
    {.className = "PUSHBUTTON",
     .name = "PUSH_DELETE",
     .id = 101,
     .dlu = {233, 227, 93, 16},
     .textId = 1270,
     .caption = "&Löschen",
     .font = kBold,
     .ownerAlignment = kCorner,
     .tooltip = "Delete record"},
    {.className = "PUSHBUTTON",
     .name = "PUSH_NEW",
     .id = 102,
     .dlu = {6, 227, 94, 16},
     .textId = 1269,
     .caption = "&Neu",
     .font = kBold,
     .ownerAlignment = kBottom,
     .tooltip = "Add new record"},
};
constexpr gui::LayoutSpec kWindowLayout{.name = "DOKupdate_vo",
                                        .dlu = {332, 248},
                                        .textId = 1272,
                                        .caption = "DOK Datei ändern",
                                        .font = {.face = "MS Shell Dlg", .points = 8},
                                        .controls = kWindowControls};

// DOKBROWSER() looks the grid up by this name. The id 100 is also used in the other two layouts,
// so ids are unique within one layout only.
constexpr gui::ControlSpec kBrowseControls[] = {
    {.className = "BRWBBROWSER",
     .name = "DOKBROWSER",
     .id = 100,
     .dlu = {0, 0, 306, 194},
     .style = gui::WS_TABSTOP,
     .ownerAlignment = kGrow},
};
constexpr gui::LayoutSpec kBrowseLayout{.name = "tabDOKbrowse_vo",
                                        .dlu = {310, 196},
                                        .font = {.face = "MS Shell Dlg", .points = 8},
                                        .controls = kBrowseControls};

// Labels start at x 20 and edits at x 73, and a label and its edit share the same y. Where a
// picture is given it has one "!" for each character of the field and turns input into capitals;
// DOK_NAME has none and keeps its case. DOK is 12 wide in the table but takes 8 characters of
// input. The DXCC width of 5 is also the width to which DOKUPDATE pads a chosen prefix, so the two
// have to change together.
constexpr gui::ControlSpec kFormControls[] = {
    {.className = "SLEBACKGROUND",
     .name = "DOK",
     .id = 100,
     .dlu = {73, 43, 117, 12},
     .caption = "DOK:",
     .style = kEdit,
     .font = kFieldFont,
     .field = {'C', 12, 0},
     .picture = "!!!!!!!!!!!!",
     .textLimit = 8,
     .ownerAlignment = kSpread,
     .tooltip = "DOK",
     .helpContext = "DOK_vo_DOK"},
    {.className = "FIXEDTEXT",
     .name = "SC_DOK",
     .id = 101,
     .dlu = {20, 43, 46, 12},
     .caption = "DOK:",
     .ownerAlignment = kSpread},
    {.className = "FIXEDTEXT",
     .name = "SC_DOK_NAME",
     .id = 102,
     .dlu = {20, 61, 50, 12},
     .caption = "DOK-Name:",
     .ownerAlignment = kSpread},
    {.className = "FIXEDTEXT",
     .name = "SC_DXCC",
     .id = 103,
     .dlu = {20, 80, 46, 12},
     .caption = "DXCC:",
     .ownerAlignment = kSpread},
    {.className = "FIXEDTEXT",
     .name = "SC_DISTRICT",
     .id = 104,
     .dlu = {20, 98, 46, 12},
     .caption = "District:",
     .ownerAlignment = kSpread},
    {.className = "FIXEDTEXT",
     .name = "SC_FLAGS",
     .id = 105,
     .dlu = {20, 116, 46, 13},
     .caption = "Flags:",
     .ownerAlignment = kSpread},
    {.className = "SLEBACKGROUND",
     .name = "DOK_NAME",
     .id = 106,
     .dlu = {73, 61, 200, 12},
     .caption = "DOK-Name:",
     .style = kEdit,
     .font = kFieldFont,
     .field = {'C', 50, 0},
     .ownerAlignment = kSpread,
     .tooltip = "DOK/Region Name",
     .helpContext = "DOK_vo_DOK_NAME"},
    {.className = "SLEBACKGROUND",
     .name = "DXCC",
     .id = 107,
     .dlu = {73, 80, 67, 12},
     .caption = "DXCC:",
     .style = kEdit,
     .font = kFieldFont,
     .field = {'C', 5, 0},
     .picture = "!!!!!",
     .ownerAlignment = kSpread,
     .tooltip = "DXCC",
     .helpContext = "DOK_vo_DXCC"},
    {.className = "SLEBACKGROUND",
     .name = "DISTRICT",
     .id = 108,
     .dlu = {73, 98, 47, 12},
     .caption = "District:",
     .style = kEdit,
     .font = kFieldFont,
     .field = {'C', 3, 0},
     .picture = "!!!",
     .ownerAlignment = kSpread,
     .tooltip = "District",
     .helpContext = "DOK_vo_DISTRICT"},
    {.className = "SLEBACKGROUND",
     .name = "FLAGS",
     .id = 109,
     .dlu = {73, 116, 33, 13},
     .caption = "Flags:",
     .style = kEdit,
     .font = kFieldFont,
     .field = {'C', 3, 0},
     .picture = "!!!",
     .textLimit = 3,
     .ownerAlignment = kSpread,
     .tooltip = "Flags",
     .helpContext = "DOK_vo_FLAGS"},
};
constexpr gui::LayoutSpec kFormLayout{.name = "tabDOKform_vo",
                                      .dlu = {299, 171},
                                      .font = {.face = "MS Shell Dlg", .points = 8},
                                      .controls = kFormControls};

}  // namespace

// Starts at `owner` itself and climbs the chain of owners. The nearest data window decides: if it
// has no server yet the result is null, even when a window further up has one.
table::DbServer* formServer(gui::Window* owner) {
  for (gui::Window* w = owner; w; w = w->owner())
    if (auto* form = dynamic_cast<framework::DTAABSTRACT*>(w)) return form->server();
  return nullptr;
}

// The layout is passed by address and has static storage, so it outlives the window. The unnamed
// id parameter has no effect.
DOKUPDATE_VO::DOKUPDATE_VO(gui::Window* owner, int, table::DbServer* server)
    : DTAWINDOW(owner, &kWindowLayout) {
  setCaption(layout().caption());
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("DOKUPDATE_VO"), layout().caption()));
  setIcon(framework::VELAICON());
  if (!server) {
    // Runs before the open, so that the table is there for the server created next.
    data::ensureDokTable();
    // The member keeps the server alive for as long as the window is bound to it; with a server
    // handed in it stays null and ownership remains with the caller.
    ownTable_ = std::make_unique<data::DOK>(xbase::Value(), xbase::Value(true));
    server = ownTable_.get();
  }
  use(*server);
}

// Destroying ownTable_ needs the complete server type, which is known here.
DOKUPDATE_VO::~DOKUPDATE_VO() = default;

xbase::Symbol DOKUPDATE_VO::className() const {
  static const xbase::Symbol name("DOKUPDATE_VO");
  return name;
}

gui::TabControl* DOKUPDATE_VO::tabControl() const {
  // Gives null when the control is absent or of another type.
  return dynamic_cast<gui::TabControl*>(control("TABCONTROL"));
}

TABDOKBROWSE_VO::TABDOKBROWSE_VO(gui::Window* owner, int, table::DbServer* server)
    : TABWINDOW(owner, &kBrowseLayout) {
  if (framework::BRWBBROWSER* g = DOKBROWSER()) {
    g->editable = true;
    // Adds the border to the style bits already set, so the tab stop from the layout is kept.
    g->setStyle(g->style() | gui::WS_BORDER);
  }
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("TABDOKBROWSE_VO"), ""));
  // A server handed in takes precedence over the one found through the owners. With neither, the
  // page is built but stays unbound.
  if (table::DbServer* s = server ? server : formServer(owner)) use(*s);
}

xbase::Symbol TABDOKBROWSE_VO::className() const {
  static const xbase::Symbol name("TABDOKBROWSE_VO");
  return name;
}

framework::BRWBBROWSER* TABDOKBROWSE_VO::DOKBROWSER() const {
  // Can give null, which the constructor checks before it touches the grid.
  return dynamic_cast<framework::BRWBBROWSER*>(layout().control(xbase::Symbol("DOKBROWSER")));
}

TABDOKFORM_VO::TABDOKFORM_VO(gui::Window* owner, int, table::DbServer* server)
    : TABWINDOW(owner, &kFormLayout) {
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("TABDOKFORM_VO"), ""));
  // Enter and the arrow keys move between the fields of the form.
  setFormKeys(FormKeys::kEnterAndArrows);
  // Binding has to come before the limits below: it would set DOK to its field width of 12, and
  // the loop then brings it back to 8. The loop also runs without a server. It tells its two names
  // apart by the first letter, so another name beginning with D, such as DXCC, would get the limit
  // 8 as well.
  if (table::DbServer* s = server ? server : formServer(owner)) use(*s);
  // Binding gives each field its field's width; the layout's limits stay in force.
  for (const char* name : {"DOK", "FLAGS"})
    if (auto* edit = dynamic_cast<gui::Edit*>(control(name)))
      edit->setTextLimit(name[0] == 'D' ? 8 : 3);
}

xbase::Symbol TABDOKFORM_VO::className() const {
  static const xbase::Symbol name("TABDOKFORM_VO");
  return name;
}

}  // namespace reference

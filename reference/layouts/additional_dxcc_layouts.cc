// The additional-DXCC table editor's layouts and member entry.
#include <memory>

#include "data/ref_servers.h"
#include "platform/gui/layout_registry.h"
#include "reference/editor_member.h"
#include "reference/layouts/form_rows.h"

namespace reference {

namespace {

using namespace rows;
using xbase::Symbol;

// Each rectangle is x, y, width, height. The delete button ends at 106 + 87 = 193, the tab
// control's right edge (6 + 187), and both buttons start 6 below its bottom (6 + 215 + 6 = 227).
// Change one and the others must follow.
constexpr gui::ControlSpec kWindowControls[] = {
    tabControl(100, {6, 6, 187, 215}),
    deleteButton(101, {106, 227, 87, 16}),
    newButton(102, {6, 227, 87, 16}),
};
constexpr gui::LayoutSpec kWindow{.name = "ERSATZupdate_vo",
                                  .dlu = {198, 248},
                                  .textId = 1273,
                                  .caption = "Aufgehobene DXCCs ändern",
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kWindowControls};

// The grid page holds one control, 3 units narrower and 1 lower than the page.
constexpr gui::ControlSpec kBrowseControls[] = {grid("ERSATZBROWSER", {0, 0, 173, 195})};
constexpr gui::LayoutSpec kBrowse{.name = "tabERSATZbrowse_vo",
                                  .dlu = {176, 196},
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kBrowseControls};

// The dates take the table's own mask, with colons.
constexpr gui::ControlSpec kFormControls[] = {
    fieldEdit({"DXCC", 100, {73, 49, 73, 12}, {}, {'C', 5, 0}, "!!!!!", 0, "La2_vo_DXCC"}),
    fieldEdit({"ADD_DXCC", 101, {73, 73, 73, 13}, {}, {'C', 5, 0}, "!!!!!", 0, "La2_vo_ADD_DXCC"}),
    fieldEdit(
        {"FROM_DATE", 102, {73, 98, 73, 12}, {}, {'D', 8, 0}, "99:99:9999", 0, "La2_vo_FROM_DATE"}),
    fieldEdit(
        {"TO_DATE", 103, {73, 123, 73, 12}, {}, {'D', 8, 0}, "99:99:9999", 0, "La2_vo_TO_DATE"}),
    fieldLabel("FIXEDTEXT", "SC_DXCC", 104, {26, 49, 47, 12}, 0, "DXCC", {}),
    fieldLabel("FIXEDTEXT", "SC_ADD_DXCC", 105, {26, 73, 47, 13}, 1359, "Zus. DXCC", {}),
    fieldLabel("FIXEDTEXT", "SC_FROM_DATE", 106, {26, 98, 47, 12}, 1357, "Datum ->", {}),
    fieldLabel("FIXEDTEXT", "SC_TO_DATE", 107, {26, 123, 47, 12}, 1356, "-> Datum", {}),
};
// Has the grid page's size, 176 by 196, so both pages fill the tab control alike. The last row
// ends at 123 + 12 = 135.
constexpr gui::LayoutSpec kForm{.name = "tabERSATZform_vo",
                                .dlu = {176, 196},
                                .font = gui::control_rows::kDialogFont,
                                .controls = kFormControls};

// The name is read nowhere here; the object counts for its construction, which hands the three
// layouts to the layout registry.
const gui::ListedLayouts kListedAdditionalDxccLayouts{&kWindow, &kBrowse, &kForm};

// The numbers repeat those of the form's labels, for instance 1359 for ADD_DXCC, so that column
// and label share one text. Change them together.
const framework::CaptionNumber kCaptions[] = {{Symbol("DXCC"), 0},
                                              {Symbol("ADD_DXCC"), 1359},
                                              {Symbol("FROM_DATE"), 1357},
                                              {Symbol("TO_DATE"), 1356}};
// Plain strings, not checked at compile time: each must name a field of the table that open()
// opens.
constexpr const char* kFallback[] = {"DXCC", "ADD_DXCC", "FROM_DATE", "TO_DATE"};

// The caller owns the server. Only the second argument carries the choice between shared and
// exclusive; the first stays an empty value.
std::unique_ptr<table::DbServer> open(bool shared) {
  return std::make_unique<data::LA2>(xbase::Value(), xbase::Value(shared));
}

}  // namespace

// Designated initializers must keep the order in which EditorMember declares its members, and
// those left out, such as sortColumns and afterClose, take their defaults. The const object is
// visible to editorMembers() only because the included header declares it first; otherwise it
// would be local to this source.
const EditorMember kAdditionalDxccMember{.word = "ERSATZ",
                                         .window = &kWindow,
                                         .browse = &kBrowse,
                                         .form = &kForm,
                                         .windowKeys = false,
                                         .section = "BrowserERSATZ",
                                         .positionKey = "AprefixUpdate",
                                         .searchX = 150,
                                         .searchLabel = 1894,
                                         .questionTitle = 1928,
                                         .gridTakesFocus = true,
                                         .firstField = "DXCC",
                                         .captions = kCaptions,
                                         .fallbackFields = kFallback,
                                         .openServer = open};

}  // namespace reference

// The IOTA table editor's layouts and member entry.
#include <memory>

#include "data/ref_lists.h"
#include "platform/gui/layout_registry.h"
#include "reference/editor_member.h"
#include "reference/layouts/form_rows.h"

namespace reference {

namespace {
namespace iota_layouts {

using namespace rows;
using xbase::Symbol;

// The delete button ends where the tab control does, at 353 + 107 = 6 + 454 = 460, and the buttons
// start at 6 + 221 + 6 = 233. Resizing the tab control moves both sums.
constexpr gui::ControlSpec kWindowControls[] = {
    deleteButton(100, {353, 233, 107, 16}),
    newButton(101, {6, 233, 100, 16}),
    tabControl(102, {6, 6, 454, 221}),
};
constexpr gui::LayoutSpec kWindow{.name = "IotaUpdate_vo",
                                  .dlu = {466, 251},
                                  .textId = 1274,
                                  .caption = "IOTA Datei ändern",
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kWindowControls};

// One control, 2 units narrower and 1 lower than the page that holds it.
constexpr gui::ControlSpec kBrowseControls[] = {grid("IOTABROWSER", {0, 0, 440, 195})};
constexpr gui::LayoutSpec kBrowse{.name = "tabIOTAbrowse_vo",
                                  .dlu = {442, 196},
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kBrowseControls};

// Differs from label() in two points: the empty font, which selects the dialog's font, and the
// text number fixed at 0, so a label here shows the caption it is given.
constexpr gui::ControlSpec plainLabel(std::string_view name, int id, gui::Rect dlu,
                                      std::string_view caption) {
  return fieldLabel("VXFIXEDTEXT", name, id, dlu, 0, caption, {});
}

// The tab order: IOTA, then the edits 109 to 115 top down.
constexpr gui::ControlSpec kFormControls[] = {
    fieldEdit({"IOTA", 100, {66, 24, 74, 12}, "IOTA", C(5), "!!!!!", 0, "IOTA_vo_IOTA"}),
    plainLabel("SC_IOTA", 101, {6, 24, 54, 12}, "IOTA"),
    plainLabel("SC_DXCC", 102, {6, 43, 54, 12}, "DXCC"),
    plainLabel("SC_LA1", 103, {6, 61, 54, 12}, "Lat. 1"),
    plainLabel("SC_LA2", 104, {6, 80, 54, 12}, "Lat. 2"),
    plainLabel("SC_LO1", 105, {6, 98, 54, 12}, "Long. 1"),
    plainLabel("SC_LO2", 106, {6, 116, 54, 13}, "Long. 2"),
    plainLabel("SC_A", 107, {6, 135, 54, 12}, "A"),
    plainLabel("SC_NAME", 108, {6, 153, 54, 13}, "IOTA Name"),
    fieldEdit(
        {"DXCC", 109, {66, 43, 140, 12}, "DXCC", C(20), "XXXXXXXXXXXXXXXXXXXX", 0, "IOTA_vo_DXCC"}),
    fieldEdit({"LA1", 110, {66, 61, 100, 12}, "Lat. 1", C(7), {}, 0, "IOTA_vo_LA1"}),
    fieldEdit({"LA2", 111, {66, 80, 100, 12}, "Lat. 2", C(7), {}, 0, "IOTA_vo_LA2"}),
    fieldEdit({"LO1", 112, {66, 98, 100, 12}, "Long. 1", C(7), {}, 0, "IOTA_vo_LO1"}),
    fieldEdit({"LO2", 113, {66, 116, 100, 13}, "Long. 2", C(7), {}, 0, "IOTA_vo_LO2"}),
    fieldEdit({"A", 114, {66, 135, 27, 12}, "A", C(1), "!", 0, "IOTA_vo_A"}),
    fieldEdit({"IOTANAME", 115, {66, 153, 367, 13}, "IOTA Name", C(78), {}, 0, "IOTA_vo_IOTANAME"}),
};
// The longest edit, IOTANAME, ends at 66 + 367 = 433 of 442, and its row at 153 + 13 = 166 of 195.
// DXCC is 20 characters wide in this table, not five as in the country table, and its picture of X
// marks, unlike the "!" of the other pictures, leaves the case as typed.
constexpr gui::LayoutSpec kForm{.name = "tabIOTAform_vo",
                                .dlu = {442, 195},
                                .font = gui::control_rows::kDialogFont,
                                .controls = kFormControls};

// Its constructor receives the layouts' addresses during static initialisation; deleting the
// object as unused would leave them unlisted.
const gui::ListedLayouts kListedIotaLayouts{&kWindow, &kBrowse, &kForm};

// Lists every bound field although all numbers are 0, matching the labels, which have none. A
// field given a text number later needs it here and in its label.
const framework::CaptionNumber kCaptions[] = {
    {Symbol("IOTA"), 0}, {Symbol("DXCC"), 0}, {Symbol("LA1"), 0}, {Symbol("LA2"), 0},
    {Symbol("LO1"), 0},  {Symbol("LO2"), 0},  {Symbol("A"), 0},   {Symbol("IOTANAME"), 0},
};
// The same eight fields in the same order as the captions and the form's tab order; a new field
// has to be added in all three places.
constexpr const char* kFallback[] = {"IOTA", "DXCC", "LA1", "LA2", "LO1", "LO2", "A", "IOTANAME"};

// Hands the caller a new server to own; `shared` is wrapped as a Value because the constructor is
// called with Values for both arguments.
std::unique_ptr<table::DbServer> open(bool shared) {
  return std::make_unique<data::IOTA>(xbase::Value(), xbase::Value(shared));
}

}  // namespace iota_layouts
}  // namespace

// Ties the parts above together; the editor reaches the private layouts and open() only through
// this entry. Of the optional settings it gives captions but no sort columns and no afterClose
// hook, so these keep the defaults of EditorMember.
const EditorMember kIotaMember{.word = "IOTA",
                               .window = &iota_layouts::kWindow,
                               .browse = &iota_layouts::kBrowse,
                               .form = &iota_layouts::kForm,
                               .windowKeys = true,
                               .section = "BrowserIota",
                               .positionKey = "IotaUpdate",
                               .searchX = 200,
                               .searchLabel = 2215,
                               .questionTitle = 2216,
                               .firstField = "IOTA",
                               .captions = iota_layouts::kCaptions,
                               .fallbackFields = iota_layouts::kFallback,
                               .openServer = iota_layouts::open};

}  // namespace reference

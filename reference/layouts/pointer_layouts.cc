// The prefix-pointer table editor's layouts and member entry.
#include <memory>

#include "data/ref_servers.h"
#include "platform/gui/layout_registry.h"
#include "reference/editor_member.h"
#include "reference/layouts/form_rows.h"

namespace reference {

namespace {
namespace pointer_layouts {

using namespace rows;
using xbase::Symbol;

// The numbers fit together: the pages end at 6 + 167 = 173 and the delete button at 93 + 80 = 173,
// so both share a right edge. The pages end at 6 + 215 = 221 and the buttons start at 227, a gap
// of six units. Move them together.
constexpr gui::ControlSpec kWindowControls[] = {
    tabControl(100, {6, 6, 167, 215}),
    deleteButton(101, {93, 227, 80, 16}),
    newButton(102, {6, 227, 80, 16}),
};
constexpr gui::LayoutSpec kWindow{.name = "ZeigerUpdate_vo",
                                  .dlu = {179, 248},
                                  .textId = 1278,
                                  .caption = "Prefixzeigerliste ändern",
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kWindowControls};

// RefBrowseVo::browser() looks this control up as the member's word plus "BROWSER", here "ZEIGER"
// + "BROWSER". If the two differ it returns null and the grid steps are skipped.
constexpr gui::ControlSpec kBrowseControls[] = {grid("ZEIGERBROWSER", {0, 0, 155, 195})};
constexpr gui::LayoutSpec kBrowse{.name = "tabZEIGERbrowse_vo",
                                  .dlu = {155, 196},
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kBrowseControls};

constexpr gui::ControlSpec kFormControls[] = {
    fieldEdit(
        {"PREFIX", 100, {66, 67, 74, 13}, "Prefix", {'C', 6, 0}, "!!!!!!", 0, "Laz_vo_PREFIX"}),
    fieldEdit(
        {"REF_LA", 101, {66, 92, 74, 12}, "Ref LA", {'C', 6, 0}, "!!!!!!", 0, "Laz_vo_REF_LA"}),
    fieldLabel("VXFIXEDTEXT", "SC_REF_LA", 102, {13, 92, 47, 12}, 0, "Ref La:", {}),
    fieldLabel("VXFIXEDTEXT", "SC_PREFIX", 103, {13, 67, 47, 13}, 0, "Prefix:", {}),
};
constexpr gui::LayoutSpec kForm{.name = "tabZEIGERform_vo",
                                .dlu = {156, 195},
                                .font = gui::control_rows::kDialogFont,
                                .controls = kFormControls};

// Keeps the addresses of the three layouts, which are constant-initialised and so are complete
// before this object is constructed at program start.
const gui::ListedLayouts kListedPointerLayouts{&kWindow, &kBrowse, &kForm};

// The numbers repeat those of the form's labels, 0 for both fields here, so a text number given to
// one belongs in the other too.
const framework::CaptionNumber kCaptions[] = {{Symbol("PREFIX"), 0}, {Symbol("REF_LA"), 0}};
constexpr const char* kFallback[] = {"PREFIX", "REF_LA"};

// The caller owns the server. RefEditorVo passes true for the table it edits; packAtClose passes
// false, because packing needs the table to itself.
std::unique_ptr<table::DbServer> open(bool shared) {
  return std::make_unique<data::LAZ>(xbase::Value(), xbase::Value(shared));
}

}  // namespace pointer_layouts
}  // namespace

// The word forms the class names, such as ZEIGERUPDATE and TABZEIGERBROWSE. The first field must
// be the name of a control in the form layout, or focusFirstField does nothing.
const EditorMember kPointerMember{.word = "ZEIGER",
                                  .window = &pointer_layouts::kWindow,
                                  .browse = &pointer_layouts::kBrowse,
                                  .form = &pointer_layouts::kForm,
                                  .windowKeys = false,
                                  .section = "BrowserZEIGER",
                                  .positionKey = "ZprefixUpdate",
                                  .searchX = 150,
                                  .searchLabel = 1894,
                                  .questionTitle = 2261,
                                  .gridTakesFocus = true,
                                  .firstField = "PREFIX",
                                  .captions = pointer_layouts::kCaptions,
                                  .fallbackFields = pointer_layouts::kFallback,
                                  .openServer = pointer_layouts::open};

}  // namespace reference

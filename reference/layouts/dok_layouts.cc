// The DOK table editor's layouts and member entry; its window (dokupdate.h) adds the prefix
// choice to the family's toolbar.
#include <memory>

#include "data/ref_lists.h"
#include "platform/gui/layout_registry.h"
#include "reference/editor_member.h"
#include "reference/layouts/form_rows.h"

namespace reference {

namespace {
namespace dok_layouts {

using namespace rows;
using xbase::Symbol;

// The tab control comes first here, so it has id 100 and the buttons follow. The delete button
// ends at 233 + 93 = 326, level with the tab control's right edge (6 + 320), and the button row
// starts 6 below its bottom, at 227.
constexpr gui::ControlSpec kWindowControls[] = {
    tabControl(100, {6, 6, 320, 215}),
    deleteButton(101, {233, 227, 93, 16}),
    newButton(102, {6, 227, 94, 16}),
};
constexpr gui::LayoutSpec kWindow{.name = "DOKupdate_vo",
                                  .dlu = {332, 248},
                                  .textId = 1272,
                                  .caption = "DOK Datei ändern",
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kWindowControls};

// Leaves a margin of 4 units at the right and 2 at the bottom of the 310 by 196 page.
constexpr gui::ControlSpec kBrowseControls[] = {grid("DOKBROWSER", {0, 0, 306, 194})};
constexpr gui::LayoutSpec kBrowse{.name = "tabDOKbrowse_vo",
                                  .dlu = {310, 196},
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kBrowseControls};

// Takes no text number: it passes 0, so the captions written in the rows below are all these
// labels have. The empty font keeps the dialog's font in place of kLabelFont.
constexpr gui::ControlSpec plainLabel(std::string_view name, int id, gui::Rect dlu,
                                      std::string_view caption) {
  return fieldLabel("FIXEDTEXT", name, id, dlu, 0, caption, {});
}

// The DOK edit takes the field's twelve characters.
constexpr gui::ControlSpec kFormControls[] = {
    fieldEdit({"DOK",
               100,
               {73, 43, 117, 12},
               "DOK:",
               {'C', 12, 0},
               "!!!!!!!!!!!!",
               12,
               "DOK_vo_DOK",
               "DOK"}),
    plainLabel("SC_DOK", 101, {20, 43, 46, 12}, "DOK:"),
    plainLabel("SC_DOK_NAME", 102, {20, 61, 50, 12}, "DOK-Name:"),
    plainLabel("SC_DXCC", 103, {20, 80, 46, 12}, "DXCC:"),
    plainLabel("SC_DISTRICT", 104, {20, 98, 46, 12}, "District:"),
    plainLabel("SC_FLAGS", 105, {20, 116, 46, 13}, "Flags:"),
    fieldEdit({"DOK_NAME",
               106,
               {73, 61, 200, 12},
               "DOK-Name:",
               {'C', 50, 0},
               {},
               0,
               "DOK_vo_DOK_NAME",
               "DOK/Region Name"}),
    fieldEdit(
        {"DXCC", 107, {73, 80, 67, 12}, "DXCC:", {'C', 5, 0}, "!!!!!", 0, "DOK_vo_DXCC", "DXCC"}),
    fieldEdit({"DISTRICT",
               108,
               {73, 98, 47, 12},
               "District:",
               {'C', 3, 0},
               "!!!",
               0,
               "DOK_vo_DISTRICT",
               "District"}),
    fieldEdit({"FLAGS",
               109,
               {73, 116, 33, 13},
               "Flags:",
               {'C', 3, 0},
               "!!!",
               3,
               "DOK_vo_FLAGS",
               "Flags"}),
};
// Smaller than the grid page, 299 by 171 against 310 by 196, yet with room to spare: the last row
// ends at 116 + 13 = 129 and the widest edit at 73 + 200 = 273.
constexpr gui::LayoutSpec kForm{.name = "tabDOKform_vo",
                                .dlu = {299, 171},
                                .font = gui::control_rows::kDialogFont,
                                .controls = kFormControls};

// Kept for its construction alone, which lists the three layouts with the registry; no code here
// refers to it afterwards.
const gui::ListedLayouts kListedDokLayouts{&kWindow, &kBrowse, &kForm};

// All five fields of the form, in the order of their rows. The strings have to match the table's
// field names exactly as the edits above do.
constexpr const char* kFallback[] = {"DOK", "DOK_NAME", "DXCC", "DISTRICT", "FLAGS"};

// The order of the two steps is fixed: the table has to exist before the server on it is made. As
// this runs on every open, the first call must leave an existing list as it is.
std::unique_ptr<table::DbServer> open(bool shared) {
  // No DOK list ships: the editor starts an empty one.
  data::ensureDokTable();
  return std::make_unique<data::DOK>(xbase::Value(), xbase::Value(shared));
}

}  // namespace dok_layouts
}  // namespace

// Sets no captions, in keeping with the form, whose labels have no text numbers either. It departs
// from the other members in two more settings: askBeforeNew is switched off, and searchWidth is
// given in place of its default. The initializers must follow the order of EditorMember's
// declaration, or the code does not compile.
const EditorMember kDokMember{.word = "DOK",
                              .window = &dok_layouts::kWindow,
                              .browse = &dok_layouts::kBrowse,
                              .form = &dok_layouts::kForm,
                              .windowKeys = false,
                              .section = "BrowserDOK",
                              .positionKey = "DokUpdate",
                              .searchX = 150,
                              .searchWidth = 60,
                              .searchLabel = 1894,
                              .questionTitle = 1899,
                              .askBeforeNew = false,
                              .firstField = "DOK",
                              .fallbackFields = dok_layouts::kFallback,
                              .openServer = dok_layouts::open};

}  // namespace reference

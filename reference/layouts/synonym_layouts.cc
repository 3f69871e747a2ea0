// The synonym table editor's layouts and member entry.
#include <memory>

#include "data/ref_servers.h"
#include "platform/gui/layout_registry.h"
#include "reference/editor_member.h"
#include "reference/layouts/form_rows.h"

namespace reference {

namespace {
namespace synonym_layouts {

using namespace rows;
using xbase::Symbol;

// The right edges meet at 173 (6 + 167 and 93 + 80), and the buttons at 227 stand six units below
// the pages, which end at 221. A change to one rectangle needs the others and the window size to
// follow.
constexpr gui::ControlSpec kWindowControls[] = {
    tabControl(100, {6, 6, 167, 215}),
    deleteButton(101, {93, 227, 80, 16}),
    newButton(102, {6, 227, 80, 16}),
};
constexpr gui::LayoutSpec kWindow{.name = "SynonymUpdate_vo",
                                  .dlu = {179, 248},
                                  .textId = 1277,
                                  .caption = "Synonymliste ändern",
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kWindowControls};

// The grid page joins the member's word "SYNONYM" with "BROWSER" to find this control, so a new
// word needs a new name here.
constexpr gui::ControlSpec kBrowseControls[] = {grid("SYNONYMBROWSER", {0, 0, 153, 195})};
constexpr gui::LayoutSpec kBrowse{.name = "tabSYNONYMbrowse_vo",
                                  .dlu = {156, 196},
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kBrowseControls};

// The tab order runs from the lower edit (ERSATZ) to the upper one.
constexpr gui::ControlSpec kFormControls[] = {
    fieldEdit(
        {"ERSATZ", 100, {80, 98, 46, 12}, "Ersatz", {'C', 3, 0}, "!!!", 0, "Synonym_vo_ERSATZ"}),
    fieldEdit({"SYNONYME",
               101,
               {80, 73, 46, 13},
               "Synonym",
               {'C', 2, 0},
               "!!",
               0,
               "Synonym_vo_SYNONYME"}),
    fieldLabel("VXFIXEDTEXT", "SC_ERSATZ", 102, {20, 98, 60, 12}, 1358, "Ersatz:"),
    fieldLabel("VXFIXEDTEXT", "SC_SYNONYME", 103, {20, 73, 60, 13}, 0, "Synonyms:"),
};
// The edits keep their table order apart from their place on the page: ERSATZ comes first in the
// list but sits at 98, below SYNONYME at 73.
constexpr gui::LayoutSpec kForm{.name = "tabSYNONYMform_vo",
                                .dlu = {156, 195},
                                .font = gui::control_rows::kDialogFont,
                                .controls = kFormControls};

const gui::ListedLayouts kListedSynonymLayouts{&kWindow, &kBrowse, &kForm};

// ERSATZ shares number 1358 with its form label, so both show the same text; SYNONYME has 0 in
// both places.
const framework::CaptionNumber kCaptions[] = {{Symbol("SYNONYME"), 0}, {Symbol("ERSATZ"), 1358}};
// The grid's order is the reverse of the form's tab order: the synonym comes first here.
constexpr const char* kFallback[] = {"SYNONYME", "ERSATZ"};

// Hands a new server to the caller. The flag is true for the editor's working table and false for
// the pack on closing, which must have the file alone.
std::unique_ptr<table::DbServer> open(bool shared) {
  return std::make_unique<data::SYNONYM>(xbase::Value(), xbase::Value(shared));
}

}  // namespace synonym_layouts
}  // namespace

// The first field is ERSATZ to match the form's tab order, although it is the lower edit. With
// gridTakesFocus set, the grid page takes the focus whenever it is shown, so the arrow keys work
// in the grid at once.
const EditorMember kSynonymMember{.word = "SYNONYM",
                                  .window = &synonym_layouts::kWindow,
                                  .browse = &synonym_layouts::kBrowse,
                                  .form = &synonym_layouts::kForm,
                                  .windowKeys = false,
                                  .section = "BrowserSYNONYM",
                                  .positionKey = "SynonymUpdate",
                                  .searchX = 150,
                                  .searchLabel = 2254,
                                  .questionTitle = 2255,
                                  .gridTakesFocus = true,
                                  .firstField = "ERSATZ",
                                  .captions = synonym_layouts::kCaptions,
                                  .fallbackFields = synonym_layouts::kFallback,
                                  .openServer = synonym_layouts::open};

}  // namespace reference

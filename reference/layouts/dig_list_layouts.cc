// The DIG member list editor's layouts and member entry.
#include <memory>

#include "data/ref_lists.h"
#include "platform/gui/layout_registry.h"
#include "reference/editor_member.h"
#include "reference/layouts/form_rows.h"

namespace reference {

namespace {
namespace dig_list_layouts {

using namespace rows;
using xbase::Symbol;

// The buttons sit at the two ends of the tab control: the new button starts at its left edge, 6,
// and the delete button ends at 153 + 100 = 253, its right edge (6 + 247).
constexpr gui::ControlSpec kWindowControls[] = {
    deleteButton(100, {153, 227, 100, 16}),
    newButton(101, {6, 227, 100, 16}),
    tabControl(102, {6, 6, 247, 215}),
};
constexpr gui::LayoutSpec kWindow{.name = "DiglisteUpdate_vo",
                                  .dlu = {258, 245},
                                  .textId = 1267,
                                  .caption = "DIGLISTE editieren",
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kWindowControls};

// The grid covers its page exactly, 232 by 195, so a change to one size belongs in the other too.
constexpr gui::ControlSpec kBrowseControls[] = {grid("DIGLISTEBROWSER", {0, 0, 232, 195})};
constexpr gui::LayoutSpec kBrowse{.name = "tabDIGLISTEbrowse_vo",
                                  .dlu = {232, 195},
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kBrowseControls};

// The explicit empty font matters: without it fieldLabel() would fall back to kLabelFont, and the
// labels would no longer use the dialog's font.
constexpr gui::ControlSpec plainLabel(std::string_view name, int id, gui::Rect dlu, int textId,
                                      std::string_view caption) {
  return fieldLabel("FIXEDTEXT", name, id, dlu, textId, caption, {});
}

// Where an edit has a picture, it is as long as the field is wide, ten marks for the C(10) of
// CALL_AKT; widen both together. SK is a character field, so an entry there is checked for its
// length only, not as a date.
constexpr gui::ControlSpec kFormControls[] = {
    fieldEdit({"DIGNR", 100, {73, 36, 73, 13}, "DIG", C(6), "!!!!!!", 0, "DIG_LIST_vo_DIGNR"}),
    fieldEdit({"CALL_AKT",
               101,
               {73, 61, 100, 12},
               "Rufzeichen",
               C(10),
               "!!!!!!!!!!",
               0,
               "DIG_LIST_vo_CALL_AKT"}),
    fieldEdit({"VORNAME", 102, {73, 86, 100, 12}, "Name", C(15), {}, 0, "DIG_LIST_vo_VORNAME"}),
    fieldEdit({"DOK", 103, {73, 110, 87, 13}, "DOK", C(8), "!!!!!!!!", 0, "DIG_LIST_vo_DOK"}),
    fieldEdit({"SK", 104, {73, 135, 73, 12}, {}, C(10), {}, 0, "DIG_LIST_vo_SK"}),
    plainLabel("SC_DOK", 105, {13, 110, 53, 13}, 0, "DOK"),
    plainLabel("SC_VORNAME", 106, {13, 86, 53, 12}, 0, "Name"),
    plainLabel("SC_CALL_AKT", 107, {13, 61, 53, 12}, 1266, "Rufzeichen"),
    plainLabel("SC_DIGNR", 108, {13, 36, 53, 13}, 0, "DIG"),
    plainLabel("SC_SK", 109, {13, 135, 53, 12}, 0, "Silent Key"),
};
// Narrower than the grid page, 192 against 232; the widest edits end at 73 + 100 = 173.
constexpr gui::LayoutSpec kForm{.name = "tabDIGLISTEform_vo",
                                .dlu = {192, 195},
                                .font = gui::control_rows::kDialogFont,
                                .controls = kFormControls};

// Looks unused, but constructing it is what passes the layouts to the registry.
const gui::ListedLayouts kListedDigListLayouts{&kWindow, &kBrowse, &kForm};

// Just the one field whose label has a text number gets an entry; the number, 1266, must stay that
// of SC_CALL_AKT.
const framework::CaptionNumber kCaptions[] = {{Symbol("CALL_AKT"), 1266}};
constexpr const char* kFallback[] = {"DIGNR", "CALL_AKT", "VORNAME", "DOK", "SK"};
// Both pairs belong to the single file named in sortIndex. A CDX file can hold several orders, so
// a further sort column needs another order in it, not another file.
constexpr SortColumn kSortColumns[] = {{"DIGNR", "digdig"}, {"CALL_AKT", "digcall"}};

// Ownership goes to the caller, and each call builds a server of its own.
std::unique_ptr<table::DbServer> open(bool shared) {
  return std::make_unique<data::DIG_LIST>(xbase::Value(), xbase::Value(shared));
}

}  // namespace dig_list_layouts
}  // namespace

// The one member in the list that sets sortColumns and sortIndex. They go together: the columns
// name orders, and the index names the file.
const EditorMember kDigListMember{.word = "DIGLISTE",
                                  .window = &dig_list_layouts::kWindow,
                                  .browse = &dig_list_layouts::kBrowse,
                                  .form = &dig_list_layouts::kForm,
                                  .windowKeys = true,
                                  .section = "BrowserDIGLISTE",
                                  .positionKey = "DigUpdate",
                                  .searchX = 170,
                                  .searchLabel = 1894,
                                  .questionTitle = 1896,
                                  .firstField = "DIGNR",
                                  .captions = dig_list_layouts::kCaptions,
                                  .fallbackFields = dig_list_layouts::kFallback,
                                  .sortColumns = dig_list_layouts::kSortColumns,
                                  .sortIndex = "DIG_LIST.CDX",
                                  .openServer = dig_list_layouts::open};

}  // namespace reference

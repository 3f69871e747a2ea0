// The country table editor's layouts and member entry.
#include <memory>

#include "data/ref_servers.h"
#include "platform/gui/layout_registry.h"
#include "reference/country_rebuild.h"
#include "reference/editor_member.h"
#include "reference/layouts/form_rows.h"

namespace reference {

namespace {
namespace country_layouts {

using namespace rows;

// The delete button's right edge, 353 + 107 = 460, meets that of the tab control, 6 + 454. Both
// buttons start at 246, which is 6 below the tab control's bottom (6 + 234 = 240). A change to the
// tab control's size has to be carried over to the two buttons.
constexpr gui::ControlSpec kWindowControls[] = {
    deleteButton(100, {353, 246, 107, 15}),
    newButton(101, {6, 246, 100, 15}),
    tabControl(102, {6, 6, 454, 234}),
};
// The window leaves 5 units right of the tab control (465 - 460) and 3 below the buttons (264 -
// 261).
constexpr gui::LayoutSpec kWindow{.name = "PrefixUpdate_vo",
                                  .dlu = {465, 264},
                                  .textId = 1275,
                                  .caption = "Prefixdatei ändern",
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kWindowControls};

// The grid is as high as its page and one unit narrower. Its owner alignment, set in grid(), ties
// its size to the page's, so the figures here are only the starting size.
constexpr gui::ControlSpec kBrowseControls[] = {grid("PREFIXBROWSER", {0, 0, 441, 208})};
constexpr gui::LayoutSpec kBrowse{.name = "tabPREFIXbrowse_vo",
                                  .dlu = {442, 208},
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kBrowseControls};

// In tab order: 100 to 115, then 133 and 137 to 141.
constexpr gui::ControlSpec kFormControls[] = {
    fieldEdit({"REF_LA", 100, {113, 6, 100, 12}, "Prefix", C(6), "!!!!!!", 0, "La_vo_REF_LA"}),
    fieldEdit({"WAE", 101, {113, 18, 73, 12}, "WAE", C(5), "!!!!!", 0, "La_vo_WAE"}),
    fieldEdit({"LAND", 102, {113, 30, 287, 13}, "Land", C(38), {}, 0, "La_vo_LAND"}),
    fieldEdit({"BREITE", 103, {113, 43, 100, 12}, "Breite", C(7), {}, 0, "La_vo_BREITE"}),
    fieldEdit({"LAENGE", 104, {113, 55, 100, 12}, "Länge", C(7), {}, 0, "La_vo_LAENGE"}),
    fieldEdit({"ZEIT", 105, {113, 67, 47, 13}, "Std.", C(6), {}, 0, "La_vo_ZEIT"}),
    fieldEdit({"CN", 106, {113, 80, 40, 12}, "CN", C(2), "!!", 0, "La_vo_CN"}),
    fieldEdit({"ZN", 107, {113, 92, 40, 12}, "Zn", C(2), "99", 0, "La_vo_ZN"}),
    fieldEdit({"DXCC", 108, {113, 104, 73, 12}, "DXCC", C(5), "!!!!!", 0, "La_vo_DXCC"}),
    fieldEdit({"ITU", 109, {113, 116, 47, 13}, "ITU", C(2), "99", 0, "La_vo_ITU"}),
    fieldEdit({"WPR", 110, {113, 129, 60, 12}, "WPR", C(4), "!!!!", 0, "La_vo_WPR"}),
    fieldEdit({"DEL_CTRY", 111, {113, 141, 27, 12}, "D", N(1), "9", 0, "La_vo_DEL_CTRY"}),
    fieldEdit(
        {"BIS_DATUM", 112, {113, 153, 73, 13}, "-> Datum", kDate, kDateMask, 0, "La_vo_BIS_DATUM"}),
    fieldEdit(
        {"VON_DATUM", 113, {113, 166, 73, 12}, "Datum ->", kDate, kDateMask, 0, "La_vo_VON_DATUM"}),
    fieldEdit({"FIRST_LAND", 114, {113, 178, 27, 12}, "N", N(1), "9", 0, "La_vo_FIRST_LAND"}),
    fieldEdit({"ADIF_NBR", 115, {113, 190, 27, 13}, {}, N(5), "99999", 0, "La_vo_ADIF_NBR"}),
    label("SC_FIRST_LAND", 116, {40, 178, 66, 12}, 0, "First Land"),
    label("SC_VON_DATUM", 117, {40, 166, 66, 12}, 1357, "Von Datum"),
    label("SC_BIS_DATUM", 118, {40, 153, 66, 13}, 1356, "Bis Datum"),
    label("SC_DEL_CTRY", 119, {40, 141, 66, 12}, 0, "Del. Country"),
    label("SC_WPR", 120, {40, 129, 66, 12}, 0, "WPR"),
    label("SC_ITU", 121, {40, 116, 66, 13}, 0, "ITU"),
    label("SC_DXCC", 122, {40, 104, 66, 12}, 0, "DXCC"),
    label("SC_ZN", 123, {40, 92, 66, 12}, 0, "Zone"),
    label("SC_CN", 124, {40, 80, 66, 12}, 0, "Continent"),
    label("SC_ZEIT", 125, {40, 67, 66, 13}, 1355, "Stunden"),
    label("SC_LAENGE", 126, {40, 55, 66, 12}, 1354, "Länge"),
    label("SC_BREITE", 127, {40, 43, 66, 12}, 1353, "Breite"),
    label("SC_LAND", 128, {40, 30, 66, 13}, 1352, "Land"),
    label("SC_WAE", 129, {40, 18, 66, 12}, 0, "WAE"),
    label("SC_REF_LA", 130, {40, 6, 66, 12}, 0, "Prefix"),
    label("SC_ADIF_NBR", 131, {40, 190, 66, 13}, 0, "ADIF Number"),
    label("SC_DEL_WAE", 132, {206, 129, 60, 12}, 0, "Del. WAE"),
    fieldEdit({"DEL_WAE", 133, {273, 129, 27, 12}, "D", N(1), "9", 1, "La_vo_DEL_WAE"}),
    label("SC_WAE_BIS", 134, {206, 141, 60, 12}, 1356, "Bis Datum"),
    label("SC_WAE_VON", 135, {206, 153, 60, 13}, 1357, "Von Datum"),
    label("SC_FIRST_WAE", 136, {206, 166, 60, 12}, 0, "First WAE"),
    fieldEdit({"WAE_BIS", 137, {273, 141, 73, 12}, "-> WAE", kDate, kDateMask, 8, "La_vo_WAE_BIS"}),
    fieldEdit({"WAE_VON", 138, {273, 153, 73, 13}, "WAE ->", kDate, kDateMask, 8, "La_vo_WAE_VON"}),
    fieldEdit({"FIRST_WAE", 139, {273, 166, 27, 12}, "N", N(1), "9", 1, "La_vo_FIRST_WAE"}),
    fieldEdit({"OBLAST", 140, {273, 178, 27, 12}, {}, C(2), "!!", 2, "La_vo_OBLAST"}),
    fieldEdit({"OBLASTNAME", 141, {273, 190, 167, 13}, {}, C(30), {}, 0, "La_vo_OBLASTNAME"}),
    label("SC_OBLAST", 142, {206, 178, 60, 12}, 0, "Oblast"),
    label("SC_OBLASTNAME", 143, {206, 190, 60, 13}, 0, "Oblast Name"),
};
// The same size as the grid page, and nearly full: the lowest row, ADIF_NBR, ends at 190 + 13 =
// 203 of 208, and the widest edit on the right, OBLASTNAME, at 273 + 167 = 440 of 442. One more
// row needs a higher page, and then a higher tab control and window as well. The right-hand
// column, from DEL_WAE on, reuses the y positions of the left-hand rows from WPR down, so moving a
// left row means moving its neighbour too.
constexpr gui::LayoutSpec kForm{.name = "tabPREFIXform_vo",
                                .dlu = {442, 208},
                                .font = gui::control_rows::kDialogFont,
                                .controls = kFormControls};

// Built at static initialisation from the addresses of the three layouts, which are constexpr and
// last as long as the program. Nothing here reads the object again; its construction is what makes
// the layouts known to the registry.
const gui::ListedLayouts kListedCountryLayouts{&kWindow, &kBrowse, &kForm};

// One entry for each of the form's 22 bound edits. The numbers 1352 to 1357 are those of the
// matching labels, so a text changed under one number changes in both places. WAE_BIS and WAE_VON
// carry 0 although their labels use 1356 and 1357: with these numbers they would share their
// captions with BIS_DATUM and VON_DATUM.
const framework::CaptionNumber kCaptions[] = {
    {xbase::Symbol("REF_LA"), 0},       {xbase::Symbol("WAE"), 0},
    {xbase::Symbol("LAND"), 1352},      {xbase::Symbol("BREITE"), 1353},
    {xbase::Symbol("LAENGE"), 1354},    {xbase::Symbol("ZEIT"), 1355},
    {xbase::Symbol("CN"), 0},           {xbase::Symbol("ZN"), 0},
    {xbase::Symbol("DXCC"), 0},         {xbase::Symbol("ITU"), 0},
    {xbase::Symbol("WPR"), 0},          {xbase::Symbol("DEL_CTRY"), 0},
    {xbase::Symbol("BIS_DATUM"), 1356}, {xbase::Symbol("VON_DATUM"), 1357},
    {xbase::Symbol("FIRST_LAND"), 0},   {xbase::Symbol("ADIF_NBR"), 0},
    {xbase::Symbol("FIRST_WAE"), 0},    {xbase::Symbol("DEL_WAE"), 0},
    {xbase::Symbol("WAE_BIS"), 0},      {xbase::Symbol("WAE_VON"), 0},
    {xbase::Symbol("OBLAST"), 0},       {xbase::Symbol("OBLASTNAME"), 0},
};
// A selection of five of the 22 fields. A field renamed in the table must be renamed here by hand,
// since the compiler does not check these strings.
constexpr const char* kFallback[] = {"REF_LA", "WAE", "LAND", "DXCC", "WPR"};

// Makes a new server on every call and passes its ownership to the caller, so two calls give two
// independent servers. `shared` goes through unchanged as the second argument.
std::unique_ptr<table::DbServer> openCountries(bool shared) {
  return std::make_unique<data::LA>(xbase::Value(), xbase::Value(shared));
}

}  // namespace country_layouts
}  // namespace

// Stands outside the anonymous namespace because editorMembers() refers to it from another source,
// while the layouts it points to stay private to this one. The pointers remain valid since
// everything they name has static storage. This is the one member in the list with an afterClose
// hook; the function is only stored here, not called, so opening and closing the table stays with
// the editor that reads the entry.
const EditorMember kCountryMember{.word = "PREFIX",
                                  .window = &country_layouts::kWindow,
                                  .browse = &country_layouts::kBrowse,
                                  .form = &country_layouts::kForm,
                                  .windowKeys = true,
                                  .section = "BrowserPREFIX",
                                  .positionKey = "PrefixUpdate",
                                  .searchX = 200,
                                  .searchLabel = 2240,
                                  .questionTitle = 2241,
                                  .firstField = "REF_LA",
                                  .captions = country_layouts::kCaptions,
                                  .fallbackFields = country_layouts::kFallback,
                                  .openServer = country_layouts::openCountries,
                                  .afterClose = rebuildCountryTableAtClose};

}  // namespace reference

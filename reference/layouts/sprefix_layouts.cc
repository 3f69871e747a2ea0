// The special-prefix table editor's layouts and member entry.
#include <memory>

#include "data/ref_servers.h"
#include "platform/gui/layout_registry.h"
#include "reference/editor_member.h"
#include "reference/layouts/form_rows.h"

namespace reference {

namespace {
namespace sprefix_layouts {

using namespace rows;
using xbase::Symbol;

// RefEditorVo::tabControl() finds the pages by the name TABCONTROL, so their number and their
// place in this list can differ from the other editors. The right edges agree: 6 + 454 = 460 for
// the pages and 353 + 107 = 460 for the delete button. The buttons start six units below the
// pages, which end at 6 + 221 = 227.
constexpr gui::ControlSpec kWindowControls[] = {
    deleteButton(100, {353, 233, 107, 16}),
    newButton(101, {6, 233, 100, 16}),
    tabControl(102, {6, 6, 454, 221}),
};
// The width leaves the same margin on the right as on the left: the pages end at 460, and 460 + 6
// = 466. A wider page control needs a wider window here.
constexpr gui::LayoutSpec kWindow{.name = "sPrefixUpdate_vo",
                                  .dlu = {466, 251},
                                  .textId = 1276,
                                  .caption = "Spezial Prefixdatei ändern",
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kWindowControls};

// The name has to stay the member's word plus "BROWSER", since the grid page finds its grid by
// that joined name.
constexpr gui::ControlSpec kBrowseControls[] = {grid("SPREFIXBROWSER", {0, 0, 443, 195})};
constexpr gui::LayoutSpec kBrowse{.name = "tabsPREFIXbrowse_vo",
                                  .dlu = {442, 196},
                                  .font = gui::control_rows::kDialogFont,
                                  .controls = kBrowseControls};

// In tab order: the edits 100 to 112, then 130 to 133.
constexpr gui::ControlSpec kFormControls[] = {
    fieldEdit({"WPR", 100, {100, 6, 66, 12}, "WPR", C(4), "!!!!", 0, "La1_vo_WPR"}),
    fieldEdit({"WAE", 101, {100, 18, 80, 12}, "WAE", C(5), "!!!!!", 0, "La1_vo_WAE"}),
    fieldEdit({"LAND", 102, {100, 30, 286, 13}, "Land", C(38), {}, 0, "La1_vo_LAND"}),
    fieldEdit({"BREITE", 103, {100, 43, 106, 12}, "Breite", C(7), {}, 0, "La1_vo_BREITE"}),
    fieldEdit({"LAENGE", 104, {100, 55, 106, 12}, "Länge", C(7), {}, 0, "La1_vo_LAENGE"}),
    fieldEdit({"ZEIT", 105, {100, 67, 53, 13}, "Std.", C(6), {}, 0, "La1_vo_ZEIT"}),
    fieldEdit({"CN", 106, {100, 80, 40, 12}, "CN", C(2), "!!", 0, "La1_vo_CN"}),
    fieldEdit({"ZN", 107, {100, 92, 40, 12}, "Zn", C(2), "99", 0, "La1_vo_ZN"}),
    fieldEdit({"DXCC", 108, {100, 104, 80, 12}, "DXCC", C(5), "!!!!!", 0, "La1_vo_DXCC"}),
    fieldEdit({"ITU", 109, {100, 116, 40, 13}, "ITU", C(2), "99", 0, "La1_vo_ITU"}),
    fieldEdit({"DEL_CTRY", 110, {100, 129, 33, 12}, "D", N(1), "9", 0, "La1_vo_DEL_CTRY"}),
    fieldEdit({"FIRST_LAND", 111, {100, 141, 33, 12}, "N", N(1), "9", 0, "La1_vo_FIRST_LAND"}),
    fieldEdit({"ADIF_NBR", 112, {100, 153, 33, 13}, {}, N(5), "99999", 0, "La1_vo_ADIF_NBR"}),
    label("SC_LAND", 113, {26, 30, 67, 13}, 1352, "Land"),
    label("SC_BREITE", 114, {26, 43, 67, 12}, 1353, "Breite"),
    label("SC_LAENGE", 115, {26, 55, 67, 12}, 1354, "Länge"),
    label("SC_ZEIT", 116, {26, 67, 67, 13}, 1355, "Stunden"),
    label("SC_CN", 117, {26, 80, 67, 12}, 0, "Continent"),
    label("SC_ZN", 118, {26, 92, 67, 12}, 0, "Zone"),
    label("SC_DXCC", 119, {26, 104, 67, 12}, 0, "DXCC"),
    label("SC_ITU", 120, {26, 116, 67, 13}, 0, "ITU"),
    label("SC_WAE", 121, {26, 18, 67, 12}, 0, "WAE"),
    label("SC_WPR", 122, {26, 6, 67, 13}, 0, "WPR"),
    label("SC_DEL_CTRY", 123, {26, 129, 67, 12}, 0, "Del. Country"),
    label("SC_FIRST_LAND", 124, {26, 141, 67, 12}, 0, "First Land"),
    label("SC_ADIF_NBR", 125, {26, 153, 67, 13}, 0, "ADIF Number"),
    label("SC_FIRST_WAE", 126, {26, 166, 67, 12}, 0, "First WAE"),
    label("SC_DEL_WAE", 127, {180, 166, 66, 12}, 0, "Del. WAE"),
    label("SC_WAE_BIS", 128, {26, 178, 67, 12}, 0, "WAE until date"),
    label("SC_WAE_VON", 129, {180, 178, 66, 12}, 0, "WAE from date"),
    fieldEdit({"FIRST_WAE", 130, {100, 166, 33, 12}, {}, N(1), "9", 1, "La1_vo_FIRST_WAE"}),
    fieldEdit({"DEL_WAE", 131, {253, 166, 33, 12}, {}, N(1), "9", 1, "La1_vo_DEL_WAE"}),
    fieldEdit({"WAE_BIS", 132, {100, 178, 53, 12}, {}, kDate, kDateMask, 8, "La1_vo_WAE_BIS"}),
    fieldEdit({"WAE_VON", 133, {253, 178, 53, 12}, {}, kDate, kDateMask, 8, "La1_vo_WAE_VON"}),
};
// The page is tall enough for the lowest row, the two dates at 178 + 12 = 190 of 196 units, and
// wide enough for the longest edit, LAND, which ends at 100 + 286 = 386 of 442. One more row of 12
// units below the dates would end at 202 and needs a taller page.
constexpr gui::LayoutSpec kForm{.name = "tabsPREFIXform_vo",
                                .dlu = {442, 196},
                                .font = gui::control_rows::kDialogFont,
                                .controls = kFormControls};

// Holds pointers, not copies, so the layouts must stay objects of static storage as they are here.
const gui::ListedLayouts kListedSprefixLayouts{&kWindow, &kBrowse, &kForm};

// One entry for each of the form's 17 edits. LAND, BREITE, LAENGE and ZEIT carry the text numbers
// 1352 to 1355 that their form labels use, so grid and form take the same texts; the others have
// 0, as their labels do. A new field needs an edit, a label and an entry here.
const framework::CaptionNumber kCaptions[] = {
    {Symbol("WPR"), 0},       {Symbol("WAE"), 0},       {Symbol("LAND"), 1352},
    {Symbol("BREITE"), 1353}, {Symbol("LAENGE"), 1354}, {Symbol("ZEIT"), 1355},
    {Symbol("CN"), 0},        {Symbol("ZN"), 0},        {Symbol("DXCC"), 0},
    {Symbol("ITU"), 0},       {Symbol("DEL_CTRY"), 0},  {Symbol("FIRST_LAND"), 0},
    {Symbol("ADIF_NBR"), 0},  {Symbol("FIRST_WAE"), 0}, {Symbol("DEL_WAE"), 0},
    {Symbol("WAE_BIS"), 0},   {Symbol("WAE_VON"), 0},
};
// Goes to buildGrid next to the captions as a much shorter list: four of the 17 fields. The names
// must be fields of the table that open() returns.
constexpr const char* kFallback[] = {"WPR", "WAE", "LAND", "DXCC"};

// A fresh server on each call, owned by the caller. The editor asks for a shared one while it
// runs. After a deletion it asks again with false on closing, when its own server is already
// closed, and packs through that second one.
std::unique_ptr<table::DbServer> open(bool shared) {
  return std::make_unique<data::LA1>(xbase::Value(), xbase::Value(shared));
}

}  // namespace sprefix_layouts
}  // namespace

// Unlike the pointer and synonym editors, this one sets windowKeys, so the outer window handles
// Enter and the arrows as well as the form page. No sortColumns are named here, and with an empty
// list RefBrowse neither sets an order at the start nor reacts to a double click on a caption. WPR
// is the top edit of the form, where the focus goes when the form is shown.
const EditorMember kSpecialPrefixMember{.word = "SPREFIX",
                                        .window = &sprefix_layouts::kWindow,
                                        .browse = &sprefix_layouts::kBrowse,
                                        .form = &sprefix_layouts::kForm,
                                        .windowKeys = true,
                                        .section = "BrowserSPREFIX",
                                        .positionKey = "SprefixUpdate",
                                        .searchX = 200,
                                        .searchLabel = 2251,
                                        .questionTitle = 2252,
                                        .firstField = "WPR",
                                        .captions = sprefix_layouts::kCaptions,
                                        .fallbackFields = sprefix_layouts::kFallback,
                                        .openServer = sprefix_layouts::open};

}  // namespace reference

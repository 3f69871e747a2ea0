/*
 * Describes the Europe map settings window as constant data and opens a dialog from it. Small
 * helpers turn names, ids and dialog-unit rectangles into control rows, the rows form one table,
 * and the table goes into a single layout with size and caption. That one layout is listed for the
 * registry, returned by europeMapLayout() and handed to the dialog base, so a change to a row
 * reaches all three. The three colour buttons share one caption word and put the ampersand before
 * a different letter (F, a, b), which keeps their Alt keys apart.
 */
#include "config/k_europaloc_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_europaloc_vo {

using namespace gui::control_rows;

// LBS_NOTIFY makes a list box tell its parent about selection changes and double clicks; without
// it the dialog would hear nothing of a click in a list.
constexpr std::uint32_t kList =
    gui::WS_TABSTOP | gui::WS_BORDER | gui::WS_VSCROLL | gui::LBS_NOTIFY;
// ES_AUTOHSCROLL lets text run past the visible width, so the box's size does not limit what can
// be typed; the limit comes from field().
constexpr std::uint32_t kField = gui::WS_TABSTOP | gui::WS_BORDER | gui::ES_AUTOHSCROLL;
// A colour swatch: an edit whose background shows the colour; nobody types into it.
constexpr std::uint32_t kSwatch = gui::WS_BORDER | gui::ES_READONLY;

// The style stays 0, the value of SS_LEFT, unless a row passes one; the two headings above the
// locator lists pass SS_CENTER.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, std::uint32_t style = 0) {
  return control("VXFIXEDTEXT", name, id, dlu, textId, caption, {.style = style});
}
// Picture and limit describe the same length and must be changed together: "####" goes with 4 for
// the X corners, "###" with 3 for the Y corners, and twenty "!" with 20 for the region name.
constexpr gui::ControlSpec field(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view picture, int limit, std::string_view tip) {
  return edit("SLEBACKGROUND", name, id, dlu,
              {.style = kField, .picture = picture, .textLimit = limit, .tooltip = tip});
}

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("EUROSYMGB", 100, {6, 6, 194, 154}, 1425, "Symbole", {.font = kMsSansSerifBold}),
    edit("LISTBOX", "EUROCFMDLOCLB", 101, {13, 30, 87, 86}, {.style = kList}),
    pushButton("EUROCLOCPB", 102, {13, 123, 87, 12}, 1429, "&Farbe", {.font = kMsSansSerifBold}),
    edit("SINGLELINEEDIT", "EUROCLOCCOLORSLE", 103, {13, 135, 87, 18}, {.style = kSwatch}),
    edit("LISTBOX", "EUROWRKDLOCLB", 104, {106, 30, 87, 86}, {.style = kList}),
    label("EUROCLOCTXT", 105, {13, 18, 87, 12}, 1427, "bestätigte Locatoren", gui::SS_CENTER),
    label("EUROWLOCTXT", 106, {106, 18, 87, 12}, 1428, "Gearbeit. Locatoren", gui::SS_CENTER),
    pushButton("EUROWLOCPB", 107, {106, 123, 87, 12}, 1430, "F&arbe", {.font = kMsSansSerifBold}),
    edit("SINGLELINEEDIT", "EUROWLOCCOLORSLE", 108, {106, 135, 87, 18}, {.style = kSwatch}),
    pushButton("EUROQRBPB", 109, {13, 178, 87, 12}, 2311, "Far&be", {.font = kMsSansSerifBold}),
    edit("SINGLELINEEDIT", "EUROQRBCOLORSLE", 110, {13, 190, 87, 19}, {.style = kSwatch}),
    label("EUROLINEWIDTHTXT", 111, {106, 178, 74, 12}, 1431, "Linienstärke"),
    field("EUROLINEWIDTHSLE", 112, {180, 178, 13, 12}, "9", 1, "Line width"),
    groupBox("EUROREGIONGB", 113, {206, 6, 127, 154}, 1426, "Regions", {.font = kMsSansSerifBold}),
    edit("LISTBOX", "EUROREGIONLB", 114, {213, 18, 113, 49}, {.style = kList}),
    field("EURONAMESLE", 115, {246, 73, 80, 13}, "!!!!!!!!!!!!!!!!!!!!", 20, "Name of the region"),
    label("EURONAMETXT", 116, {213, 73, 33, 13}, 0, "Name"),
    label("EUROCOORDX1TXT", 117, {213, 86, 33, 12}, 0, "X1"),
    label("EUROCOORDY1TXT", 118, {213, 98, 33, 12}, 0, "Y1"),
    label("EUROCOORDX2TXT", 119, {213, 110, 33, 13}, 0, "X2"),
    label("EUROCOORDY2TXT", 120, {213, 123, 33, 12}, 0, "Y2"),
    field("EUROCOORDX1SLE", 121, {246, 86, 40, 12}, "####", 4, "Left X corner"),
    field("EUROCOORDY1SLE", 122, {246, 98, 40, 12}, "###", 3, "Left Y corner"),
    field("EUROCOORDX2SLE", 123, {246, 110, 40, 13}, "####", 4, "Right X corner"),
    field("EUROCOORDY2SLE", 124, {246, 123, 40, 12}, "###", 3, "Right Y corner"),
    pushButton("EURONEWPB", 125, {213, 141, 53, 12}, 1432, "&Neu", {.font = kMsSansSerifBold, .tooltip = "Append new region"}),
    pushButton("EUROSAVEPB", 126, {273, 141, 53, 12}, 1433, "&Save", {.font = kMsSansSerifBold, .tooltip = "Save new region"}),
    pushButton("EUROLOCOKPB", 127, {246, 196, 87, 19}, 0, "&OK", {.font = kMsSansSerifBold, .tooltip = "Save configuration"}),
    groupBox("EUROQRBGRAFIKGB", 128, {6, 166, 194, 49}, 0, "QRB Graphic", {.font = kMsSansSerifBold}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_EuropaLoc_vo",
                                  .dlu = {338, 220},
                                  .textId = 1424,
                                  .caption = "EuroStatistik",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Constructed at program start, before a dialog exists. It keeps the address of a constexpr
// object, so the order in which source files are initialised does not matter here.
const gui::ListedLayouts kListedKEuropalocVo{&kLayout};

}  // namespace k_europaloc_vo
}  // namespace

// The reference is to static data and stays valid for the whole run.
const gui::LayoutSpec& europeMapLayout() {
  return k_europaloc_vo::kLayout;
}

// The base receives the layout's address; the layout has static storage and therefore outlives
// each dialog built on it.
K_EUROPALOC_VO::K_EUROPALOC_VO(gui::Window* owner)
    : gui::DataDialog(owner, &k_europaloc_vo::kLayout) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

// The symbol is built on the first call and reused afterwards.
xbase::Symbol K_EUROPALOC_VO::className() const {
  static const xbase::Symbol name("K_EUROPALOC_VO");
  return name;
}

}  // namespace config

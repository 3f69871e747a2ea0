/*
 * Holds the search settings dialog as a constexpr table and builds the window from it. A look-up
 * takes one line: its search box at x 13 and its beep box at x 133 share y and height and have
 * neighbouring ids, as DXCC with 102 and 103 at y 18. The mode switch stands apart in a box of its
 * own and has no beep. K_VOREIN finds the controls by the names given here, and its switch table
 * repeats the check box names, so a rename has to be made in both places.
 */
#include "config/k_vorein_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {

namespace rows = gui::control_rows;

// Bold face of the group boxes, except the band box, which uses kFont3.
constexpr gui::FontSpec kFont1{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// Regular weight for the check boxes, which sets them off from the bold box titles. The band list
// and the sound list name no font of their own in the table.
constexpr gui::FontSpec kFont2{.face = "MS Sans Serif", .points = 8};
// Same family and size as kFont2 but bold, for the band box and Save; a change of family has to be
// made in both to keep them alike.
constexpr gui::FontSpec kFont3{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// Text colour of the check boxes and the band box, unwrapped with .value to a plain 32-bit number.
// The other group boxes, the two lists and Save set none.
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("K_SEARCH_GRP", 100, {6, 6, 114, 166}, 1420, "Search for", {.font = kFont1}),
    rows::groupBox("K_SEARCH_BEEP_GRP", 101, {126, 6, 94, 166}, 1421, "Beep", {.font = kFont1}),
    rows::checkBox("K_DXCC_SEARCH", 102, {13, 18, 100, 12}, 1141, "Search DXCC", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous DXCCs", .helpContext = "DXCC Suche"}),
    rows::checkBox("K_DXCC_TON", 103, {133, 18, 80, 12}, 1142, "Beep DXCC", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new DXCC"}),
    rows::checkBox("K_WAE_SEARCH", 104, {13, 30, 100, 13}, 2505, "Search WAE", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous WAE", .helpContext = "WAE Suche"}),
    rows::checkBox("K_WAE_TON", 105, {133, 30, 80, 13}, 2506, "Beep WAE", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new WAE"}),
    rows::checkBox("K_WPX_SEARCH", 106, {13, 43, 100, 12}, 1147, "Search WPX", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous WPX", .helpContext = "WPX Suche"}),
    rows::checkBox("K_WPX_TON", 107, {133, 43, 80, 12}, 1148, "Beep WPX", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new WPX"}),
    rows::checkBox("K_WAZ_SEARCH", 108, {13, 55, 100, 12}, 1143, "Search WAZ", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous WAZ", .helpContext = "WAZ Suche"}),
    rows::checkBox("K_WAZ_TON", 109, {133, 55, 80, 12}, 1144, "Beep WAZ", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new zone"}),
    rows::checkBox("K_CALL_SEARCH", 110, {13, 67, 100, 13}, 1145, "Search Call", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous Calls", .helpContext = "Callsign Suche"}),
    rows::checkBox("K_CALL_TON", 111, {133, 67, 80, 13}, 1146, "Beep Call", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new Call"}),
    rows::checkBox("K_IOTA_SEARCH", 112, {13, 80, 100, 12}, 1151, "Search IOTA", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous IOTA", .helpContext = "IOTA Suche"}),
    rows::checkBox("K_IOTA_TON", 113, {133, 80, 80, 12}, 1152, "Beep IOTA", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new IOTA"}),
    rows::checkBox("K_DOK_SEARCH", 114, {13, 92, 100, 12}, 1149, "Search DOK", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous DOK", .helpContext = "DOK Suche"}),
    rows::checkBox("K_DOK_TON", 115, {133, 92, 80, 12}, 1150, "Beep DOK", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new DOK"}),
    rows::checkBox("K_LOCATOR_SEARCH", 116, {13, 104, 100, 12}, 1163, "Locator", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Display previous locators", .helpContext = "Locatorsuche"}),
    rows::checkBox("K_LOC_TON", 117, {133, 104, 80, 12}, 1164, "Beep Locator", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new Locator"}),
    rows::checkBox("K_GROSSFELD_SEARCH", 118, {13, 116, 100, 13}, 2387, "Großfeld", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Display previous squares", .helpContext = "Großfeldsuche"}),
    rows::checkBox("K_SQR_TON", 119, {133, 116, 80, 13}, 2386, "Beep Grossfeld", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new Square"}),
    rows::checkBox("K_USSTATE_SEARCH", 120, {13, 129, 100, 12}, 2391, "WAS", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Display previous US states", .helpContext = "WASsuche"}),
    rows::checkBox("K_USSTATE_TON", 121, {133, 129, 80, 12}, 2392, "Beep WAS", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new US State"}),
    rows::checkBox("K_DIG_SEARCH", 122, {13, 141, 100, 12}, 1153, "Search DIG", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous DIG", .helpContext = "DIG Suche"}),
    rows::checkBox("K_DIG_TON", 123, {133, 141, 80, 12}, 1154, "Beep DIG", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new DIG"}),
    rows::checkBox("K_PREV_QSO", 124, {13, 153, 100, 13}, 1155, "Prev. QSOs", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Display previous QSOs", .helpContext = "Vorherige QSOs Suche"}),
    rows::checkBox("K_PQSO_TON", 125, {133, 153, 80, 13}, 1156, "Beep prev.QSO", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on previous QSOs"}),
    rows::groupBox("K_BANDS", 126, {226, 6, 87, 166}, 1159, "Bandauswahl", {.font = kFont3, .textColor = kBlack, .helpContext = "Bandauswahl bei Suche"}),
    rows::listBox("BANDLB", 127, {233, 18, 73, 148}, {.style = gui::WS_TABSTOP | gui::WS_BORDER | gui::WS_VSCROLL | gui::LBS_MULTIPLESEL | gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT | gui::LBS_DISABLENOSCROLL}),
    rows::groupBox("K_SEARCH_VARIOUS_GRP", 128, {6, 178, 214, 31}, 2495, "Search mode", {.font = kFont1}),
    rows::checkBox("K_MODE_SEARCH", 129, {13, 189, 200, 12}, 1157, "Search / Mode", {.style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search depending on MODE", .helpContext = "Modeabhängige Suche"}),
    rows::groupBox("K_SRCH_SOUNDGB", 130, {226, 178, 87, 31}, 0, "Sound", {.font = kFont1}),
    rows::comboBox("K_SOUNDCB", 131, {233, 190, 73, 62}, {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWNLIST | gui::CBS_DISABLENOSCROLL, .helpContext = "k_soundCB"}),
    rows::pushButton("K_VOREIN_PB", 132, {226, 215, 87, 12}, 1140, "Speichern", {.font = kFont3, .tooltip = "Save selections", .helpContext = "k_vorein_pb"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_vorein_vo",
                                  .dlu = {318, 233},
                                  .textId = 1165,
                                  .caption = "Voreinstellung Suche",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Constructed at program start with the address of kLayout, which is constexpr and therefore
// initialised earlier. If kLayout became an ordinary run-time object, the order of the two
// definitions would start to matter.
const gui::ListedLayouts kListedKVoreinVo{&kLayout};

}  // namespace

// Gives out the layout that the constructor also uses, so its numbers are those of the real
// dialog. They are dialog units, and the sound list's height of 62 counts its opened drop-down:
// 190 + 62 = 252 lies below the dialog's 233, while the group box around the closed list ends at
// 178 + 31 = 209.
const gui::LayoutSpec& searchDefaultsLayout() {
  return kLayout;
}

// The base constructor receives the layout before K_VOREIN's body calls fill, which looks the
// controls up. The styles of BANDLB and K_SOUNDCB leave out LBS_SORT and CBS_SORT, and K_VOREIN
// relies on that, since it uses an item's position as an index into bands_ or kSearchSounds.
K_VOREIN_VO::K_VOREIN_VO(gui::Window* owner) : gui::DataDialog(owner, &kLayout) {
  setIcon(framework::VELAICON());
  // Enter belongs to the form's keys here, so Save is not made a default button.
  setFormKeys(FormKeys::kEnter);
}

// K_VOREIN replaces this name with its own; while this class's constructor runs, a call still ends
// up here.
xbase::Symbol K_VOREIN_VO::className() const {
  static const xbase::Symbol name("K_VOREIN_VO");
  return name;
}

}  // namespace config

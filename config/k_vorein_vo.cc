#include "config/k_vorein_vo.h"

#include "framework/icons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {

constexpr gui::FontSpec kFont1{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kFont2{.face = "MS Sans Serif", .points = 8};
constexpr gui::FontSpec kFont3{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    {.className = "GROUPBOX", .name = "K_SEARCH_GRP", .id = 100, .dlu = {6, 6, 114, 166}, .textId = 1420, .caption = "Search for", .font = kFont1},
    {.className = "GROUPBOX", .name = "K_SEARCH_BEEP_GRP", .id = 101, .dlu = {126, 6, 94, 166}, .textId = 1421, .caption = "Beep", .font = kFont1},
    {.className = "CHECKBOX", .name = "K_DXCC_SEARCH", .id = 102, .dlu = {13, 18, 100, 12}, .textId = 1141, .caption = "Search DXCC", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous DXCCs", .helpContext = "DXCC Suche"},
    {.className = "CHECKBOX", .name = "K_DXCC_TON", .id = 103, .dlu = {133, 18, 80, 12}, .textId = 1142, .caption = "Beep DXCC", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new DXCC"},
    {.className = "CHECKBOX", .name = "K_WAE_SEARCH", .id = 104, .dlu = {13, 30, 100, 13}, .textId = 2505, .caption = "Search WAE", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous WAE", .helpContext = "WAE Suche"},
    {.className = "CHECKBOX", .name = "K_WAE_TON", .id = 105, .dlu = {133, 30, 80, 13}, .textId = 2506, .caption = "Beep WAE", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new WAE"},
    {.className = "CHECKBOX", .name = "K_WPX_SEARCH", .id = 106, .dlu = {13, 43, 100, 12}, .textId = 1147, .caption = "Search WPX", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous WPX", .helpContext = "WPX Suche"},
    {.className = "CHECKBOX", .name = "K_WPX_TON", .id = 107, .dlu = {133, 43, 80, 12}, .textId = 1148, .caption = "Beep WPX", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new WPX"},
    {.className = "CHECKBOX", .name = "K_WAZ_SEARCH", .id = 108, .dlu = {13, 55, 100, 12}, .textId = 1143, .caption = "Search WAZ", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous WAZ", .helpContext = "WAZ Suche"},
    {.className = "CHECKBOX", .name = "K_WAZ_TON", .id = 109, .dlu = {133, 55, 80, 12}, .textId = 1144, .caption = "Beep WAZ", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new zone"},
    {.className = "CHECKBOX", .name = "K_CALL_SEARCH", .id = 110, .dlu = {13, 67, 100, 13}, .textId = 1145, .caption = "Search Call", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous Calls", .helpContext = "Callsign Suche"},
    {.className = "CHECKBOX", .name = "K_CALL_TON", .id = 111, .dlu = {133, 67, 80, 13}, .textId = 1146, .caption = "Beep Call", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new Call"},
    {.className = "CHECKBOX", .name = "K_IOTA_SEARCH", .id = 112, .dlu = {13, 80, 100, 12}, .textId = 1151, .caption = "Search IOTA", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous IOTA", .helpContext = "IOTA Suche"},
    {.className = "CHECKBOX", .name = "K_IOTA_TON", .id = 113, .dlu = {133, 80, 80, 12}, .textId = 1152, .caption = "Beep IOTA", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new IOTA"},
    {.className = "CHECKBOX", .name = "K_DOK_SEARCH", .id = 114, .dlu = {13, 92, 100, 12}, .textId = 1149, .caption = "Search DOK", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous DOK", .helpContext = "DOK Suche"},
    {.className = "CHECKBOX", .name = "K_DOK_TON", .id = 115, .dlu = {133, 92, 80, 12}, .textId = 1150, .caption = "Beep DOK", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new DOK"},
    {.className = "CHECKBOX", .name = "K_LOCATOR_SEARCH", .id = 116, .dlu = {13, 104, 100, 12}, .textId = 1163, .caption = "Locator", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Display previous locators", .helpContext = "Locatorsuche"},
    {.className = "CHECKBOX", .name = "K_LOC_TON", .id = 117, .dlu = {133, 104, 80, 12}, .textId = 1164, .caption = "Beep Locator", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new Locator"},
    {.className = "CHECKBOX", .name = "K_GROSSFELD_SEARCH", .id = 118, .dlu = {13, 116, 100, 13}, .textId = 2387, .caption = "Großfeld", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Display previous squares", .helpContext = "Großfeldsuche"},
    {.className = "CHECKBOX", .name = "K_SQR_TON", .id = 119, .dlu = {133, 116, 80, 13}, .textId = 2386, .caption = "Beep Grossfeld", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new Square"},
    {.className = "CHECKBOX", .name = "K_USSTATE_SEARCH", .id = 120, .dlu = {13, 129, 100, 12}, .textId = 2391, .caption = "WAS", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Display previous US states", .helpContext = "WASsuche"},
    {.className = "CHECKBOX", .name = "K_USSTATE_TON", .id = 121, .dlu = {133, 129, 80, 12}, .textId = 2392, .caption = "Beep WAS", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new US State"},
    {.className = "CHECKBOX", .name = "K_DIG_SEARCH", .id = 122, .dlu = {13, 141, 100, 12}, .textId = 1153, .caption = "Search DIG", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search for previous DIG", .helpContext = "DIG Suche"},
    {.className = "CHECKBOX", .name = "K_DIG_TON", .id = 123, .dlu = {133, 141, 80, 12}, .textId = 1154, .caption = "Beep DIG", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on new DIG"},
    {.className = "CHECKBOX", .name = "K_PREV_QSO", .id = 124, .dlu = {13, 153, 100, 13}, .textId = 1155, .caption = "Prev. QSOs", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Display previous QSOs", .helpContext = "Vorherige QSOs Suche"},
    {.className = "CHECKBOX", .name = "K_PQSO_TON", .id = 125, .dlu = {133, 153, 80, 13}, .textId = 1156, .caption = "Beep prev.QSO", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Beep on previous QSOs"},
    {.className = "GROUPBOX", .name = "K_BANDS", .id = 126, .dlu = {226, 6, 87, 166}, .textId = 1159, .caption = "Bandauswahl", .font = kFont3, .textColor = kBlack, .helpContext = "Bandauswahl bei Suche"},
    {.className = "LISTBOX", .name = "BANDLB", .id = 127, .dlu = {233, 18, 73, 148}, .style = gui::WS_TABSTOP | gui::WS_BORDER | gui::WS_VSCROLL | gui::LBS_MULTIPLESEL | gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT | gui::LBS_DISABLENOSCROLL},
    {.className = "GROUPBOX", .name = "K_SEARCH_VARIOUS_GRP", .id = 128, .dlu = {6, 178, 214, 31}, .textId = 2495, .caption = "Search mode", .font = kFont1},
    {.className = "CHECKBOX", .name = "K_MODE_SEARCH", .id = 129, .dlu = {13, 189, 200, 12}, .textId = 1157, .caption = "Search / Mode", .style = gui::WS_TABSTOP, .font = kFont2, .textColor = kBlack, .tooltip = "Search depending on MODE", .helpContext = "Modeabhängige Suche"},
    {.className = "GROUPBOX", .name = "K_SRCH_SOUNDGB", .id = 130, .dlu = {226, 178, 87, 31}, .caption = "Sound", .font = kFont1},
    {.className = "COMBOBOX", .name = "K_SOUNDCB", .id = 131, .dlu = {233, 190, 73, 62}, .style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWNLIST | gui::CBS_DISABLENOSCROLL, .helpContext = "k_soundCB"},
    {.className = "PUSHBUTTON", .name = "K_VOREIN_PB", .id = 132, .dlu = {226, 215, 87, 12}, .textId = 1140, .caption = "Speichern", .font = kFont3, .tooltip = "Save selections", .helpContext = "k_vorein_pb"},
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_vorein_vo",
                                  .dlu = {318, 233},
                                  .textId = 1165,
                                  .caption = "Voreinstellung Suche",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedKVoreinVo{&kLayout};

}  // namespace

const gui::LayoutSpec& searchDefaultsLayout() {
  return kLayout;
}

K_VOREIN_VO::K_VOREIN_VO(gui::Window* owner) : gui::DataDialog(owner, &kLayout) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_VOREIN_VO::className() const {
  static const xbase::Symbol name("K_VOREIN_VO");
  return name;
}

}  // namespace config

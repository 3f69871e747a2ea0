#include "config/k_vorbes_vo.h"

#include "framework/icons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_vorbes_vo {

constexpr gui::FontSpec kFont1{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kFont2{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kEdit = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    {.className = "GROUPBOX", .name = "VORBESFELDGB", .id = 100, .dlu = {6, 6, 167, 227}, .textId = 1405, .caption = "Felder", .font = kFont1},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_QRG_TEXT", .id = 101, .dlu = {13, 18, 153, 12}, .textId = 1502, .caption = "QRG", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_MODE_TEXT", .id = 102, .dlu = {13, 30, 153, 13}, .textId = 1503, .caption = "Mode", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_ERPT_TEXT", .id = 103, .dlu = {13, 43, 153, 12}, .textId = 1505, .caption = "ERptSSB", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_ERPTCW_TEXT", .id = 104, .dlu = {13, 55, 153, 12}, .textId = 1403, .caption = "ERptCW", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_GRPT_TEXT", .id = 105, .dlu = {13, 67, 153, 13}, .textId = 1506, .caption = "GRptSSB", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_GRPTCW_TEXT", .id = 106, .dlu = {13, 80, 153, 12}, .textId = 1404, .caption = "GRptCW", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_EQSL_TEXT", .id = 107, .dlu = {13, 92, 153, 12}, .textId = 1509, .caption = "EQSL", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_GQSL_TEXT", .id = 108, .dlu = {13, 104, 153, 12}, .textId = 1510, .caption = "GQSL", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_AZEIT_TEXT", .id = 109, .dlu = {13, 116, 153, 13}, .textId = 1511, .caption = "AZeit", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_EZEIT_TEXT", .id = 110, .dlu = {13, 129, 153, 12}, .textId = 1512, .caption = "EZeit", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_PWR_TEXT", .id = 111, .dlu = {13, 147, 153, 13}, .textId = 1504, .caption = "Pwr", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_RIG_TEXT", .id = 112, .dlu = {13, 160, 153, 12}, .textId = 2491, .caption = "RIG", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_SPEZ_TEXT", .id = 113, .dlu = {13, 178, 153, 12}, .textId = 1507, .caption = "Spezial", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_BEM_TEXT", .id = 114, .dlu = {13, 190, 153, 13}, .textId = 1508, .caption = "Bem", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_SATNAME_TEXT", .id = 115, .dlu = {13, 203, 153, 12}, .textId = 2464, .caption = "Sat", .font = kFont2, .textColor = kBlack},
    {.className = "VXFIXEDTEXT", .name = "K_VORBES_ART_SATMODE_TEXT", .id = 116, .dlu = {13, 215, 153, 12}, .textId = 2465, .caption = "SatMode", .font = kFont2, .textColor = kBlack},
    {.className = "GROUPBOX", .name = "VORBESWERTGB", .id = 117, .dlu = {213, 6, 180, 227}, .textId = 1501, .caption = "Wert", .font = kFont1},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_QRG_VAR", .id = 118, .dlu = {220, 18, 133, 12}, .style = kEdit, .font = kFont1, .picture = "!!!!!!!!!!!!!!!!", .textLimit = 16, .tooltip = "default frequency", .helpContext = "QRG Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_MODE_VAR", .id = 119, .dlu = {220, 30, 66, 13}, .style = kEdit, .font = kFont1, .picture = "!!!!!!!!", .textLimit = 8, .tooltip = "default mode", .helpContext = "Mode Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_ERPT_VAR", .id = 120, .dlu = {220, 43, 66, 12}, .style = kEdit, .font = kFont1, .picture = "!!!!!!!", .textLimit = 7, .tooltip = "default received rapport SSB", .helpContext = "ERPT Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_ERPTCW_VAR", .id = 121, .dlu = {220, 55, 66, 12}, .style = kEdit, .font = kFont1, .picture = "!!!!!!!", .textLimit = 7, .tooltip = "default received rapport CW", .helpContext = "ERPT Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_GRPT_VAR", .id = 122, .dlu = {220, 67, 66, 13}, .style = kEdit, .font = kFont1, .picture = "!!!!!!!", .textLimit = 7, .tooltip = "default sent rapport SSB", .helpContext = "GRPT Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_GRPTCW_VAR", .id = 123, .dlu = {220, 80, 66, 12}, .style = kEdit, .font = kFont1, .picture = "!!!!!!!", .textLimit = 7, .tooltip = "default sent rapport CW", .helpContext = "GRPT Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_EQSL_VAR", .id = 124, .dlu = {220, 92, 20, 12}, .style = kEdit, .font = kFont1, .picture = "!", .textLimit = 1, .tooltip = "default incoming QSL", .helpContext = "EQSL Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_GQSL_VAR", .id = 125, .dlu = {220, 104, 20, 12}, .style = kEdit, .font = kFont1, .picture = "!", .textLimit = 1, .tooltip = "default outgoing QSL", .helpContext = "GQSL Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_AZEIT_VAR", .id = 126, .dlu = {220, 116, 40, 13}, .style = kEdit, .font = kFont1, .picture = "99:99", .textLimit = 5, .tooltip = "default begin time", .helpContext = "A-Zeit Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_EZEIT_VAR", .id = 127, .dlu = {220, 129, 40, 12}, .style = kEdit, .font = kFont1, .picture = "99:99", .textLimit = 5, .tooltip = "default end time", .helpContext = "E-Zeit Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_PWR_VAR", .id = 128, .dlu = {220, 147, 40, 13}, .style = kEdit, .font = kFont1, .picture = "!!!!", .textLimit = 4, .tooltip = "default power", .helpContext = "Power Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_RIG_VAR", .id = 129, .dlu = {220, 160, 40, 12}, .style = kEdit, .font = kFont1, .picture = "!!!!", .textLimit = 4, .tooltip = "RIG value if no default found", .helpContext = "RIG Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_SPEZ_VAR", .id = 130, .dlu = {220, 178, 126, 12}, .style = kEdit, .font = kFont1, .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", .textLimit = 30, .tooltip = "special field defaults", .helpContext = "Spezialfeld Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_BEM_VAR", .id = 131, .dlu = {220, 190, 166, 13}, .style = kEdit, .font = kFont1, .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", .textLimit = 50, .tooltip = "default remarks", .helpContext = "Bemerkungen Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_SATNAME_VAR", .id = 132, .dlu = {220, 203, 126, 12}, .style = kEdit, .font = kFont1, .picture = "!!!!!!!!!!", .textLimit = 10, .tooltip = "default Satellite name", .helpContext = "Satellit Vorbesetzungswert"},
    {.className = "SLEBACKGROUND", .name = "K_VORBES_WERT_SATMODE_VAR", .id = 133, .dlu = {220, 215, 66, 12}, .style = kEdit, .font = kFont1, .picture = "!!", .textLimit = 2, .tooltip = "default Satellite mode", .helpContext = "Satellit Mode Vorbesetzungswert"},
    {.className = "GROUPBOX", .name = "VORBESARTGB", .id = 134, .dlu = {180, 6, 26, 227}, .textId = 1500, .caption = "Art", .font = kFont1},
    {.className = "PUSHBUTTON", .name = "SATNAMEPB", .id = 135, .dlu = {186, 203, 14, 12}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "QRGPB", .id = 136, .dlu = {186, 18, 14, 12}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "MODEPB", .id = 137, .dlu = {186, 30, 14, 13}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "ERPTPB", .id = 138, .dlu = {186, 43, 14, 12}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "GRPTPB", .id = 139, .dlu = {186, 67, 14, 13}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "POWERPB", .id = 140, .dlu = {186, 147, 14, 13}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "SPEZIALPB", .id = 141, .dlu = {186, 178, 14, 12}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "SATMODEPB", .id = 142, .dlu = {186, 215, 14, 12}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "REMPB", .id = 143, .dlu = {186, 190, 14, 13}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "EQSLPB", .id = 144, .dlu = {186, 92, 14, 12}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "GQSLPB", .id = 145, .dlu = {186, 104, 14, 12}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "AZEITPB", .id = 146, .dlu = {186, 116, 14, 13}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "EZEITPB", .id = 147, .dlu = {186, 129, 14, 12}, .caption = "0", .font = kFont2},
    {.className = "PUSHBUTTON", .name = "K_VORBES_SAVE_PB", .id = 148, .dlu = {346, 240, 47, 12}, .textId = 1513, .caption = "&Speichern", .font = kFont1, .tooltip = "save default values", .helpContext = "k_vorbes_save_pb"},
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_vorbes_vo",
                                  .dlu = {399, 258},
                                  .textId = 1520,
                                  .caption = "Vorbes",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedKVorbesVo{&kLayout};

}  // namespace k_vorbes_vo
}  // namespace

const gui::LayoutSpec& fieldDefaultsLayout() {
  return k_vorbes_vo::kLayout;
}

K_VORBES_VO::K_VORBES_VO(gui::Window* owner) : gui::DataDialog(owner, &k_vorbes_vo::kLayout) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_VORBES_VO::className() const {
  static const xbase::Symbol name("K_VORBES_VO");
  return name;
}

}  // namespace config

/*
 * Holds the field defaults dialog as a constexpr table and builds the window from it. An entry
 * field takes one line across three group boxes: label on the left, kind button in the middle,
 * value edit on the right, held together only by equal y and height, as QRG with y 18 and height
 * 12 in all three. The CW reports and the rig have a label and an edit but no button. The
 * constructor passes kLayout to DataDialog, and fieldDefaultsLayout gives out the same object.
 * Controls are looked up by name through control(), so a rename here must be matched by their
 * users.
 */
#include "config/k_vorbes_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_vorbes_vo {

namespace rows = gui::control_rows;

// Bold face of the group boxes, the value edits and Save. Their rows name it themselves, so
// changing the layout's own font leaves them as they are.
constexpr gui::FontSpec kFont1{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// Bold face of the labels and the kind buttons. Only the family differs from kFont1, but text
// widths can differ with it, and a kind button is just 14 units wide.
constexpr gui::FontSpec kFont2{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// Text colour of the labels, taken out of the RGB wrapper with .value because it is kept as a
// plain 32-bit number. The group boxes, edits and buttons set no text colour.
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
// Shared by the value edits: Tab stops at them, and text wider than the box scrolls sideways
// instead of being refused. The remarks need that: at four dialog units to an average character,
// 50 characters take about 200 units and the box has 166. What may be typed is set per row by
// picture and textLimit, which have to be kept in step, as "99:99" with 5 for the times and "!!!!"
// with 4 for the power.
constexpr std::uint32_t kEdit = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("VORBESFELDGB", 100, {6, 6, 167, 227}, 1405, "Felder", {.font = kFont1}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_QRG_TEXT", 101, {13, 18, 153, 12}, 1502, "QRG", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_MODE_TEXT", 102, {13, 30, 153, 13}, 1503, "Mode", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_ERPT_TEXT", 103, {13, 43, 153, 12}, 1505, "ERptSSB", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_ERPTCW_TEXT", 104, {13, 55, 153, 12}, 1403, "ERptCW", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_GRPT_TEXT", 105, {13, 67, 153, 13}, 1506, "GRptSSB", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_GRPTCW_TEXT", 106, {13, 80, 153, 12}, 1404, "GRptCW", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_EQSL_TEXT", 107, {13, 92, 153, 12}, 1509, "EQSL", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_GQSL_TEXT", 108, {13, 104, 153, 12}, 1510, "GQSL", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_AZEIT_TEXT", 109, {13, 116, 153, 13}, 1511, "AZeit", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_EZEIT_TEXT", 110, {13, 129, 153, 12}, 1512, "EZeit", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_PWR_TEXT", 111, {13, 147, 153, 13}, 1504, "Pwr", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_RIG_TEXT", 112, {13, 160, 153, 12}, 2491, "RIG", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_SPEZ_TEXT", 113, {13, 178, 153, 12}, 1507, "Spezial", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_BEM_TEXT", 114, {13, 190, 153, 13}, 1508, "Bem", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_SATNAME_TEXT", 115, {13, 203, 153, 12}, 2464, "Sat", {.font = kFont2, .textColor = kBlack}),
    rows::control("VXFIXEDTEXT", "K_VORBES_ART_SATMODE_TEXT", 116, {13, 215, 153, 12}, 2465, "SatMode", {.font = kFont2, .textColor = kBlack}),
    rows::groupBox("VORBESWERTGB", 117, {213, 6, 180, 227}, 1501, "Wert", {.font = kFont1}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_QRG_VAR", 118, {220, 18, 133, 12}, {.style = kEdit, .font = kFont1, .picture = "!!!!!!!!!!!!!!!!", .textLimit = 16, .tooltip = "default frequency", .helpContext = "QRG Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_MODE_VAR", 119, {220, 30, 66, 13}, {.style = kEdit, .font = kFont1, .picture = "!!!!!!!!", .textLimit = 8, .tooltip = "default mode", .helpContext = "Mode Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_ERPT_VAR", 120, {220, 43, 66, 12}, {.style = kEdit, .font = kFont1, .picture = "!!!!!!!", .textLimit = 7, .tooltip = "default received rapport SSB", .helpContext = "ERPT Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_ERPTCW_VAR", 121, {220, 55, 66, 12}, {.style = kEdit, .font = kFont1, .picture = "!!!!!!!", .textLimit = 7, .tooltip = "default received rapport CW", .helpContext = "ERPT Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_GRPT_VAR", 122, {220, 67, 66, 13}, {.style = kEdit, .font = kFont1, .picture = "!!!!!!!", .textLimit = 7, .tooltip = "default sent rapport SSB", .helpContext = "GRPT Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_GRPTCW_VAR", 123, {220, 80, 66, 12}, {.style = kEdit, .font = kFont1, .picture = "!!!!!!!", .textLimit = 7, .tooltip = "default sent rapport CW", .helpContext = "GRPT Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_EQSL_VAR", 124, {220, 92, 20, 12}, {.style = kEdit, .font = kFont1, .picture = "!", .textLimit = 1, .tooltip = "default incoming QSL", .helpContext = "EQSL Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_GQSL_VAR", 125, {220, 104, 20, 12}, {.style = kEdit, .font = kFont1, .picture = "!", .textLimit = 1, .tooltip = "default outgoing QSL", .helpContext = "GQSL Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_AZEIT_VAR", 126, {220, 116, 40, 13}, {.style = kEdit, .font = kFont1, .picture = "99:99", .textLimit = 5, .tooltip = "default begin time", .helpContext = "A-Zeit Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_EZEIT_VAR", 127, {220, 129, 40, 12}, {.style = kEdit, .font = kFont1, .picture = "99:99", .textLimit = 5, .tooltip = "default end time", .helpContext = "E-Zeit Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_PWR_VAR", 128, {220, 147, 40, 13}, {.style = kEdit, .font = kFont1, .picture = "!!!!", .textLimit = 4, .tooltip = "default power", .helpContext = "Power Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_RIG_VAR", 129, {220, 160, 40, 12}, {.style = kEdit, .font = kFont1, .picture = "!!!!", .textLimit = 4, .tooltip = "RIG value if no default found", .helpContext = "RIG Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_SPEZ_VAR", 130, {220, 178, 126, 12}, {.style = kEdit, .font = kFont1, .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", .textLimit = 30, .tooltip = "special field defaults", .helpContext = "Spezialfeld Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_BEM_VAR", 131, {220, 190, 166, 13}, {.style = kEdit, .font = kFont1, .picture = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", .textLimit = 50, .tooltip = "default remarks", .helpContext = "Bemerkungen Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_SATNAME_VAR", 132, {220, 203, 126, 12}, {.style = kEdit, .font = kFont1, .picture = "!!!!!!!!!!", .textLimit = 10, .tooltip = "default Satellite name", .helpContext = "Satellit Vorbesetzungswert"}),
    rows::edit("SLEBACKGROUND", "K_VORBES_WERT_SATMODE_VAR", 133, {220, 215, 66, 12}, {.style = kEdit, .font = kFont1, .picture = "!!", .textLimit = 2, .tooltip = "default Satellite mode", .helpContext = "Satellit Mode Vorbesetzungswert"}),
    rows::groupBox("VORBESARTGB", 134, {180, 6, 26, 227}, 1500, "Art", {.font = kFont1}),
    rows::pushButton("SATNAMEPB", 135, {186, 203, 14, 12}, 0, "0", {.font = kFont2}),
    rows::pushButton("QRGPB", 136, {186, 18, 14, 12}, 0, "0", {.font = kFont2}),
    rows::pushButton("MODEPB", 137, {186, 30, 14, 13}, 0, "0", {.font = kFont2}),
    rows::pushButton("ERPTPB", 138, {186, 43, 14, 12}, 0, "0", {.font = kFont2}),
    rows::pushButton("GRPTPB", 139, {186, 67, 14, 13}, 0, "0", {.font = kFont2}),
    rows::pushButton("POWERPB", 140, {186, 147, 14, 13}, 0, "0", {.font = kFont2}),
    rows::pushButton("SPEZIALPB", 141, {186, 178, 14, 12}, 0, "0", {.font = kFont2}),
    rows::pushButton("SATMODEPB", 142, {186, 215, 14, 12}, 0, "0", {.font = kFont2}),
    rows::pushButton("REMPB", 143, {186, 190, 14, 13}, 0, "0", {.font = kFont2}),
    rows::pushButton("EQSLPB", 144, {186, 92, 14, 12}, 0, "0", {.font = kFont2}),
    rows::pushButton("GQSLPB", 145, {186, 104, 14, 12}, 0, "0", {.font = kFont2}),
    rows::pushButton("AZEITPB", 146, {186, 116, 14, 13}, 0, "0", {.font = kFont2}),
    rows::pushButton("EZEITPB", 147, {186, 129, 14, 12}, 0, "0", {.font = kFont2}),
    rows::pushButton("K_VORBES_SAVE_PB", 148, {346, 240, 47, 12}, 1513, "&Speichern", {.font = kFont1, .tooltip = "save default values", .helpContext = "k_vorbes_save_pb"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_vorbes_vo",
                                  .dlu = {399, 258},
                                  .textId = 1520,
                                  .caption = "Vorbes",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Constructed at program start with the address of kLayout, which is constexpr and so initialised
// before run-time constructors. Nothing in this file names the object afterwards; its whole use
// lies in being constructed with that address.
const gui::ListedLayouts kListedKVorbesVo{&kLayout};

}  // namespace k_vorbes_vo
}  // namespace

// Gives code outside this file the layout, which the unnamed namespace hides from it. The
// reference stays valid for the whole run because kLayout has static storage, and no dialog has to
// be built to read it.
const gui::LayoutSpec& fieldDefaultsLayout() {
  return k_vorbes_vo::kLayout;
}

// DataDialog gets a pointer to kLayout, which outlives any dialog. The base is complete before the
// icon and the keys are set, and the body of K_VORBES's own constructor runs only after this one.
K_VORBES_VO::K_VORBES_VO(gui::Window* owner) : gui::DataDialog(owner, &k_vorbes_vo::kLayout) {
  setIcon(framework::VELAICON());
  // Enter is given to moving between fields, so no control is made the default button; the list of
  // kinds does the opposite and lets Enter press OK.
  setFormKeys(FormKeys::kEnter);
}

// K_VORBES overrides this with its own name, so this one answers only for an object of this class
// itself, or while its constructor runs and the override is not yet in force.
xbase::Symbol K_VORBES_VO::className() const {
  static const xbase::Symbol name("K_VORBES_VO");
  return name;
}

}  // namespace config

/*
 * Describes the general settings window as one constant table of controls and gives these the
 * behaviour a table row doesn't carry. The table goes into the layout, the layout into the base
 * dialog, and the constructor then finds the controls again by name to set typing mode and radio
 * values. Rectangles are left, top, width and height in dialog units: K_ALLG_SAVE_PB ends at 360 +
 * 53 = 413 and 246 + 18 = 264, which leaves a margin of 6 in the 419 by 270 window. Reading,
 * checking and storing the fields is left to the derived dialog, which uses the same names.
 */
#include "config/k_allg_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_allg_vo {

namespace rows = gui::control_rows;

// The font of nearly all rows that name one. The validity fields, the outer group box and the
// hidden lock text name none, so a change here doesn't reach them.
constexpr gui::FontSpec kFontA{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// Differs from kFontA only in the face, which Windows treats as a separate font. The
// daylight-saving check box, the continent box and the Save button use it, so a change of size or
// weight has to be made in both constants to keep the window even.
constexpr gui::FontSpec kFontB{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// The rows take the colour as a plain 32-bit number, hence `.value`. Captions, radio groups and
// radio buttons set it; edits, check boxes, group boxes and push buttons leave their colour unset.
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("K_ALLG_ALLG", 100, {6, 0, 407, 178}, 0, {}),
    rows::control("VXFIXEDTEXT", "K_ALLG_CFGNR_TEXT", 101, {13, 12, 180, 12}, 1407, "Konfig-Nr.", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_CFGNR_VAR", 102, {200, 12, 26, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "99", .textLimit = 2, .tooltip = "Number of configuration"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_CALL_TEXT", 103, {13, 24, 180, 12}, 851, "Rufzeichen", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_CALL_VAR", 104, {200, 24, 100, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!!!!!!!!!!", .textLimit = 15, .tooltip = "Callsign for log book"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_TD_TEXT", 105, {13, 36, 180, 13}, 852, "Zeitdifferenz", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_TD_VAR", 106, {200, 36, 40, 13}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "###", .textLimit = 3, .tooltip = "Difference between local time and UTC"}),
    rows::checkBox("K_ALLG_DAYLIGHT_TIME", 107, {266, 36, 140, 13}, 2407, "Sommerzeit", {.font = kFontB, .tooltip = "Use daylight saving time from Windows"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_DOK_TEXT", 108, {13, 49, 180, 12}, 853, "DOK", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_DOK_VAR", 109, {200, 49, 66, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!!!!!!!", .textLimit = 12, .tooltip = "Your DOK or Ortskenner"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_LOC_TEXT", 110, {13, 61, 180, 12}, 856, "Locator", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_LOC_VAR", 111, {200, 61, 66, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!", .textLimit = 6, .tooltip = "Your WW Locator"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_LO_TEXT", 112, {13, 73, 180, 13}, 854, "Länge", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_LO_VAR", 113, {200, 73, 66, 13}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!!!!!!!!!!", .textLimit = 15, .tooltip = "Your geographical longitude (Format 9.500 or. 9:30:00)"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_LA_TEXT", 114, {13, 86, 180, 12}, 855, "Breite", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_LA_VAR", 115, {200, 86, 66, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!!!!!!!!!!", .textLimit = 15, .tooltip = "Your geogrphical latitude (Format 48.750 or 48:45:00)"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_NAME_TEXT", 116, {13, 98, 180, 12}, 857, "Name", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_NAME_VAR", 117, {200, 98, 100, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!XXXXXXXXXXXXXX", .textLimit = 15, .tooltip = "Your first name"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_ORT_TEXT", 118, {13, 110, 180, 13}, 858, "ORT", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_ORT_VAR", 119, {200, 110, 173, 13}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!XXXXXXXXXXXXXXXXXXXXXXXX", .textLimit = 25, .tooltip = "Your own location"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_DXCC_TEXT", 120, {13, 123, 180, 12}, 859, "DXCC", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_DXCC_VAR", 121, {200, 123, 66, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!", .textLimit = 5, .tooltip = "Your own DXCC"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_CN_TEXT", 122, {13, 135, 180, 12}, 860, "Continent", {.font = kFontA, .textColor = kBlack}),
    rows::comboBox("K_ALLG_CN_CB", 123, {200, 135, 40, 68}, {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWN | gui::CBS_SORT | gui::CBS_DISABLENOSCROLL, .font = kFontB, .tooltip = "your own continent"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_LW_TEXT", 124, {13, 147, 100, 13}, 861, "LW", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_LW_VAR", 125, {200, 147, 206, 13}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .textLimit = 200, .tooltip = "Drive and path for the log file"}),
    rows::control("VXFIXEDTEXT", "K_ALLG_LOG_TEXT", 126, {13, 160, 100, 12}, 862, "Logfile", {.font = kFontA, .textColor = kBlack}),
    rows::edit("SLEBACKGROUND", "K_ALLG_LOG_VAR", 127, {200, 160, 206, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .textLimit = 200, .tooltip = "Log file name (without extension)"}),
    rows::radioGroup("K_ALLG_LANG1", 128, {6, 178, 80, 43}, 870, "Sprache", {.font = kFontA, .textColor = kBlack}),
    rows::radioButton("K_ALLG_LANG_GE_PB", 129, {13, 190, 67, 11}, 863, "Deutsch", {.style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "Select German language"}),
    rows::radioButton("K_ALLG_LANG_US_PB", 130, {13, 203, 67, 11}, 864, "Englisch", {.style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Select English language"}),
    rows::radioGroup("K_ALLG_DATE", 131, {6, 221, 80, 43}, 871, "Datum", {.font = kFontA, .textColor = kBlack}),
    rows::radioButton("K_ALLG_DATE_EU_PB", 132, {13, 233, 67, 11}, 865, "Europa", {.style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "Select european date"}),
    rows::radioButton("K_ALLG_DATE_US_PB", 133, {13, 246, 67, 11}, 866, "America", {.style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Select american date"}),
    rows::radioGroup("K_ALLG_EZ", 134, {93, 178, 80, 43}, 1742, "Eingabe", {.font = kFontA, .textColor = kBlack}),
    rows::radioButton("K_ALLG_EZ_PB", 135, {100, 190, 66, 11}, 868, "Echtzeit", {.style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "QSO input in real time mode"}),
    rows::radioButton("K_ALLG_NT_PB", 136, {100, 203, 66, 11}, 867, "Nachtrag", {.style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "QSO input in defered mode"}),
    rows::radioGroup("K_ALLG_DIST", 137, {93, 221, 80, 43}, 1818, "Entfernung", {.font = kFontA, .textColor = kBlack}),
    rows::radioButton("K_ALLG_KM_PB", 138, {100, 233, 66, 11}, 0, "Kilometer", {.style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "Distances in Km"}),
    rows::radioButton("K_ALLG_MILES_PB", 139, {100, 246, 66, 11}, 1817, "Miles", {.style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Distances in Miles"}),
    rows::radioGroup("K_ALLG_QRB", 140, {180, 178, 80, 55}, 1363, "Save QRB", {.font = kFontA, .textColor = kBlack}),
    rows::radioButton("K_ALLG_QRB_NO_PB", 141, {186, 190, 67, 11}, 1366, "Nein", {.style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "Don't save QRB"}),
    rows::radioButton("K_ALLG_QRB_LOC_PB", 142, {186, 203, 67, 11}, 1365, "Locator", {.style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Save QRB on Locator"}),
    rows::radioButton("K_ALLG_QRB_ALWAYS_PB", 143, {186, 215, 67, 11}, 1364, "Always", {.style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Save QRB always"}),
    rows::groupBox("K_ALLG_ERROR", 144, {180, 233, 80, 31}, 1740, "Fehlermeldung", {.font = kFontA}),
    rows::checkBox("K_ALLG_ERROR_MIT_TON", 145, {186, 246, 67, 12}, 1741, "mit Ton", {.style = gui::WS_TABSTOP, .font = kFontA}),
    rows::groupBox("K_ALLG_RANGE", 146, {266, 178, 147, 55}, 2058, "Validity", {.font = kFontA}),
    rows::control("DATESLE", "K_ALLG_START_DATE_SLE", 147, {300, 203, 66, 12}, 0, {}, {.style = gui::WS_TABSTOP, .field = {'D', 10, 0}, .tooltip = "Start date of validity"}),
    rows::edit("SLEBACKGROUND", "K_ALLG_START_TIME_SLE", 148, {373, 203, 33, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99:99", .textLimit = 5, .tooltip = "Start time of validity"}),
    rows::control("DATESLE", "K_ALLG_END_DATE_SLE", 149, {300, 215, 66, 12}, 0, {}, {.style = gui::WS_TABSTOP, .field = {'D', 10, 0}, .tooltip = "End date of validity"}),
    rows::edit("SLEBACKGROUND", "K_ALLG_END_TIME_SLE", 150, {373, 215, 33, 12}, {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99:99", .textLimit = 5, .tooltip = "End time of validity"}),
    rows::pushButton("K_ALLG_LIST_PB", 151, {226, 12, 34, 12}, 1419, "L&ist", {.font = kFontA, .tooltip = "Shows the configurations"}),
    rows::pushButton("K_ALLG_LOGFILE_PB", 152, {113, 147, 87, 25}, 1265, "Logdatei-Auswahl", {.font = kFontA, .tooltip = "Select Logfile"}),
    rows::pushButton("K_ALLG_SAVE_PB", 153, {360, 246, 53, 18}, 869, "&Speichern", {.font = kFontB, .tooltip = "Save the general options"}),
    rows::fixedText("K_ALLG_START", 154, {273, 203, 27, 12}, 2061, "Start", {.font = kFontA, .textColor = kBlack}),
    rows::fixedText("K_ALLG_END", 155, {273, 215, 27, 12}, 2062, "Ende", {.font = kFontA, .textColor = kBlack}),
    rows::fixedText("K_ALLG_DATE_TXT", 156, {300, 190, 53, 13}, 2059, "Date", {.font = kFontA, .textColor = kBlack}),
    rows::fixedText("K_ALLG_TIME_TXT", 157, {373, 190, 33, 13}, 2060, "Time", {.font = kFontA, .textColor = kBlack}),
    // Shown while the log cannot be changed (the QSO entry or a packet monitor is open), so the greyed log choice says why.
    rows::fixedText("K_ALLG_LOG_LOCKED_TEXT", 158, {266, 235, 90, 33}, 4135, "Log gesperrt: QSO-Eingabe oder Packet-Monitor ist offen.", {.hidden = true, .textColor = kBlack}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_allg_vo",
                                  .dlu = {419, 270},
                                  .textId = 850,
                                  .caption = "Allgemein",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Receives the address of kLayout, not a copy. The layout is a constant with static storage, so
// the pointer stays valid until the program ends; a layout built inside a function would not do
// here.
const gui::ListedLayouts kListedKAllgVo{&kLayout};

}  // namespace k_allg_vo
}  // namespace

// Gives code outside this file the same object the constructor passes to the base, since the
// unnamed namespace hides kLayout itself. The reference can be kept, as the layout lives as long
// as the program.
const gui::LayoutSpec& generalSettingsLayout() {
  return k_allg_vo::kLayout;
}

// The base has to receive the layout first, because the lookups in the body go through layout().
// All of this is finished before the constructor body of a derived class such as K_ALLG starts, so
// that class finds the edits and the QRB group already set up. Each lookup is tested before use: a
// control that is absent or of another class is passed over and the window still opens.
K_ALLG_VO::K_ALLG_VO(gui::Window* owner) : gui::DataDialog(owner, &k_allg_vo::kLayout) {
  // Walks the whole table and lets the cast pick the edits, so a new edit row gets the overwrite
  // mode without a change here, while labels and buttons fall through. `data()` serves as a C
  // string, which holds because the names in the table are string literals; a name cut out of a
  // longer text would not end where it should. When changing an edit row, keep picture and text
  // limit in step: the time fields pair "99:99" with 5, the configuration number "99" with 2.
  for (const gui::ControlSpec& spec : k_allg_vo::kControls)
    if (auto* field = dynamic_cast<gui::Edit*>(control(spec.name.data())))
      field->setOverwrite(gui::Edit::Overwrite::kAlways);
  // The only radio group that gets its values here; language, date, entry mode and distance are
  // given none in this constructor. In each group the first button carries WS_GROUP, which starts
  // a new group in Windows, so a button placed ahead of it must take that style over.
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_ALLG_QRB"))) {
    // The names must match the table letter for letter: a misspelt one still compiles and yields
    // null, as does a control that isn't a radio button.
    auto button = [this](const char* name) {
      return dynamic_cast<gui::RadioButton*>(control(name));
    };
    // Ties each button to the number the group stands for: No is 0, Locator 1 and Always 2, so
    // with K_ALLG_QRB_LOC_PB chosen the group's value is 1. The numbers are written as doubles to
    // make numeric values of them. They belong to the buttons, not to the order of the list, so a
    // further choice needs a number of its own and the existing ones should keep theirs.
    group->fillUsing({{button("K_ALLG_QRB_NO_PB"), xbase::Value(0.0)},
                      {button("K_ALLG_QRB_LOC_PB"), xbase::Value(1.0)},
                      {button("K_ALLG_QRB_ALWAYS_PB"), xbase::Value(2.0)}});
  }
  setIcon(framework::VELAICON());
  // Enter serves to step through the fields, so no default button is set here, unlike in the list
  // of home QTHs, and K_ALLG_SAVE_PB has no BS_DEFPUSHBUTTON style. Making Save the default would
  // put two meanings on the same key.
  setFormKeys(FormKeys::kEnter);
}

// The symbol is built once, on the first call, and returned by value. K_ALLG overrides this, but
// while the constructor above runs, a virtual call still ends here, because the derived part
// doesn't exist yet.
xbase::Symbol K_ALLG_VO::className() const {
  static const xbase::Symbol name("K_ALLG_VO");
  return name;
}

}  // namespace config

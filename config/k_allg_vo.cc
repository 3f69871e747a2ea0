#include "config/k_allg_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_allg_vo {

constexpr gui::FontSpec kFontA{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kFontB{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    {.className = "GROUPBOX", .name = "K_ALLG_ALLG", .id = 100, .dlu = {6, 0, 407, 178}},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_CFGNR_TEXT", .id = 101, .dlu = {13, 12, 180, 12}, .textId = 1407, .caption = "Konfig-Nr.", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_CFGNR_VAR", .id = 102, .dlu = {200, 12, 26, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "99", .textLimit = 2, .tooltip = "Number of configuration"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_CALL_TEXT", .id = 103, .dlu = {13, 24, 180, 12}, .textId = 851, .caption = "Rufzeichen", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_CALL_VAR", .id = 104, .dlu = {200, 24, 100, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!!!!!!!!!!", .textLimit = 15, .tooltip = "Callsign for log book"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_TD_TEXT", .id = 105, .dlu = {13, 36, 180, 13}, .textId = 852, .caption = "Zeitdifferenz", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_TD_VAR", .id = 106, .dlu = {200, 36, 40, 13}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "###", .textLimit = 3, .tooltip = "Difference between local time and UTC"},
    {.className = "CHECKBOX", .name = "K_ALLG_DAYLIGHT_TIME", .id = 107, .dlu = {266, 36, 140, 13}, .textId = 2407, .caption = "Sommerzeit", .font = kFontB, .tooltip = "Use daylight saving time from Windows"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_DOK_TEXT", .id = 108, .dlu = {13, 49, 180, 12}, .textId = 853, .caption = "DOK", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_DOK_VAR", .id = 109, .dlu = {200, 49, 66, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!!!!!!!", .textLimit = 12, .tooltip = "Your DOK or Ortskenner"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_LOC_TEXT", .id = 110, .dlu = {13, 61, 180, 12}, .textId = 856, .caption = "Locator", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_LOC_VAR", .id = 111, .dlu = {200, 61, 66, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!", .textLimit = 6, .tooltip = "Your WW Locator"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_LO_TEXT", .id = 112, .dlu = {13, 73, 180, 13}, .textId = 854, .caption = "Länge", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_LO_VAR", .id = 113, .dlu = {200, 73, 66, 13}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!!!!!!!!!!", .textLimit = 15, .tooltip = "Your geographical longitude (Format 9.500 or. 9:30:00)"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_LA_TEXT", .id = 114, .dlu = {13, 86, 180, 12}, .textId = 855, .caption = "Breite", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_LA_VAR", .id = 115, .dlu = {200, 86, 66, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!!!!!!!!!!!", .textLimit = 15, .tooltip = "Your geogrphical latitude (Format 48.750 or 48:45:00)"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_NAME_TEXT", .id = 116, .dlu = {13, 98, 180, 12}, .textId = 857, .caption = "Name", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_NAME_VAR", .id = 117, .dlu = {200, 98, 100, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!XXXXXXXXXXXXXX", .textLimit = 15, .tooltip = "Your first name"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_ORT_TEXT", .id = 118, .dlu = {13, 110, 180, 13}, .textId = 858, .caption = "ORT", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_ORT_VAR", .id = 119, .dlu = {200, 110, 173, 13}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!XXXXXXXXXXXXXXXXXXXXXXXX", .textLimit = 25, .tooltip = "Your own location"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_DXCC_TEXT", .id = 120, .dlu = {13, 123, 180, 12}, .textId = 859, .caption = "DXCC", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_DXCC_VAR", .id = 121, .dlu = {200, 123, 66, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .picture = "!!!!!", .textLimit = 5, .tooltip = "Your own DXCC"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_CN_TEXT", .id = 122, .dlu = {13, 135, 180, 12}, .textId = 860, .caption = "Continent", .font = kFontA, .textColor = kBlack},
    {.className = "COMBOBOX", .name = "K_ALLG_CN_CB", .id = 123, .dlu = {200, 135, 40, 68}, .style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWN | gui::CBS_SORT | gui::CBS_DISABLENOSCROLL, .font = kFontB, .tooltip = "your own continent"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_LW_TEXT", .id = 124, .dlu = {13, 147, 100, 13}, .textId = 861, .caption = "LW", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_LW_VAR", .id = 125, .dlu = {200, 147, 206, 13}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .textLimit = 200, .tooltip = "Drive and path for the log file"},
    {.className = "VXFIXEDTEXT", .name = "K_ALLG_LOG_TEXT", .id = 126, .dlu = {13, 160, 100, 12}, .textId = 862, .caption = "Logfile", .font = kFontA, .textColor = kBlack},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_LOG_VAR", .id = 127, .dlu = {200, 160, 206, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .font = kFontA, .textLimit = 200, .tooltip = "Log file name (without extension)"},
    {.className = "RADIOBUTTONGROUP", .name = "K_ALLG_LANG1", .id = 128, .dlu = {6, 178, 80, 43}, .textId = 870, .caption = "Sprache", .font = kFontA, .textColor = kBlack},
    {.className = "RADIOBUTTON", .name = "K_ALLG_LANG_GE_PB", .id = 129, .dlu = {13, 190, 67, 11}, .textId = 863, .caption = "Deutsch", .style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "Select German language"},
    {.className = "RADIOBUTTON", .name = "K_ALLG_LANG_US_PB", .id = 130, .dlu = {13, 203, 67, 11}, .textId = 864, .caption = "Englisch", .style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Select English language"},
    {.className = "RADIOBUTTONGROUP", .name = "K_ALLG_DATE", .id = 131, .dlu = {6, 221, 80, 43}, .textId = 871, .caption = "Datum", .font = kFontA, .textColor = kBlack},
    {.className = "RADIOBUTTON", .name = "K_ALLG_DATE_EU_PB", .id = 132, .dlu = {13, 233, 67, 11}, .textId = 865, .caption = "Europa", .style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "Select european date"},
    {.className = "RADIOBUTTON", .name = "K_ALLG_DATE_US_PB", .id = 133, .dlu = {13, 246, 67, 11}, .textId = 866, .caption = "America", .style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Select american date"},
    {.className = "RADIOBUTTONGROUP", .name = "K_ALLG_EZ", .id = 134, .dlu = {93, 178, 80, 43}, .textId = 1742, .caption = "Eingabe", .font = kFontA, .textColor = kBlack},
    {.className = "RADIOBUTTON", .name = "K_ALLG_EZ_PB", .id = 135, .dlu = {100, 190, 66, 11}, .textId = 868, .caption = "Echtzeit", .style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "QSO input in real time mode"},
    {.className = "RADIOBUTTON", .name = "K_ALLG_NT_PB", .id = 136, .dlu = {100, 203, 66, 11}, .textId = 867, .caption = "Nachtrag", .style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "QSO input in defered mode"},
    {.className = "RADIOBUTTONGROUP", .name = "K_ALLG_DIST", .id = 137, .dlu = {93, 221, 80, 43}, .textId = 1818, .caption = "Entfernung", .font = kFontA, .textColor = kBlack},
    {.className = "RADIOBUTTON", .name = "K_ALLG_KM_PB", .id = 138, .dlu = {100, 233, 66, 11}, .caption = "Kilometer", .style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "Distances in Km"},
    {.className = "RADIOBUTTON", .name = "K_ALLG_MILES_PB", .id = 139, .dlu = {100, 246, 66, 11}, .textId = 1817, .caption = "Miles", .style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Distances in Miles"},
    {.className = "RADIOBUTTONGROUP", .name = "K_ALLG_QRB", .id = 140, .dlu = {180, 178, 80, 55}, .textId = 1363, .caption = "Save QRB", .font = kFontA, .textColor = kBlack},
    {.className = "RADIOBUTTON", .name = "K_ALLG_QRB_NO_PB", .id = 141, .dlu = {186, 190, 67, 11}, .textId = 1366, .caption = "Nein", .style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFontA, .textColor = kBlack, .tooltip = "Don't save QRB"},
    {.className = "RADIOBUTTON", .name = "K_ALLG_QRB_LOC_PB", .id = 142, .dlu = {186, 203, 67, 11}, .textId = 1365, .caption = "Locator", .style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Save QRB on Locator"},
    {.className = "RADIOBUTTON", .name = "K_ALLG_QRB_ALWAYS_PB", .id = 143, .dlu = {186, 215, 67, 11}, .textId = 1364, .caption = "Always", .style = gui::WS_TABSTOP, .font = kFontA, .textColor = kBlack, .tooltip = "Save QRB always"},
    {.className = "GROUPBOX", .name = "K_ALLG_ERROR", .id = 144, .dlu = {180, 233, 80, 31}, .textId = 1740, .caption = "Fehlermeldung", .font = kFontA},
    {.className = "CHECKBOX", .name = "K_ALLG_ERROR_MIT_TON", .id = 145, .dlu = {186, 246, 67, 12}, .textId = 1741, .caption = "mit Ton", .style = gui::WS_TABSTOP, .font = kFontA},
    {.className = "GROUPBOX", .name = "K_ALLG_RANGE", .id = 146, .dlu = {266, 178, 147, 55}, .textId = 2058, .caption = "Validity", .font = kFontA},
    {.className = "DATESLE", .name = "K_ALLG_START_DATE_SLE", .id = 147, .dlu = {300, 203, 66, 12}, .style = gui::WS_TABSTOP, .field = {'D', 10, 0}, .tooltip = "Start date of validity"},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_START_TIME_SLE", .id = 148, .dlu = {373, 203, 33, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99:99", .textLimit = 5, .tooltip = "Start time of validity"},
    {.className = "DATESLE", .name = "K_ALLG_END_DATE_SLE", .id = 149, .dlu = {300, 215, 66, 12}, .style = gui::WS_TABSTOP, .field = {'D', 10, 0}, .tooltip = "End date of validity"},
    {.className = "SLEBACKGROUND", .name = "K_ALLG_END_TIME_SLE", .id = 150, .dlu = {373, 215, 33, 12}, .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "99:99", .textLimit = 5, .tooltip = "End time of validity"},
    {.className = "PUSHBUTTON", .name = "K_ALLG_LIST_PB", .id = 151, .dlu = {226, 12, 34, 12}, .textId = 1419, .caption = "L&ist", .font = kFontA, .tooltip = "Shows the configurations"},
    {.className = "PUSHBUTTON", .name = "K_ALLG_LOGFILE_PB", .id = 152, .dlu = {113, 147, 87, 25}, .textId = 1265, .caption = "Logdatei-Auswahl", .font = kFontA, .tooltip = "Select Logfile"},
    {.className = "PUSHBUTTON", .name = "K_ALLG_SAVE_PB", .id = 153, .dlu = {360, 246, 53, 18}, .textId = 869, .caption = "&Speichern", .font = kFontB, .tooltip = "Save the general options"},
    {.className = "FIXEDTEXT", .name = "K_ALLG_START", .id = 154, .dlu = {273, 203, 27, 12}, .textId = 2061, .caption = "Start", .font = kFontA, .textColor = kBlack},
    {.className = "FIXEDTEXT", .name = "K_ALLG_END", .id = 155, .dlu = {273, 215, 27, 12}, .textId = 2062, .caption = "Ende", .font = kFontA, .textColor = kBlack},
    {.className = "FIXEDTEXT", .name = "K_ALLG_DATE_TXT", .id = 156, .dlu = {300, 190, 53, 13}, .textId = 2059, .caption = "Date", .font = kFontA, .textColor = kBlack},
    {.className = "FIXEDTEXT", .name = "K_ALLG_TIME_TXT", .id = 157, .dlu = {373, 190, 33, 13}, .textId = 2060, .caption = "Time", .font = kFontA, .textColor = kBlack},
    // Shown while the log cannot be changed (the QSO entry or a packet monitor is open), so the greyed log choice says why.
    {.className = "FIXEDTEXT", .name = "K_ALLG_LOG_LOCKED_TEXT", .id = 158, .dlu = {266, 235, 90, 33}, .textId = 4135, .caption = "Log gesperrt: QSO-Eingabe oder Packet-Monitor ist offen.", .hidden = true, .textColor = kBlack},
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_allg_vo",
                                  .dlu = {419, 270},
                                  .textId = 850,
                                  .caption = "Allgemein",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedKAllgVo{&kLayout};

}  // namespace k_allg_vo
}  // namespace

const gui::LayoutSpec& generalSettingsLayout() {
  return k_allg_vo::kLayout;
}

K_ALLG_VO::K_ALLG_VO(gui::Window* owner) : gui::DataDialog(owner, &k_allg_vo::kLayout) {
  for (const gui::ControlSpec& spec : k_allg_vo::kControls)
    if (auto* field = dynamic_cast<gui::Edit*>(control(spec.name.data())))
      field->setOverwrite(gui::Edit::Overwrite::kAlways);
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_ALLG_QRB"))) {
    auto button = [this](const char* name) {
      return dynamic_cast<gui::RadioButton*>(control(name));
    };
    group->fillUsing({{button("K_ALLG_QRB_NO_PB"), xbase::Value(0.0)},
                      {button("K_ALLG_QRB_LOC_PB"), xbase::Value(1.0)},
                      {button("K_ALLG_QRB_ALWAYS_PB"), xbase::Value(2.0)}});
  }
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_ALLG_VO::className() const {
  static const xbase::Symbol name("K_ALLG_VO");
  return name;
}

}  // namespace config

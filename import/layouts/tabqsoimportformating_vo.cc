/*
 * Describes the page for text format, start line, date and time format, callsign separator and
 * frequency choices, and builds it from a constant table. The table creates group boxes and radio
 * buttons as separate controls. The constructor therefore joins them afterwards: once the base has
 * built the page, it looks up the names in kGroups and gives each button the value that its group
 * stands for when the button is pressed.
 */
#include "import/layouts/tabqsoimportformating_vo.h"

#include "import/layouts/layout_rows.h"
#include "platform/gui/buttons.h"

namespace qsoimport {
namespace {
namespace tabqsoimportformating_vo {

// The automatic style lets Windows clear the other buttons of the same group when one is pressed.
constexpr gui::ControlSpec radio(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, std::string_view tooltip) {
  return gui::control_rows::radioButton(
      name, id, dlu, textId, caption,
      {.style = gui::WS_TABSTOP | gui::BS_AUTORADIOBUTTON, .tooltip = tooltip});
}

// WS_GROUP marks the start of a new group, which keeps one pair of radio buttons from clearing
// another.
constexpr gui::ControlSpec group(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view caption) {
  return gui::control_rows::radioGroup(name, id, dlu, 0, caption, {.style = gui::WS_GROUP});
}

// Each radio group is followed directly by its two buttons, as 112 by 113 and 114. Keep that
// order, because Windows takes a group to run from one WS_GROUP control to the next. The labels
// come later in the table and are matched to their fields by position: QSOIMPTZTXT and SLEQSOIMPTZ
// both stand at y 86. The combo boxes overlap the controls below them, the date box reaching from
// y 24 to 97, since Windows counts the opened list in the height of a drop-down box.
constexpr gui::ControlSpec kControls[] = {
    frame("GROUPBOXTF", 100, {13, 6, 133, 166}, 0, "Text Format", true),
    group("GROUPBOXT", 101, {20, 18, 120, 49}, "Text"),
    radio("QSOIMPFIXEDRB", 102, {26, 30, 107, 13}, 2019, "feste &Einteilung",
          "Fixed length columns"),
    radio("QSOIMPDELIRB", 103, {26, 49, 107, 12}, 2020, "begren&zt", "Columns delimited with"),
    frame("GROUPBOXTD", 104, {20, 73, 120, 50}, 0, "Text delimiter", false, false),
    edit("SLEQSOIMPTZ", 105, {113, 86, 20, 12}, 0, "", "Delimiter character"),
    edit("SLEQSOIMPBZ", 106, {113, 104, 20, 11}, 0, "", "String delimiter character"),
    frame("GROUPBOXSLINE", 107, {20, 129, 120, 31}, 2021, "Startzeile des 1. QSOs", false, false),
    edit("SLEQSOIMPSLINE", 108, {113, 141, 20, 11}, 3, "999", "Start line of first QSO"),
    frame("GROUPBOXFA", 109, {160, 6, 206, 80}, 2022, "Formatangaben", true, false),
    edit("SLEQSOIMPCALLSEP", 110, {260, 61, 86, 11}, 1, "!",
         "Separator character for Prefix/Call/Suffix"),
    frame("GROUPBOXFQ", 111, {160, 92, 206, 80}, 2023, "Frequenz", true, false),
    group("GROUPBOXHZ", 112, {173, 104, 180, 31}, ""),
    radio("QSOIMPMHZRB", 113, {260, 116, 40, 13}, 0, "&MHz", "Frequency Input in MHz"),
    radio("QSOIMPKHZRB", 114, {306, 116, 40, 13}, 0, "&KHz", "Frequency Input in KHz"),
    group("GROUPBOXBAND", 115, {173, 135, 180, 31}, ""),
    radio("QSOIMPQRGRB", 116, {260, 147, 40, 13}, 0, "&QRG", "Import Frequency values"),
    radio("QSOIMPBANDRB", 117, {306, 147, 40, 13}, 0, "&Band", "Import Band values"),
    label("QSOIMPTZTXT", 118, {26, 86, 80, 12}, 2024, "Trennzeichen"),
    label("QSOIMPBZTXT", 119, {26, 104, 80, 12}, 2025, "Begrenzugnszeichen"),
    label("QSOIMPDATETXT", 120, {180, 24, 73, 12}, 2026, "Datumsformat"),
    label("QSOIMPTIMETXT", 121, {180, 43, 73, 12}, 2027, "Zeitformat"),
    label("QSOIMPCALLSEPTXT", 122, {180, 61, 73, 12}, 0, "Callsign separator"),
    label("QSOIMPFREQVALUETXT", 123, {180, 116, 73, 13}, 2028, "Angabe in"),
    label("QSOIMPFREQBANDTXT", 124, {180, 147, 73, 13}, 2029, "Übernahme von"),
    label("QSOIMPSLINETXT", 125, {26, 141, 80, 12}, 2030, "Zeile"),
    combo("COMBOQSOIMPDATE", 126, {260, 24, 86, 73}, "Select Date Format"),
    combo("COMBOQSOIMPTIME", 127, {260, 43, 86, 72}, "Select Time Format"),
};

constexpr gui::LayoutSpec kLayout{.name = "tabQsoImportFormating_vo",
                                  .dlu = {382, 177},
                                  .font = kDialogFont,
                                  .controls = kControls};

// Each group with its buttons of the values "1" and "2".
constexpr const char* kGroups[3][3] = {{"GROUPBOXT", "QSOIMPFIXEDRB", "QSOIMPDELIRB"},
                                       {"GROUPBOXHZ", "QSOIMPMHZRB", "QSOIMPKHZRB"},
                                       {"GROUPBOXBAND", "QSOIMPQRGRB", "QSOIMPBANDRB"}};

}  // namespace tabqsoimportformating_vo
}  // namespace

const gui::LayoutSpec& formatLayout() {
  return tabqsoimportformating_vo::kLayout;
}

// `id` and `extra` go unused. The loop must run in the body, after the base has created the
// controls, as control() would find nothing to join before that.
TABQSOIMPORTFORMATING_VO::TABQSOIMPORTFORMATING_VO(gui::Window* owner, int /*id*/,
                                                   table::DbServer* server, xbase::Value /*extra*/)
    : ImportPageVo(owner, tabqsoimportformating_vo::kLayout, "TABQSOIMPORTFORMATING_VO", true,
                   server) {
  // The binding splits a row of kGroups into the group's name and its two buttons. For GROUPBOXHZ,
  // "1" stands for MHz and "2" for KHz. The values are given as text, not as numbers, and code
  // that reads or sets the group has to use the same form.
  for (const auto& [name, first, second] : tabqsoimportformating_vo::kGroups)
    if (auto* g = dynamic_cast<gui::RadioButtonGroup*>(control(name)))
      g->fillUsing({{dynamic_cast<gui::RadioButton*>(control(first)), xbase::Value("1")},
                    {dynamic_cast<gui::RadioButton*>(control(second)), xbase::Value("2")}});
}

xbase::Symbol TABQSOIMPORTFORMATING_VO::className() const {
  static const xbase::Symbol name("TABQSOIMPORTFORMATING_VO");
  return name;
}

// Registers under the window class TABWINDOW, the framework base that ImportPageVo extends, and
// under the same name that className() returns.
void defineFormatLayout() {
  defineImportLayout<TABQSOIMPORTFORMATING_VO>("TABQSOIMPORTFORMATING_VO", "TABWINDOW",
                                               tabqsoimportformating_vo::kLayout);
}

}  // namespace qsoimport

/*
 * Describes the search window as a constant table of controls and builds the bare form from it.
 * Small helper functions fix the style, font, picture and limit for each kind of control, so a
 * table row gives little more than name, number, place and texts. The constructor hands the
 * finished layout to the base class, then links the direction buttons to their groups and sets the
 * typing mode of the edits. The searching itself lies in the derived class LOGSEARCH, which finds
 * the controls by the names in this table; a name changed here must be changed there too.
 */
#include "log/search/logsearch_vo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/icons.h"
#include "log/layout_rows.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"

namespace logsearch {
namespace {

namespace rows = gui::control_rows;
namespace log_rows = logbook::layout_rows;
using log_rows::kBlack;
using log_rows::kBold;

// Raw colour numbers, the form in which the control options take them. Red marks the frames of the
// special search and of the multiple QSOs; white lies behind the direction groups.
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// A text number of 0 stands for a caption that has no language text, as in "QSL Type:". In the
// left column a label ends at 86 (6 + 80) and its edit begins at 93, so the caption has a gap of 7
// units before the field.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, std::uint32_t style = 0) {
  return log_rows::label("VXFIXEDTEXT", name, id, dlu, textId, caption, {.style = style});
}
// The labels of the right-hand column: one line each, no language text.
constexpr gui::ControlSpec lineLabel(std::string_view name, int id, gui::Rect dlu,
                                     std::string_view caption) {
  // These labels end exactly where their edit begins, e.g. 380 + 53 = 433 for the awards.
  // SETAWARDTITLE puts configured titles into the award labels, and without word wrap a long one
  // is cut off at the edge; wrapped, its first line would end early and the rest would fall below
  // the 12 units of the row.
  return label(name, id, dlu, 0, caption, gui::SS_LEFTNOWORDWRAP);
}

// A criterion's edit: its picture and limit, its tip and help (none: empty).
constexpr gui::ControlSpec criterion(std::string_view name, int id, gui::Rect dlu,
                                     std::string_view picture, int limit, std::string_view tooltip,
                                     std::string_view help = {}) {
  // The limit counts characters and not width: LS_GQSL_VAR is 14 units wide and still takes 10.
  // Where a picture spells out its places the limit matches it, 10 for "99.99.9999" and 11 for the
  // eleven marks of LS_POINTS_VAR. LOGSEARCH later replaces the picture of both date fields by the
  // format in force. The separator edit is built here too, without a picture and with one
  // character.
  return log_rows::entry(
      name, id, dlu, 0, {},
      {.picture = picture, .textLimit = limit, .tooltip = tooltip, .helpContext = help});
}
// Most criteria: any text in capitals, up to 100 characters.
constexpr gui::ControlSpec text(std::string_view name, int id, gui::Rect dlu,
                                std::string_view tooltip, std::string_view help) {
  return criterion(name, id, dlu, "@!", 100, tooltip, help);
}
// The same as text() but with a limit of 50. The tooltip stays "Award 1" and so on, while the
// label beside the edit gets the configured title at run time.
constexpr gui::ControlSpec award(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view tooltip, std::string_view help) {
  return criterion(name, id, dlu, "@!", 50, tooltip, help);
}

// A titled frame; `color` none: the system's.
constexpr gui::ControlSpec frame(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption,
                                 std::optional<std::uint32_t> color = {}) {
  // WS_GROUP makes the frame begin a new group, so keyboard movement among the controls before it
  // does not run on into those it encloses. The three sort frames pass no colour; the two red ones
  // do.
  return rows::groupBox(name, id, dlu, textId, caption,
                        {.style = gui::WS_GROUP, .font = kBold, .textColor = color});
}
// With CBS_DROPDOWNLIST the user can choose an item but not type one, so the value comes from the
// list that LOGSEARCH fills. The height includes the opened list: the first box starts at 172 and
// reaches 244 with its 72 units, over the direction buttons at 209, yet closed it covers only its
// top line.
constexpr gui::ControlSpec sortList(std::string_view name, int id, gui::Rect dlu,
                                    std::string_view tooltip) {
  return rows::comboBox(
      name, id, dlu,
      {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::CBS_DROPDOWNLIST, .tooltip = tooltip});
}
// A sort box's two directions and the group that holds them.
constexpr gui::ControlSpec direction(std::string_view name, int id, gui::Rect dlu, int textId,
                                     std::string_view caption, std::string_view tooltip,
                                     std::string_view help) {
  // The button carries no value of its own here; the LOGSEARCH_VO constructor ties it to 0 or 1 in
  // its group.
  return rows::radioButton(name, id, dlu, textId, caption,
                           {.style = gui::WS_TABSTOP,
                            .font = kBold,
                            .textColor = kBlack,
                            .tooltip = tooltip,
                            .helpContext = help});
}
// The text numbers do not run in pairs: the first box uses 3026 and 3027, the second 3028 and
// 3030, the third 3029 and 3031. Take care to keep the right one with each button when rows are
// copied.
constexpr gui::ControlSpec ascending(std::string_view name, int id, gui::Rect dlu, int textId) {
  return direction(name, id, dlu, textId, "aufsteigend", "Sort ascending",
                   "Sortierung aufsteigend");
}
constexpr gui::ControlSpec descending(std::string_view name, int id, gui::Rect dlu, int textId) {
  return direction(name, id, dlu, textId, "absteigend", "Sort descending", "Sortierung absteigend");
}
// The group's area has to enclose its two buttons. For the first box it spans 196 to 233 (196 +
// 37), and the buttons lie at 209 to 220 and 221 to 232. The numbers 177, 182 and 187 fill the
// gaps left between each sort box and its buttons, e.g. 176 for the box and 178 and 179 for the
// buttons.
constexpr gui::ControlSpec directionGroup(std::string_view name, int id, gui::Rect dlu) {
  return rows::radioGroup(
      name, id, dlu, 3036, "Reihenfolge",
      {.style = gui::WS_GROUP, .font = kBold, .textColor = kBlack, .background = kWhite});
}

// Check boxes do not exclude one another. That only one of LS_BEMSPECIAL_CB and LS_SPEZSPECIAL_CB
// is ticked comes from LOGSEARCH::buttonClick, not from the layout.
constexpr gui::ControlSpec option(std::string_view name, int id, gui::Rect dlu, int textId,
                                  std::string_view caption) {
  return rows::checkBox(name, id, dlu, textId, caption, {.style = gui::WS_TABSTOP, .font = kBold});
}
// The "&" in a caption marks the key that presses the button: F, S, U and L for the four buttons,
// so a new one needs another letter. Pressed this way the focus can still be in a date field,
// which is why LS_START and LS_SSAVE_FLD check the date themselves. The button names are also the
// names of the LOGSEARCH methods registered for them.
constexpr gui::ControlSpec button(std::string_view name, int id, gui::Rect dlu, int textId,
                                  std::string_view caption, std::string_view tooltip) {
  return rows::pushButton(name, id, dlu, textId, caption, {.font = kBold, .tooltip = tooltip});
}

// In the order of their numbers; the three direction groups last, after their buttons.
constexpr gui::ControlSpec kControls[] = {
    label("LS_CALL_TXT", 100, {6, 6, 80, 12}, 3001, "Prefix/Call/Suffix:"),
    label("LS_ADATUM_TXT", 101, {6, 18, 80, 12}, 3002, "Start-/End-Datum:"),
    label("LS_MODE_TXT", 102, {6, 30, 80, 13}, 3004, "MODE:"),
    label("LS_BAND_TXT", 103, {6, 43, 80, 12}, 3005, "BAND:"),
    label("LS_NAME_TXT", 104, {6, 55, 80, 12}, 3006, "NAME:"),
    label("LS_QTH_TXT", 105, {6, 67, 80, 13}, 3007, "QTH:"),
    label("LS_DOK_DS_TXT", 106, {6, 80, 80, 12}, 3008, "DOK/District:"),
    label("LS_LOCATOR_TXT", 107, {6, 92, 80, 12}, 3009, "Locator:"),
    label("LS_QSLMGR_TXT", 108, {6, 116, 80, 13}, 3010, "QSLMGR:"),
    label("LS_BEM_TXT", 109, {6, 104, 80, 12}, 3011, "BEM:"),
    label("LS_ZONE_TXT", 110, {226, 6, 74, 12}, 3012, "Zone:"),
    label("LS_CN_TXT", 111, {226, 18, 74, 12}, 3013, "Kontinent:"),
    label("LS_DIG_TXT", 112, {226, 30, 74, 13}, 3014, "DIG:"),
    label("LS_SPEZIAL_TXT", 113, {226, 43, 74, 12}, 3015, "Spezial:"),
    label("LS_DXCC_TXT", 114, {226, 55, 74, 12}, 3016, "DXCC:"),
    label("LS_WAE_TXT", 115, {226, 67, 74, 13}, 3017, "WAE:"),
    label("LS_WPX_TXT", 116, {226, 80, 74, 12}, 3018, "WPX:"),
    label("LS_IOTA_TXT", 117, {226, 92, 74, 12}, 3019, "IOTA:"),
    label("LS_QSL_TXT", 118, {6, 141, 87, 12}, 3020, "QSL Ein-/Ausgang:"),
    label("LS_QSLTYPE_TXT", 119, {120, 142, 46, 12}, 0, "QSL Type:", gui::SS_RIGHT),
    label("LS_US_STATE_COUNTY_TXT", 120, {6, 129, 80, 12}, 0, "US State/County:"),
    lineLabel("LS_LOTW_TXT", 121, {180, 141, 26, 12}, "LoTW:"),
    label("LS_SATMODE_TXT", 122, {226, 129, 74, 12}, 1408, "SatMode/Name:"),
    text("LS_PREF_VAR", 123, {93, 6, 40, 12}, "Prefix", "Prefix"),
    text("LS_CALL_VAR", 124, {133, 6, 60, 12}, "Callsign", "Call"),
    text("LS_SUF_VAR", 125, {193, 6, 27, 12}, "Suffix", "Suffix"),
    criterion("LS_ADATUM_VAR", 126, {93, 18, 53, 12}, "99.99.9999", 10, "Begin Date", "ADatum"),
    criterion("LS_EDATUM_VAR", 127, {166, 18, 54, 12}, "99.99.9999", 10, "End Date", "EDatum"),
    text("LS_MODE_VAR", 128, {93, 30, 127, 13}, "Mode", "Mode"),
    text("LS_BAND_VAR", 129, {93, 43, 127, 12}, "Band", "Band"),
    text("LS_NAME_VAR", 130, {93, 55, 127, 12}, "First Name", "Name"),
    text("LS_QTH_VAR", 131, {93, 67, 127, 13}, "Location (QTH)", "Standort"),
    text("LS_DOK_VAR", 132, {93, 80, 67, 12}, "DOK or OK", "DOK"),
    text("LS_DISTRICT_VAR", 133, {166, 80, 54, 12}, "District", "District"),
    text("LS_LOCATOR_VAR", 134, {93, 92, 127, 12}, "Locator", "Locator"),
    text("LS_BEM_VAR", 135, {93, 104, 127, 12}, "Remarks", "Bem"),
    text("LS_QSLMGR_VAR", 136, {93, 116, 127, 13}, "QSL Manager", "QSL-Mgr"),
    text("LS_USSTATE_VAR", 137, {93, 129, 27, 12}, "US State", "Usstate"),
    text("LS_USCOUNTY_VAR", 138, {126, 129, 94, 12}, "US County", "UScounty"),
    criterion("LS_EQSL_VAR", 139, {93, 141, 13, 12}, "!!!!!!!!!!", 10, "Incoming QSL", "EQSL"),
    criterion("LS_GQSL_VAR", 140, {106, 141, 14, 12}, "!!!!!!!!!!", 10, "Outgoing QSL", "AQSL"),
    criterion("LS_QSLTYPE_VAR", 141, {166, 141, 14, 12}, "!!!!!!!!!!", 10,
              "QSL Type (D=Direct, E=Electronic)"),
    criterion("LS_LOTW_STATE_VAR", 142, {206, 141, 14, 12}, "!!!!!!!!!!", 10, "LoTW State"),
    text("LS_ZONE_VAR", 143, {306, 6, 67, 12}, "Zone", "Zone"),
    text("LS_CN_VAR", 144, {306, 18, 67, 12}, "Continent", "Cont"),
    text("LS_DIG_VAR", 145, {306, 30, 67, 13}, "DIG", "DIG"),
    text("LS_SPEZIAL_VAR", 146, {306, 43, 67, 12}, "Special field", "Spezial"),
    text("LS_DXCC_VAR", 147, {306, 55, 67, 12}, "DXCC field", "DXCC"),
    text("LS_WAE_VAR", 148, {306, 67, 67, 13}, "Work all Europe", "WAE"),
    text("LS_WPX_VAR", 149, {306, 80, 67, 12}, "WPX", "WPX"),
    text("LS_IOTA_VAR", 150, {306, 92, 67, 12}, "IOTA", "IOTA"),
    text("LS_ITU_VAR", 151, {306, 104, 67, 12}, "ITU", "ITU"),
    criterion("LS_POINTS_VAR", 152, {306, 116, 67, 13}, "!!!!!!!!!!!", 11, "Points", "Punkte"),
    text("LS_SATMODE_VAR", 153, {306, 129, 20, 12}, "Sat.Mode", "SatMode"),
    text("LS_SATNAME_VAR", 154, {326, 129, 47, 12}, "Sat.Name", "SatName"),
    text("LS_QTHREF_VAR", 155, {306, 141, 34, 12}, "Home QTH", "HomeQTH"),
    text("LS_RIG_VAR", 156, {340, 141, 33, 12}, "Station/Antenna", "RIG"),
    criterion("LS_RIG_TX_VAR", 157, {433, 6, 33, 12}, "@!", 10, "Station", "RigTx"),
    criterion("LS_RIG_ANT_VAR", 158, {433, 18, 33, 12}, "@!", 10, "Antenna", "RigAnt"),
    criterion("LS_POWER_VAR", 159, {433, 30, 33, 13}, "@!", 6, "Power", "Power"),
    award("LS_AWARD1_VAR", 160, {433, 43, 60, 12}, "Award 1", "Award1"),
    award("LS_AWARD2_VAR", 161, {433, 55, 60, 12}, "Award 2", "Award2"),
    award("LS_AWARD3_VAR", 162, {433, 67, 60, 13}, "Award 3", "Award3"),
    award("LS_AWARD4_VAR", 163, {433, 80, 60, 12}, "Award 4", "Award4"),
    award("LS_AWARD5_VAR", 164, {433, 92, 60, 12}, "Award 5", "Award5"),
    award("LS_AWARD6_VAR", 165, {433, 104, 60, 12}, "Award 6", "Award6"),
    award("LS_AWARD7_VAR", 166, {433, 116, 60, 13}, "Award 7", "Award7"),
    award("LS_AWARD8_VAR", 167, {433, 129, 60, 12}, "Award 8", "Award8"),
    award("LS_AWARD9_VAR", 168, {433, 141, 60, 12}, "Award 9", "Award9"),
    award("LS_AWARD10_VAR", 169, {433, 153, 60, 13}, "Award 10", "Award10"),
    award("LS_AWARD11_VAR", 170, {433, 166, 60, 12}, "Award 11", "Award11"),
    award("LS_AWARD12_VAR", 171, {433, 178, 60, 12}, "Award 12", "Award12"),
    award("LS_AWARD13_VAR", 172, {433, 190, 60, 13}, "Award 13", "Award13"),
    award("LS_AWARD14_VAR", 173, {433, 203, 60, 12}, "Award 14", "Award14"),
    award("LS_AWARD15_VAR", 174, {433, 215, 60, 12}, "Award 15", "Award15"),
    frame("LS_SORT1_TXT", 175, {6, 160, 87, 80}, 3023, "1. Sortierfeld [1-19]"),
    sortList("LS_SORT1_CB", 176, {13, 172, 73, 72}, "1st sort field"),
    ascending("LS_S1AUF_TXT", 178, {20, 209, 60, 11}, 3026),
    descending("LS_S1AB_TXT", 179, {20, 221, 60, 11}, 3027),
    frame("LS_SORT2_TXT", 180, {100, 160, 86, 80}, 3024, "2. Sortierfeld [1-19]"),
    sortList("LS_SORT2_CB", 181, {106, 172, 67, 72}, "2nd sort field"),
    ascending("LS_S2AUF_TXT", 183, {113, 209, 60, 11}, 3028),
    descending("LS_S2AB_TXT", 184, {113, 221, 60, 11}, 3030),
    frame("LS_SORT3_TXT", 185, {193, 160, 87, 80}, 3025, "3. Sortierfeld [1-19]"),
    sortList("LS_SORT3_CB", 186, {200, 172, 73, 72}, "3rd sort field"),
    ascending("LS_S3AUF_TXT", 188, {206, 209, 60, 11}, 3029),
    descending("LS_S3AB_TXT", 189, {206, 221, 60, 11}, 3031),
    button("LS_CLR_FLD", 190, {100, 246, 86, 12}, 3034, "&Felder löschen", "Clear all fields"),
    button("LS_START", 191, {406, 246, 87, 12}, 3035, "&Suche starten", "Start Search"),
    frame("LS_SPECIALSEARCH_TXT", 192, {286, 160, 87, 55}, 2440, "Spezialsuche", kRed),
    option("LS_BEMSPECIAL_CB", 193, {293, 172, 73, 12}, 2441, "Bemerkungen"),
    option("LS_SPEZSPECIAL_CB", 194, {293, 184, 73, 12}, 2442, "Spezial"),
    criterion("LS_TRENNZ_SLE", 195, {353, 196, 13, 13}, {}, 1, "Separator sign"),
    frame("LS_MFQSO_TXT", 196, {286, 215, 87, 25}, 3037, "Mehrfach QSOs", kRed),
    option("LS_MQSO_PBNO", 197, {293, 227, 73, 11}, 3033, "Nein"),
    label("LS_ITU_TXT", 198, {226, 104, 74, 12}, 1410, "ITU:"),
    label("LS_POINTS_TXT", 199, {226, 116, 74, 13}, 1411, "Points:"),
    label("LS_QTHREF_TXT", 200, {226, 141, 74, 12}, 1417, "Home QTH/RIG:"),
    button("LS_SSAVE_FLD", 201, {193, 246, 87, 12}, 1455, "S&uche speichern",
           "Save search definition"),
    button("LS_SLOAD_FLD", 202, {286, 246, 87, 12}, 1454, "Suche &laden",
           "Load search definitions"),
    label("LS_TRENNZ_TXT", 203, {293, 196, 53, 13}, 2443, "Trennzeichen"),
    lineLabel("LS_AWARD1_TXT", 204, {380, 43, 53, 12}, "Award 1"),
    lineLabel("LS_AWARD2_TXT", 205, {380, 55, 53, 12}, "Award 2"),
    lineLabel("LS_AWARD3_TXT", 206, {380, 67, 53, 13}, "Award 3"),
    lineLabel("LS_AWARD4_TXT", 207, {380, 80, 53, 12}, "Award 4"),
    lineLabel("LS_AWARD7_TXT", 208, {380, 116, 53, 13}, "Award 7"),
    lineLabel("LS_AWARD10_TXT", 209, {380, 153, 53, 13}, "Award 10"),
    lineLabel("LS_AWARD13_TXT", 210, {380, 190, 53, 13}, "Award 13"),
    lineLabel("LS_AWARD5_TXT", 211, {380, 92, 53, 12}, "Award 5"),
    lineLabel("LS_AWARD8_TXT", 212, {380, 129, 53, 12}, "Award 8"),
    lineLabel("LS_AWARD11_TXT", 213, {380, 166, 53, 12}, "Award 11"),
    lineLabel("LS_AWARD14_TXT", 214, {380, 203, 53, 12}, "Award 14"),
    lineLabel("LS_AWARD6_TXT", 215, {380, 104, 53, 12}, "Award 6"),
    lineLabel("LS_AWARD9_TXT", 216, {380, 141, 53, 12}, "Award 9"),
    lineLabel("LS_AWARD12_TXT", 217, {380, 178, 53, 12}, "Award 12"),
    lineLabel("LS_AWARD15_TXT", 218, {380, 215, 53, 12}, "Award 15"),
    lineLabel("LS_RIG_TX_TXT", 219, {380, 6, 53, 12}, "RIG TX:"),
    lineLabel("LS_RIG_ANT_TXT", 220, {380, 18, 53, 12}, "RIG ANT:"),
    lineLabel("LS_RIG_ANT_TXT1", 221, {380, 30, 53, 13}, "Power:"),
    directionGroup("LS_REIHE1_TXT", 177, {13, 196, 73, 37}),
    directionGroup("LS_REIHE2_TXT", 182, {106, 196, 74, 37}),
    directionGroup("LS_REIHE3_TXT", 187, {200, 196, 73, 37}),
};

// Sizes are in dialog units, which depend on the font, so another face or size rescales the whole
// form. The 498 by 264 units leave a small margin: the award edits end at 493 (433 + 60) and the
// bottom buttons at 258 (246 + 12). A control placed further out would need a larger window here.
constexpr gui::LayoutSpec kLayout{.name = "LogSearch_vo",
                                  .dlu = {498, 264},
                                  .textId = 3000,
                                  .caption = "LOG-Suche",
                                  .font = {.face = "MS Sans Serif", .points = 8},
                                  .controls = kControls};

// The direction groups and their buttons.
constexpr const char* kDirections[3][3] = {{"LS_REIHE1_TXT", "LS_S1AUF_TXT", "LS_S1AB_TXT"},
                                           {"LS_REIHE2_TXT", "LS_S2AUF_TXT", "LS_S2AB_TXT"},
                                           {"LS_REIHE3_TXT", "LS_S3AUF_TXT", "LS_S3AB_TXT"}};

}  // namespace

// The reference stays valid for the whole program, because the layout is a constant with static
// storage. registerLogSearchClasses passes it to the layout registry, and the constructor below
// uses the same object.
const gui::LayoutSpec& logSearchLayout() {
  return kLayout;
}

// The number and the extra value are accepted but not used; they are there so that this class and
// LOGSEARCH can be created by the same factory code with the same four arguments.
LOGSEARCH_VO::LOGSEARCH_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                           xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &kLayout) {
  // The base class has received the layout by now, so the controls can be looked up by name. Each
  // group learns which value stands for which button: 0 is ascending, 1 is descending. LOGSEARCH
  // sets the groups to 0 when it opens or clears the form, and stored definitions use the same two
  // numbers, so changing them here would turn saved searches round.
  for (const auto& [group, up, down] : kDirections)
    if (auto* g = dynamic_cast<gui::RadioButtonGroup*>(control(group)))
      g->fillUsing({{dynamic_cast<gui::RadioButton*>(control(up)), xbase::Value(0.0)},
                    {dynamic_cast<gui::RadioButton*>(control(down)), xbase::Value(1.0)}});
  // Goes through the whole table, labels and buttons included, and the cast picks out the edits,
  // the two dates and the separator among them. Without overwriting, an edit that has reached its
  // limit takes no further character; LOGSEARCH::setFormTexts strips trailing blanks for that
  // reason.
  for (const gui::ControlSpec& c : kControls)
    if (auto* edit = dynamic_cast<gui::Edit*>(control(c.name)))
      edit->setOverwrite(gui::Edit::Overwrite::kNever);
  // Caption and hyperlabel share this one title. The hyperlabel's symbol is LOGSEARCH_VO even when
  // the object built is a LOGSEARCH, whose className answers differently.
  const std::string title = layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("LOGSEARCH_VO"), title));
  setFormKeys(FormKeys::kEnterAndArrows);
  setIcon(framework::VELAICON());
  // A null server is a normal case, and the default for LOGSEARCH: the form is then attached to no
  // table. The attachment comes last, when the groups and edits are set up.
  if (server) use(*server);
}

// LOGSEARCH overrides this with its own name. While this constructor runs, a call still reaches
// this version, because the derived part does not exist yet.
xbase::Symbol LOGSEARCH_VO::className() const {
  static const xbase::Symbol name("LOGSEARCH_VO");
  return name;
}

}  // namespace logsearch

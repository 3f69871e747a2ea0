/*
 * Lays out the QSO entry window from one constant table and builds the window object around it.
 * The constructor hands the table to the base window, then finds the created controls by id to
 * fill the members, sets the editing rules and prompts, and hangs context menus on some fields.
 * The ids in the table are what ties all these steps together. The table names some control
 * classes as strings, so registerQsoLayoutClasses() has to run before the first window is made.
 * Everything shared between windows is constant; members and menus belong to one window.
 */
#include "qso/layouts/callinput_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "qso/entry/ccutczeit.h"
#include "qso/layouts/callinputmixw_vo.h"
#include "qso/layouts/copy_prevqso_vo.h"
#include "qso/layouts/form_factory.h"
#include "qso/layouts/qsocallbook_vo.h"
#include "qso/layouts/qsodiplfields_vo.h"
#include "qso/layouts/qsoin_vo.h"
#include "qso/layouts/qsolocator_vo.h"
#include "qso/layouts/qsomaps_vo.h"
#include "qso/layouts/qsoqsonotiz_vo.h"

namespace qso {
namespace {

namespace rows = gui::control_rows;

using gui::ControlSpec;
using gui::FontSpec;

// For the two fields typed into most directly, fast input and callsign; their rows put it in place
// of the default font.
constexpr FontSpec kCallFont{.face = "Courier Vel", .points = 12, .weight = gui::FW_BOLD};
constexpr FontSpec kDisplayFont{.face = "MS Sans Serif", .points = 10};
constexpr FontSpec kLabelFont{.face = "MS Sans Serif", .points = 8};
constexpr FontSpec kButtonFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr FontSpec kInfoFont{.face = "Courier New", .points = 9, .weight = gui::FW_BOLD};
// The colours are reduced to their plain 32-bit values here because the rows below store numbers,
// not colour objects.
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// The entry window's tab control shows its tabs along the bottom edge with tips; the platform's
// tab control takes its style only when made, so the layout names this class.
constexpr std::string_view kTabsClass = "TABSTANDARDBOTTOM";

// Adds nothing to the framework's tab control but the two style bits, which have to reach the base
// constructor. The class factory passes just owner and id, so a style could not be given from
// outside; that is why it needs a type of its own.
class BottomTabs : public framework::TABSTANDARD {
 public:
  BottomTabs(gui::Window* owner, int id)
      : framework::TABSTANDARD(owner, id, gui::TCS_BOTTOM | gui::TCS_TOOLTIPS) {}
};

// Builds a field the operator types into and reaches with Tab. The last three arguments are all
// strings, so swapping them compiles: tooltip is the hover text, prompt becomes the description
// that setInputRules() may translate, help is the help topic. For QSO_QRG_VAR they are "QRG",
// "Frequenz" and "Frequency".
constexpr ControlSpec entry(int id, std::string_view name, gui::Rect dlu, int limit,
                            std::string_view picture, std::string_view tooltip,
                            std::string_view prompt, std::string_view help) {
  // The limit counts the characters typed, not the separators in the picture: the date
  // "99.99.9999" has a limit of 8 and the time "99:99" a limit of 4. A field without separators
  // has the same number in both, so change picture and limit together.
  return gui::control_rows::edit("SLEBACKGROUND", name, id, dlu,
                                 {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                                  .picture = picture,
                                  .textLimit = limit,
                                  .ownerAlignment = gui::kScaleWithOwnerWidth,
                                  .tooltip = tooltip,
                                  .description = prompt,
                                  .helpContext = help});
}

// Filled by the callsign analysis; the operator may still click in and correct them.
constexpr ControlSpec info(int id, std::string_view name, gui::Rect dlu, int limit,
                           std::string_view picture, std::string_view tooltip,
                           std::string_view prompt, std::string_view help) {
  // Starts from an ordinary entry field, so picture, limit, tooltip, prompt and help behave the
  // same; only style and font differ.
  ControlSpec c = entry(id, name, dlu, limit, picture, tooltip, prompt, help);
  // The style is replaced, not extended. That drops WS_TABSTOP, so Tab passes over the derived
  // values while a click still reaches them. A style bit added to entry() later does not arrive
  // here by itself.
  c.style = gui::ES_AUTOHSCROLL;
  c.font = kInfoFont;
  return c;
}

// The text is right-aligned so that it ends beside its field: "Call:" starts at 6 and is 40 wide,
// so it ends at 46, where QSO_CALL_VAR begins. A textId of 0 marks a caption that has just its
// built-in text, such as "DXCC: ".
constexpr ControlSpec caption(int id, std::string_view name, gui::Rect dlu, int textId,
                              std::string_view text, FontSpec font = kLabelFont) {
  return gui::control_rows::control("VXFIXEDTEXT", name, id, dlu, textId, text,
                                    {.style = gui::SS_RIGHT,
                                     .font = font,
                                     .textColor = kBlack,
                                     .ownerAlignment = gui::kScaleWithOwnerWidth});
}

// Distance, beam and local time wrap; the names show an "&" as it is.
constexpr ControlSpec display(int id, std::string_view name, gui::Rect dlu, std::string_view help,
                              bool names) {
  // The inner parentheses matter: "|" binds tighter than "?:", so without them SS_SUNKEN would
  // become part of the condition, which would then hold for both kinds. With names set,
  // SS_NOPREFIX keeps a text like "A&B" whole; otherwise the "&" would vanish and the B be
  // underlined.
  return rows::control(
      "VXFIXEDTEXT", name, id, dlu, 0, {},
      {.style = gui::SS_SUNKEN | (names ? gui::SS_LEFTNOWORDWRAP | gui::SS_NOPREFIX : gui::SS_LEFT),
       .font = kDisplayFont,
       .textColor = kBlue,
       .background = kWhite,
       .ownerAlignment = gui::kScaleWithOwnerWidth,
       .helpContext = help});
}

// With enabled false the button is created greyed out and the layout never enables it; that is
// left to the class that gives the window its behaviour. The "&" in the text marks the Alt key, so
// a new button needs a letter that is still free in this window.
constexpr ControlSpec button(int id, std::string_view name, gui::Rect dlu, int textId,
                             std::string_view text, bool enabled, std::string_view tooltip,
                             std::string_view help = {}) {
  return gui::control_rows::pushButton(
      name, id, dlu, textId, text,
      {.style = enabled ? gui::BS_PUSHBUTTON : gui::WS_DISABLED | gui::BS_PUSHBUTTON,
       .font = kButtonFont,
       .ownerAlignment = gui::kFollowOwnerBottom,
       .tooltip = tooltip,
       .helpContext = help});
}

// Shared by the fast input and the remarks field, both limited to 50 characters; a change here
// affects both rows.
constexpr std::string_view kFifty = "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX";

// The ids run from 100 to 199 without a gap, and bindMembers(), kPromptTexts and kFieldMenus refer
// to them by number, so renumbering a row means changing those too. Rectangles are x, y, width,
// height in dialog units. The window is stacked in bands: the information group covers 99 to 152,
// the tab control 153 to 264, and the buttons start at 265. Making one band taller means moving
// those below it.
constexpr ControlSpec kControls[] = {
    [] {
      // entry() takes no font, so a lambda called on the spot makes the row, changes its font and
      // returns it. This keeps the whole table a compile-time constant.
      ControlSpec c = entry(100, "QSO_FASTIN_VAR", {46, 83, 127, 15}, 50, kFifty, "FastInput",
                            "FastInput", "FastInput");
      c.font = kCallFont;
      return c;
    }(),
    [] {
      // The picture consists of "!" alone, the xBase mark for upper case, so "dl1abc" is meant to
      // arrive as "DL1ABC". The limit leaves room for additions before and after the call.
      ControlSpec c = entry(101, "QSO_CALL_VAR", {46, 4, 127, 15}, 26, "!!!!!!!!!!!!!!!!!!!!!!!!!!",
                            "Callsign", "Rufzeichen", "Callsign");
      c.font = kCallFont;
      return c;
    }(),
    caption(102, "QSO_CALL_TEXT", {6, 8, 40, 12}, 1000, "Call:", kDisplayFont),
    caption(103, "QSO_DATUM_TEXT", {186, 8, 33, 12}, 1001, "Datum:"),
    caption(104, "QSO_QRG_TEXT", {306, 8, 27, 12}, 1002, "QRG:"),
    caption(105, "QSO_MODE_TEXT", {426, 8, 27, 12}, 1003, "Mode:"),
    caption(106, "QSO_ERPT_TEXT", {6, 24, 40, 12}, 1004, "eRpt:"),
    caption(107, "QSO_GRPT_TEXT", {86, 24, 27, 12}, 1005, "gRpt:"),
    // The QSL captions take room from the sent report and the DIG field: "QSL out:" fits its
    // line at the desktop's font.
    caption(108, "QSO_EQSL_TEXT", {151, 24, 31, 12}, 1006, "EQSL:"),
    caption(109, "QSO_GQSL_TEXT", {197, 24, 35, 12}, 1007, "GQSL:"),
    caption(110, "QSO_DIG_TEXT", {246, 24, 17, 12}, 1008, "DIG:"),
    caption(111, "QSO_RIG_TEXT", {306, 24, 27, 12}, 1009, "RIG:"),
    caption(112, "QSO_PWR_TEXT", {453, 24, 20, 12}, 1010, "Pwr:"),
    caption(113, "QSO_NAME_TEXT", {6, 39, 40, 12}, 1011, "Name:"),
    caption(114, "QSO_QTH_TEXT", {132, 39, 34, 12}, 1012, "QTH:"),
    caption(115, "QSO_LOCATOR_TEXT", {306, 39, 26, 12}, 1013, "Loc:"),
    caption(116, "QSO_DOK_TEXT", {399, 39, 53, 12}, 1014, "DOK/Region:"),
    caption(117, "QSO_SPEZIAL_TEXT", {6, 54, 40, 13}, 1015, "Sp:"),
    caption(118, "QSO_IOTA_TEXT", {139, 54, 26, 13}, 1017, "IOTA:"),
    caption(119, "QSO_SATMODE_TEXT", {292, 85, 40, 12}, 1400, "SatMode:"),
    caption(120, "QSO_SATNAME_TEXT", {380, 85, 39, 12}, 1401, "SatName:"),
    caption(121, "QSO_AZEIT_TEXT", {440, 54, 26, 13}, 1018, "Zeit:"),
    caption(122, "QSO_BEM_TEXT", {6, 70, 39, 12}, 1019, "Bem.:"),
    caption(123, "QSO_QSLMGR_TEXT", {299, 70, 33, 12}, 1016, "QslMgr:"),
    caption(124, "QSO_EZEIT_TEXT", {440, 70, 26, 12}, 1020, "Ende:"),
    entry(125, "QSO_DATUM_VAR", {220, 7, 73, 12}, 8, "99.99.9999", "Date", "Datum", "Date"),
    entry(126, "QSO_QRG_VAR", {333, 7, 80, 12}, 16, "!!!!!!!!!!!!!!!!", "QRG", "Frequenz",
          "Frequency"),
    entry(127, "QSO_MODE_VAR", {453, 7, 47, 12}, 8, "!!!!!!!!", "Mode", "Mode", "Mode"),
    entry(128, "QSO_ERPT_VAR", {46, 22, 40, 13}, 7, "!!!!!!!", "Received report",
          "Empfangener Rapport", "Received report"),
    entry(129, "QSO_GRPT_VAR", {113, 22, 36, 13}, 7, "!!!!!!!", "Sent report", "Gegebener Rapport",
          "Sent report"),
    entry(130, "QSO_EQSL_VAR", {182, 22, 14, 13}, 1, "!", "Incoming QSL", "Empfangene QSL",
          "Incoming QSL"),
    entry(131, "QSO_GQSL_VAR", {232, 22, 14, 13}, 1, "!", "Outgoing QSL", "Gesendete QSL",
          "Outgoing QSL"),
    entry(132, "QSO_DIG_VAR", {263, 22, 30, 13}, 6, "!!!!!!", "DIG member", "DIG", "DIG"),
    entry(133, "QSO_RIG_VAR", {333, 22, 27, 13}, 4, "!!!!", "RIG", "Stationsbeschreibung", "RIG"),
    entry(134, "QSO_PWR_VAR", {473, 22, 27, 13}, 4, "!!!!", "Transmit Power", "Sendeleistung",
          "Power"),
    entry(135, "QSO_NAME_VAR", {46, 38, 80, 12}, 15, "!XXXXXXXXXXXXXX", "Name of QSO partner",
          "Name", "Name"),
    entry(136, "QSO_QTH_VAR", {166, 38, 127, 12}, 25, "!XXXXXXXXXXXXXXXXXXXXXXXX",
          "Location of QSO partner", "Standort", "QTH"),
    entry(137, "QSO_LOCATOR_VAR", {333, 38, 47, 12}, 6, "!!99!!", "Grid Locator", "Locator",
          "Locator"),
    entry(138, "QSO_DOK_VAR", {453, 38, 47, 12}, 12, "!!!!!!!!!!!!", "DOK or Region", "DOK", "DOK"),
    entry(139, "QSO_SPEZIAL_VAR", {46, 53, 80, 12}, 30, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
          "Special field", "Spezial Feld", "Special"),
    entry(140, "QSO_IOTA_VAR", {166, 53, 34, 12}, 5, "!!!!!", "Island On The Air",
          "Island On The Air", "IOTA"),
    entry(141, "QSO_USSTATE_VAR", {260, 53, 33, 12}, 2, "!!", "US State", "US State", "USSTATE"),
    entry(142, "QSO_USCOUNTY_VAR", {333, 53, 107, 12}, 30, {}, "US County", "US County",
          "USCOUNTY"),
    entry(143, "QSO_AZEIT_VAR", {466, 53, 34, 12}, 4, "99:99", "Begin time", "Anfangszeit",
          "Begin time"),
    entry(144, "QSO_BEM_VAR", {46, 68, 247, 13}, 50, kFifty, "Remarks", "Bemerkungen", "Remarks"),
    entry(145, "QSO_QSLMGR_VAR", {333, 68, 47, 13}, 8, "!!!!!!!!", "QSL Manager", "QSL Manager",
          "QSL Manager"),
    entry(146, "QSO_EZEIT_VAR", {466, 68, 34, 13}, 4, "99:99", "End time", "Endezeit", "End time"),
    entry(147, "QSO_SATMODE_VAR", {333, 84, 27, 12}, 2, "!!", "Satellite mode", "Satellite Mode",
          "SATMODE"),
    entry(148, "QSO_SATNAME_VAR", {420, 84, 80, 12}, 10, "!!!!!!!!!!", "Satellite name",
          "Satellit name", "SATNAME"),
    rows::control(kTabsClass, "TABCONTROL", 149, {6, 153, 494, 111}, 0, {},
                  {.ownerAlignment = gui::kScaleWidthFollowHeight}),
    button(150, "QSO_NEU_PB", {56, 265, 54, 15}, 1111, "&Neu", true, "Clear entry fields",
           "New QSO"),
    button(151, "QSO_SPEICHERN", {6, 265, 47, 15}, 1112, "&Speichern", true, "Save QSO Data"),
    button(152, "QSOREADCAT", {330, 265, 46, 15}, 0, "CAT &Read", false,
           "Read data from the Transceiver"),
    button(153, "QSOSENDCAT", {283, 265, 43, 15}, 0, "CAT &Put", false,
           "Put data to the Transceiver"),
    button(154, "QSO_POSTPONE", {113, 265, 67, 15}, 1115, "&QSO aufschieb.", false, "Postpone QSO"),
    button(155, "QSO_DXMSG_PB", {240, 265, 40, 15}, 0, "D&X Msg", false, "Send a DX Message",
           "DX Message"),
    button(156, "QSO_MATRIX_PB", {183, 265, 53, 15}, 0, "QSL-&Matrix", true,
           "Display statistc infos", "QSLmatrix"),
    button(157, "QSO_ROTOR_SHORT_PB", {380, 265, 26, 15}, 0, "R&otS", true,
           "Turn rotor to short path", "QSOrotorShort"),
    button(158, "QSO_ROTOR_LONG_PB", {410, 265, 26, 15}, 0, "Rot&L", true,
           "Turn rotor to long path", "QSOrotorLong"),
    // The entry window shows it only while fast input is on.
    rows::fixedText("QSO_FASTIN_TEXT", 159, {13, 87, 32, 12}, 0, "FastInput:",
                    {.style = gui::SS_RIGHT,
                     .hidden = true,
                     .font = kLabelFont,
                     .textColor = kBlack,
                     .ownerAlignment = gui::kScaleWithOwnerWidth}),
    rows::groupBox("GROUPBOX1", 160, {6, 99, 494, 53}, 0, "QSO Information",
                   {.font = kButtonFont, .ownerAlignment = gui::kScaleWithOwnerWidth}),
    info(161, "QSO_DXCC_VAR", {40, 110, 40, 13}, 5, "!!!!!", "DXCC", "DXCC", "DXCC"),
    caption(162, "QSO_DXCC_TEXT", {12, 112, 26, 12}, 0, "DXCC: "),
    info(163, "QSO_WPX_VAR", {40, 123, 40, 13}, 5, "!!!!!", "Worked Prefix", "WPX", "WPX"),
    caption(164, "QSO_WPX_TEXT", {12, 124, 26, 12}, 0, "WPX: "),
    info(165, "QSO_WAE_VAR", {40, 136, 40, 12}, 5, "!!!!!", "Worked All Europe", "WAE", "WAE"),
    caption(166, "QSO_WAE_TEXT", {12, 136, 26, 12}, 0, "WAE: "),
    info(167, "QSO_CONTINENT_VAR", {106, 110, 20, 13}, 2, "!!", "Continent", "Continent",
         "Continent"),
    caption(168, "QSO_CONTINENT_TEXT", {80, 112, 26, 12}, 0, "Cont.: "),
    info(169, "QSO_STAT_WAZ_VAR", {106, 123, 20, 13}, 2, "99", "Worked All Zones", "WAZ", "WAZ"),
    caption(170, "QSO_STAT_WAZ_TXT", {80, 124, 26, 12}, 0, "WAZ: "),
    info(171, "QSO_STAT_ITU_VAR", {106, 136, 20, 12}, 2, "99", "ITU Zones", "ITU", "ITU"),
    caption(172, "QSO_STAT_ITU_TEXT", {80, 136, 26, 12}, 0, "ITU: "),
    info(173, "QSO_LOTW_VAR", {160, 110, 20, 13}, 1, "!", "LoTW State", "LoTW state", "LoTW-State"),
    caption(174, "QSO_LOTW_TEXT", {126, 112, 34, 12}, 0, "LoTW: "),
    info(175, "QSO_QSLTYPE_VAR", {160, 123, 20, 13}, 1, "!", "QSL Type (D=Direct,E=Electronic)",
         "QSL type", "QSL Type"),
    caption(176, "QSO_QSLTYPE_TEXT", {126, 124, 34, 12}, 0, "QslType: "),
    info(177, "QSO_DISTRICT_VAR", {160, 136, 20, 12}, 3, "!!!", "District", "District", "District"),
    caption(178, "QSO_DISTRICT_TEXT", {126, 135, 34, 13}, 0, "District: "),
    display(179, "QSO_STAT_QRB_VAR", {453, 110, 43, 13}, "QSO_stat_qrb_var", false),
    caption(180, "QSO_STAT_QRB_TEXT", {413, 110, 40, 13}, 0, "QRB: "),
    display(181, "QSO_LAND_VAR", {233, 110, 180, 13}, {}, true),
    caption(182, "QSO_LAND_TEXT", {200, 110, 33, 13}, 1027, "Land: "),
    display(183, "QSO_STAT_BEAM_VAR", {453, 123, 43, 13}, "QSO_stat_beam_var", false),
    caption(184, "QSO_STAT_BEAM_TEXT", {413, 123, 40, 13}, 0, "Beam: "),
    display(185, "QSO_STAT_IOTA_NAME", {233, 123, 180, 13}, "QSO_stat_iota_name", true),
    caption(186, "QSO_STAT_IOTA_TXT", {200, 123, 33, 13}, 0, "IOTA: "),
    display(187, "QSO_STAT_TIME_VAR", {453, 136, 43, 12}, "QSO_stat_time_var", false),
    caption(188, "QSO_STAT_TIME_TEXT", {413, 136, 40, 12}, 1029, "Zeit: "),
    display(189, "QSO_STAT_DOK_NAME", {233, 136, 180, 12}, "QSO_stat_dok_name", true),
    caption(190, "QSO_STAT_DOK_TXT", {186, 136, 47, 12}, 1028, "DOK/Region: "),
    // The logging clock paints itself and tells CALLINPUT its time.
    rows::control("CCUTCZEIT", "ZEITCC_VO", 191, {386, 68, 54, 13}, 0, {},
                  {.ownerAlignment = gui::kScaleWithOwnerWidth, .tooltip = "Logging Clock"}),
    button(192, "QSO_MIXW_PB", {440, 265, 26, 15}, 0, "Mix&W", false, "Start PSK program",
           "QSOmixw"),
    caption(193, "QSO_USSTATE_TEXT", {212, 54, 47, 13}, 0, "US State:"),
    caption(194, "QSO_USCOUNTY_TEXT", {293, 55, 40, 12}, 0, "US County:"),
    caption(195, "QSO_TX_TEXT", {360, 24, 13, 12}, 0, "TX:"),
    entry(196, "QSO_TX_VAR", {373, 22, 27, 13}, 4, "!!!!", "Transceiver", "Transceiverbeschreibung",
          "TX"),
    caption(197, "QSO_ANT_TEXT", {400, 24, 20, 12}, 0, "Ant:"),
    entry(198, "QSO_ANT_VAR", {420, 22, 26, 13}, 4, "!!!!", "Antenna", "Antennenbeschreibung",
          "Ant"),
    button(199, "QSL_IMAGE_PB", {470, 265, 30, 15}, 0, "&QslImg", false, "Show QSL Image",
           "QSLimage"),
};

// The size leaves a small margin round the controls: the widest rows end at 500 of 505 and the
// buttons at 280 of 282. Dialog units are derived from the dialog's font, so another face or size
// here rescales every rectangle in the table. Windows are given the address of this object, which
// its static storage keeps valid.
constexpr gui::LayoutSpec kLayout{.name = "CallInput_vo",
                                  .dlu = {505, 282},
                                  .textId = 1135,
                                  .caption = "QSO-Eingabe",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Prompts that come from the language library; the table holds their built-in texts.
struct PromptText {
  // Id of the row in kControls whose description is replaced.
  int control;
  // Number of the text in the language library.
  int textId;
};
// Fields missing from this list keep the prompt written in their row, whatever the language;
// QSO_MODE_VAR (127) is one of them. An id without a control or without a hyperlabel is skipped
// when the list is applied.
constexpr PromptText kPromptTexts[] = {{101, 1874}, {125, 1923}, {126, 2373}, {128, 2374},
                                       {129, 2375}, {130, 2376}, {131, 2377}, {133, 2378},
                                       {134, 2379}, {136, 2384}, {139, 2380}, {143, 2381},
                                       {144, 2383}, {146, 2382}, {196, 2447}, {198, 2448}};

// The context menus by field; two separate menu objects serve the US-state and county fields.
struct FieldMenu {
  int control;
  // Looked up by name while the window is being built. A misspelt name therefore gives neither a
  // compile error nor a message; the field simply has no context menu.
  std::string_view menuClass;
};
// One menu is created per row, so the two rows with the same class get separate objects.
constexpr FieldMenu kFieldMenus[] = {{133, "RIGFILEMENU"},      {140, "IOTAFIELDMENU"},
                                     {141, "SPECIALFIELDMENU"}, {142, "SPECIALFIELDMENU"},
                                     {196, "TXFILEMENU"},       {198, "ANTFILEMENU"}};

}  // namespace

// Needs no window: it returns the same constant table the constructor uses, so the reference stays
// valid for the whole run.
const gui::LayoutSpec& callInputLayout() {
  return kLayout;
}

// The base class receives the table first, so the controls exist by the time the body runs and can
// be looked up by id.
CALLINPUT_VO::CALLINPUT_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                           xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &kLayout, server) {
  // Has to come before setInputRules(), which uses QSO_FASTIN_VAR and QSO_CALL_VAR; while these
  // are still null their focus rule would be skipped without notice.
  bindMembers();
  setInputRules();
  attachContextMenus();
  const std::string title = layout().caption();
  setCaption(title);
  // The label carries the layout's name even when a derived class is being built, because the name
  // is written out here and not taken from className().
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("CALLINPUT_VO"), title));
  // The form surface handles the dialog keys, so it is the one that must know.
  setFormKeys(FormKeys::kEnter);
  surface().setFormKeys(FormKeys::kEnter);
  setIcon(framework::VELAICON());
}

// The symbol is made once, on the first call, and copied out afterwards. It matches the name under
// which the class is registered below; a derived class with a name of its own has to override
// this.
xbase::Symbol CALLINPUT_VO::className() const {
  static const xbase::Symbol name("CALLINPUT_VO");
  return name;
}

// Applies what the rows cannot express: overwrite mode, focus selection and translated prompts.
void CALLINPUT_VO::setInputRules() {
  // Goes through all controls and lets the cast pick the edit fields, so both the operator's
  // fields and the derived ones are covered, and a new edit row needs no entry here.
  for (gui::Window* w : layout().controls())
    if (auto* field = dynamic_cast<framework::SLEBACKGROUND*>(w))
      field->setOverwrite(gui::Edit::Overwrite::kNever);
  for (framework::SLEBACKGROUND* field : {QSO_FASTIN_VAR, QSO_CALL_VAR})
    if (field) field->setFocusSelect(gui::Edit::FocusSelect::kHome);
  for (const PromptText& p : kPromptTexts) {
    // Looked up by id instead of through the members, since the list stores numbers.
    gui::Window* w = layout().control(p.control);
    if (!w || !w->hyperLabel()) continue;
    // The reference points into the label that is about to be replaced, so it must not be used
    // after setHyperLabel().
    const gui::HyperLabel& label = *w->hyperLabel();
    // A whole new label is built, with name, caption and help topic carried over, and just the
    // description exchanged. For QSO_QRG_VAR text 2373 is shown if the library has it; otherwise
    // "Frequenz" stays.
    w->setHyperLabel(std::make_shared<gui::HyperLabel>(label.name(), label.caption(),
                                                       lang::textOr(p.textId, label.description()),
                                                       label.helpContext()));
  }
}

// Runs once, from the constructor. A menu class registered after the window was built does not
// reach it; the next window will have it.
void CALLINPUT_VO::attachContextMenus() {
  for (const FieldMenu& m : kFieldMenus) {
    gui::Window* field = layout().control(m.control);
    const xbase::Symbol menuClass(m.menuClass);
    // An absent field or an unregistered class is no error here: the row is passed over and the
    // others still get their menus.
    if (!field || !xbase::isClassName(menuClass)) continue;
    const xbase::Value made = xbase::createInstance(menuClass, {});
    // The registry can create any kind of class, so the result is checked twice, first for being
    // an object and then for being a menu.
    auto* menu = made.isObject() ? dynamic_cast<gui::Menu*>(made.asObject()) : nullptr;
    if (!menu) continue;
    // The local value made ends with this pass of the loop. Taking shared ownership while it still
    // holds the object keeps the menu alive with the window.
    menus_.push_back(menu->shared_from_this());
    field->setContextMenu(menus_.back());
  }
}

// Pairs each member with its row in kControls by number. The lookup casts to the member's type, so
// a row whose class no longer fits leaves the member null instead of failing to compile. Two
// exchanged numbers of the same type, say 128 and 129, pass the cast and silently swap the
// received and sent reports. A new row needs its member in the header and its line here.
void CALLINPUT_VO::bindMembers() {
  bind(QSO_FASTIN_VAR, 100);
  bind(QSO_CALL_VAR, 101);
  bind(QSO_CALL_TEXT, 102);
  bind(QSO_DATUM_TEXT, 103);
  bind(QSO_QRG_TEXT, 104);
  bind(QSO_MODE_TEXT, 105);
  bind(QSO_ERPT_TEXT, 106);
  bind(QSO_GRPT_TEXT, 107);
  bind(QSO_EQSL_TEXT, 108);
  bind(QSO_GQSL_TEXT, 109);
  bind(QSO_DIG_TEXT, 110);
  bind(QSO_RIG_TEXT, 111);
  bind(QSO_PWR_TEXT, 112);
  bind(QSO_NAME_TEXT, 113);
  bind(QSO_QTH_TEXT, 114);
  bind(QSO_LOCATOR_TEXT, 115);
  bind(QSO_DOK_TEXT, 116);
  bind(QSO_SPEZIAL_TEXT, 117);
  bind(QSO_IOTA_TEXT, 118);
  bind(QSO_SATMODE_TEXT, 119);
  bind(QSO_SATNAME_TEXT, 120);
  bind(QSO_AZEIT_TEXT, 121);
  bind(QSO_BEM_TEXT, 122);
  bind(QSO_QSLMGR_TEXT, 123);
  bind(QSO_EZEIT_TEXT, 124);
  bind(QSO_DATUM_VAR, 125);
  bind(QSO_QRG_VAR, 126);
  bind(QSO_MODE_VAR, 127);
  bind(QSO_ERPT_VAR, 128);
  bind(QSO_GRPT_VAR, 129);
  bind(QSO_EQSL_VAR, 130);
  bind(QSO_GQSL_VAR, 131);
  bind(QSO_DIG_VAR, 132);
  bind(QSO_RIG_VAR, 133);
  bind(QSO_PWR_VAR, 134);
  bind(QSO_NAME_VAR, 135);
  bind(QSO_QTH_VAR, 136);
  bind(QSO_LOCATOR_VAR, 137);
  bind(QSO_DOK_VAR, 138);
  bind(QSO_SPEZIAL_VAR, 139);
  bind(QSO_IOTA_VAR, 140);
  bind(QSO_USSTATE_VAR, 141);
  bind(QSO_USCOUNTY_VAR, 142);
  bind(QSO_AZEIT_VAR, 143);
  bind(QSO_BEM_VAR, 144);
  bind(QSO_QSLMGR_VAR, 145);
  bind(QSO_EZEIT_VAR, 146);
  bind(QSO_SATMODE_VAR, 147);
  bind(QSO_SATNAME_VAR, 148);
  // The row creates a BottomTabs, which derives from TABSTANDARD, so the cast succeeds.
  bind(TABCONTROL, 149);
  bind(QSO_NEU_PB, 150);
  bind(QSO_SPEICHERN, 151);
  bind(QSOREADCAT, 152);
  bind(QSOSENDCAT, 153);
  bind(QSO_POSTPONE, 154);
  bind(QSO_DXMSG_PB, 155);
  bind(QSO_MATRIX_PB, 156);
  bind(QSO_ROTOR_SHORT_PB, 157);
  bind(QSO_ROTOR_LONG_PB, 158);
  // Bound as a plain FixedText, unlike the other captions, because its row is made with
  // fixedText() in order to start hidden.
  bind(QSO_FASTIN_TEXT, 159);
  bind(GROUPBOX1, 160);
  // From here to 178 the fields filled by the callsign analysis alternate with their captions;
  // they are edit fields, so their content can be corrected.
  bind(QSO_DXCC_VAR, 161);
  bind(QSO_DXCC_TEXT, 162);
  bind(QSO_WPX_VAR, 163);
  bind(QSO_WPX_TEXT, 164);
  bind(QSO_WAE_VAR, 165);
  bind(QSO_WAE_TEXT, 166);
  bind(QSO_CONTINENT_VAR, 167);
  bind(QSO_CONTINENT_TEXT, 168);
  bind(QSO_STAT_WAZ_VAR, 169);
  bind(QSO_STAT_WAZ_TXT, 170);
  bind(QSO_STAT_ITU_VAR, 171);
  bind(QSO_STAT_ITU_TEXT, 172);
  bind(QSO_LOTW_VAR, 173);
  bind(QSO_LOTW_TEXT, 174);
  bind(QSO_QSLTYPE_VAR, 175);
  bind(QSO_QSLTYPE_TEXT, 176);
  bind(QSO_DISTRICT_VAR, 177);
  bind(QSO_DISTRICT_TEXT, 178);
  // Despite the ending _VAR this is a text, not an edit field, as are the other rows made with
  // display(): the program sets them and the operator cannot type there.
  bind(QSO_STAT_QRB_VAR, 179);
  bind(QSO_STAT_QRB_TEXT, 180);
  bind(QSO_LAND_VAR, 181);
  bind(QSO_LAND_TEXT, 182);
  bind(QSO_STAT_BEAM_VAR, 183);
  bind(QSO_STAT_BEAM_TEXT, 184);
  bind(QSO_STAT_IOTA_NAME, 185);
  bind(QSO_STAT_IOTA_TXT, 186);
  bind(QSO_STAT_TIME_VAR, 187);
  bind(QSO_STAT_TIME_TEXT, 188);
  bind(QSO_STAT_DOK_NAME, 189);
  bind(QSO_STAT_DOK_TXT, 190);
  // Held as a plain Window, so the cast accepts whatever class the row names; code that needs the
  // clock's own functions has to cast further.
  bind(ZEITCC_VO, 191);
  bind(QSO_MIXW_PB, 192);
  bind(QSO_USSTATE_TEXT, 193);
  bind(QSO_USCOUNTY_TEXT, 194);
  bind(QSO_TX_TEXT, 195);
  bind(QSO_TX_VAR, 196);
  bind(QSO_ANT_TEXT, 197);
  bind(QSO_ANT_VAR, 198);
  bind(QSL_IMAGE_PB, 199);
}

// Call it once the framework's classes are registered, since the classes here name them as
// parents, and before an entry window is created.
void registerQsoLayoutClasses() {
  // The name must be the one used in row 149, hence the shared constant. The factory has the owner
  // and id alone to work with; the constructor supplies the tab style.
  xbase::defineClass<BottomTabs>(kTabsClass)
      .inherits("TABSTANDARD")
      .factory([](gui::Window* owner, int id) { return gui::create<BottomTabs>(owner, id).get(); });
  registerClockClass();  // control 191 of the layout
  // Registers the window together with the same table its constructor uses, so what is looked up
  // by name and what is built cannot drift apart.
  defineFormLayout<CALLINPUT_VO>("CALLINPUT_VO", "DTAWINDOW", kLayout);
  // The remaining forms keep their tables in their own sources; this function just gathers their
  // registrations, so callers have a single call to make.
  defineQsoInLayout();
  defineMixWLayout();
  defineQsoLocatorLayout();
  defineQsoDiplFieldsLayout();
  defineQsoNotizLayout();
  defineQsoCallbookLayout();
  defineCopyPrevQsoLayout();
  defineQsoMapsLayout();
}

}  // namespace qso

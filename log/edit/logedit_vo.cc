/*
 * Describes the log editor's window and its grid and form pages as compile-time control tables,
 * and builds the three window classes from them. The constructors pass a layout to the base class
 * first, because their bodies look controls up by name, and bind the log server after that. The
 * window takes the server it is given or makes a log of its own; a page without one asks the
 * nearest data window up its owner chain, so the window must have its server before such a page is
 * made. Form set-up is a free function over the form's table, and small accessors open the
 * layouts, the table and the server rule to code outside the unnamed namespace.
 */
#include "log/edit/logedit_vo.h"

#include <string>

#include "data/log_file.h"
#include "framework/icons.h"
#include "log/layout_rows.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/menus.h"
#include "platform/gui/owner_alignment.h"
#include "platform/gui/tabcontrol.h"
#include "platform/xbase/class_registry.h"

namespace logbook {

namespace {

namespace rows = gui::control_rows;
using layout_rows::kBold;

// The tab control follows the window's size while the buttons keep to its bottom edge or corner.
// Both callbook buttons are created disabled, and the LOGEDIT_VO constructor does not enable them.
// The names are lookup keys: tabControl() finds its control by "TABCONTROL", so renaming an entry
// here breaks the lookup without a compile error.
constexpr gui::ControlSpec kWindowControls[] = {
    rows::control("TABSTANDARD", "TABCONTROL", 100, {6, 6, 440, 234}, 0, {},
                  {.ownerAlignment = gui::kFollowOwnerSize}),
    rows::pushButton(
        "PUSH_NOTIZ", 101, {6, 246, 94, 12}, 1239, "&Edit Notes",
        {.font = kBold, .ownerAlignment = gui::kFollowOwnerBottom, .tooltip = "Edit QSO Notes"}),
    rows::pushButton("PUSH_CB_SEL", 102, {106, 246, 114, 12}, 2325, "ergänzen",
                     {.style = gui::WS_DISABLED,
                      .font = kBold,
                      .ownerAlignment = gui::kFollowOwnerBottom,
                      .tooltip = "Complete selected fields from Callbook"}),
    rows::pushButton("PUSH_CB_ALL", 103, {226, 246, 114, 12}, 2326, "übernehmen",
                     {.style = gui::WS_DISABLED,
                      .font = kBold,
                      .ownerAlignment = gui::kFollowOwnerCorner,
                      .tooltip = "Copy selected fields from Callbook"}),
    rows::pushButton(
        "PUSH_DELETE", 104, {346, 246, 100, 12}, 1337, "&Löschen",
        {.font = kBold, .ownerAlignment = gui::kFollowOwnerCorner, .tooltip = "Delete record"}),
};
// The size fits the controls with a margin of 6: the tab control ends at 6 + 440 = 446 and the
// last button at 346 + 100 = 446, of 452 units. The caption is not just decoration, since the
// constructor reads it back for the window title and the hyper label.
constexpr gui::LayoutSpec kWindowLayout{.name = "LogEdit_vo",
                                        .dlu = {452, 263},
                                        .textId = 1136,
                                        .caption = "LogEdit",
                                        .font = rows::kDialogFont,
                                        .controls = kWindowControls};

// The first string is the control's class, the second the name that LOGFILEBROWSER() searches for.
// The grid is the page's sole control and grows with it.
constexpr gui::ControlSpec kBrowseControls[] = {
    rows::control("BRWBBROWSER", "LOGFILEBROWSER", 100, {0, 0, 430, 214}, 0, {},
                  {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
};
// The grid's 430 by 214 units leave 2 to the right and 1 below, so it practically fills the page.
constexpr gui::LayoutSpec kBrowseLayout{.name = "tabLOGFILEbrowse_vo",
                                        .dlu = {432, 215},
                                        .font = rows::kDialogFont,
                                        .controls = kBrowseControls};

// The form's labels and edits spread with the page's width. A label of the program's class:
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption) {
  return layout_rows::label("VXFIXEDTEXT", name, id, dlu, textId, caption,
                            {.ownerAlignment = gui::kScaleWithOwnerWidth});
}
// A label of the GUI library's own class rather than the program's.
constexpr gui::ControlSpec plainLabel(std::string_view name, int id, gui::Rect dlu, int textId,
                                      std::string_view caption) {
  // The alignment must stay the same as in label() and field(). With another one a plain label
  // would part from its edit as soon as the page is widened.
  return layout_rows::label("FIXEDTEXT", name, id, dlu, textId, caption,
                            {.ownerAlignment = gui::kScaleWithOwnerWidth});
}

// A character field in xBase terms: type letter, width, no decimals. The one-letter name keeps the
// long control table readable.
constexpr gui::FieldSpecRef C(int width) {
  return {'C', width, 0};
}
// Eight is the stored width of an xBase date, year, month and day without separators. The DATUM
// edit shows ten characters through its picture 99.99.9999, so its row leaves the text limit at 0;
// a limit of 8 would cut 01.02.2024 to 01.02.20.
constexpr gui::FieldSpecRef kDate{'D', 8, 0};

// An edit bound to the log field `name` of type `type`; `limit` 0: the field's width.
constexpr gui::ControlSpec field(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, gui::FieldSpecRef type,
                                 std::string_view picture, std::string_view tooltip,
                                 std::string_view help, int limit = 0) {
  // Pictures use xBase notation: "!" turns a letter into a capital, "9" takes digits and "X" takes
  // any character. OP_NAME and ORT therefore capitalise just the first letter, while CALLSIGN
  // capitalises throughout. The limit is stored in the row and applied again by prepareLogForm()
  // once a server is bound.
  return layout_rows::entry(name, id, dlu, textId, caption,
                            {.field = type,
                             .picture = picture,
                             .textLimit = limit,
                             .ownerAlignment = gui::kScaleWithOwnerWidth,
                             .tooltip = tooltip,
                             .helpContext = help});
}
// An award field: ten characters, no picture.
constexpr gui::ControlSpec award(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view tooltip, std::string_view help) {
  // The limit is passed explicitly although it equals the width in C(10). As it is above 0,
  // prepareLogForm() sets it again after binding, so the edit stops at ten characters even where
  // the log's own field is wider.
  return field(name, id, dlu, 0, {}, C(10), {}, tooltip, help, 10);
}

// The form's controls in creation (and tab) order.
constexpr gui::ControlSpec kFormControls[] = {
    label("SC_CALLSIGN", 100, {6, 6, 74, 12}, 1200, "Prefix/Call/Suffix:"),
    field("PREFIX", 101, {80, 6, 53, 12}, 1600, "Prx", C(8), "!!!!!!!!",
          "Callsign prefix (e.g. OE5/...)", "LogFile_vo_PREFIX"),
    field("CALLSIGN", 102, {133, 6, 73, 12}, 1601, "Call", C(10), "!!!!!!!!!!", "Callsign",
          "LogFile_vo_CALLSIGN"),
    field("SUFFIX", 103, {206, 6, 47, 12}, 1602, "Sfx", C(6), "!!!!!!",
          "Callsign suffix (e.g. .../P)", "LogFile_vo_SUFFIX"),
    label("SC_DATUM", 104, {6, 18, 74, 12}, 1203, "Datum:"),
    field("DATUM", 105, {80, 18, 53, 12}, 1605, "Datum", kDate, "99.99.9999", "QSO Date",
          "LogFile_vo_DATUM"),
    label("SC_AZEIT", 106, {6, 30, 74, 13}, 1204, "A-Zeit:"),
    field("AZEIT", 107, {80, 30, 53, 13}, 1606, "AZeit", C(5), "99:99", "QSO begin time",
          "LogFile_vo_AZEIT"),
    label("SC_EZEIT", 108, {140, 30, 46, 13}, 1205, "E-Zeit:"),
    field("EZEIT", 109, {186, 30, 67, 13}, 1607, "EZeit", C(5), "99:99", "QSO end time",
          "LogFile_vo_EZEIT"),
    label("SC_MODE", 110, {6, 43, 74, 12}, 1209, "Mode:"),
    field("MODE", 111, {80, 43, 53, 12}, 1612, "Mode", C(8), "!!!!!!!!", "Mode", "LogFile_vo_MODE",
          8),
    label("SC_FREQ", 112, {140, 43, 46, 12}, 1208, "Frequenz"),
    field("FREQ", 113, {186, 43, 67, 12}, 1611, "QRG", C(16), "!!!!!!!!!!!!!!!!",
          "Frequency in MHz", "LogFile_vo_FREQ"),
    label("SC_ERPT", 114, {6, 55, 74, 12}, 1213, "Erpt:"),
    field("ERPT", 115, {80, 55, 53, 12}, 1616, "E-Rprt", C(7), "!!!!!!!", "Received report",
          "LogFile_vo_ERPT"),
    label("SC_GRPT", 116, {140, 55, 46, 12}, 1214, "Grpt:"),
    field("GRPT", 117, {186, 55, 67, 12}, 1617, "G-Rprt", C(7), "!!!!!!!", "Given report",
          "LogFile_vo_GRPT"),
    label("SC_NAME", 118, {6, 67, 74, 13}, 1201, "Name:"),
    field("OP_NAME", 119, {80, 67, 173, 13}, 1603, "Name", C(15), "!XXXXXXXXXXXXXX", "OP Name",
          "LogFile_vo_OP_NAME"),
    label("SC_ORT", 120, {6, 80, 74, 12}, 1202, "Ort:"),
    field("ORT", 121, {80, 80, 173, 12}, 1604, "Standort", C(25), "!XXXXXXXXXXXXXXXXXXXXXXXX",
          "Location (QTH)", "LogFile_vo_ORT"),
    label("SC_BEM", 122, {6, 92, 74, 12}, 1226, "Bem:"),
    field("BEM", 123, {80, 92, 173, 12}, 1629, "Bem", C(50),
          "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", "Remarks", "LogFile_vo_BEM"),
    label("SC_DOK", 124, {6, 104, 74, 12}, 1206, "DOK:"),
    field("DOK", 125, {80, 104, 53, 12}, 1608, "DOK", C(12), "!!!!!!!!!!!!", "DOK or Region",
          "LogFile_vo_DOK"),
    label("SC_DISTRICT", 126, {140, 104, 46, 12}, 1207, "District:"),
    field("DISTRICT", 127, {186, 104, 67, 12}, 1609, "Dis", C(3), "!!!", "District (DOK only)",
          "LogFile_vo_DISTRICT"),
    label("SC_QSLMGR", 128, {6, 116, 74, 13}, 1225, "QslMgr:"),
    field("QSLMGR", 129, {80, 116, 53, 13}, 1628, "QslMgr", C(8), "!!!!!!!!", "Via QSL Manager",
          "LogFile_vo_QSLMGR", 8),
    field("POINTS", 130, {186, 116, 67, 13}, 1630, "Punkte", {'N', 6, 0}, "999999",
          "Points (distance in Km)", "LogFile_vo_POINTS"),
    label("SC_USSTATE", 131, {6, 129, 74, 12}, 0, "US State:"),
    field("USSTATE", 132, {80, 129, 53, 12}, 0, "US State", C(2), "!!", "US State",
          "LogFile_vo_USSTATE", 2),
    field("USCOUNTY", 133, {186, 129, 67, 12}, 0, "US County", C(22), {}, "US County",
          "LogFile_vo_USCOUNTY", 22),
    label("SC_AWARD1", 134, {6, 141, 74, 12}, 0, "Award 1:"),
    award("AWARD1", 135, {80, 141, 66, 12}, "Award field 1", "LogFile_vo_AWARD1"),
    award("AWARD2", 136, {80, 153, 66, 13}, "Award field 2", "LogFile_vo_AWARD2"),
    label("SC_AWARD2", 137, {6, 153, 74, 13}, 0, "Award 2:"),
    label("SC_AWARD3", 138, {6, 166, 74, 12}, 0, "Award 3:"),
    award("AWARD3", 139, {80, 166, 66, 12}, "Award field 3", "LogFile_vo_AWARD3"),
    label("SC_AWARD4", 140, {6, 178, 74, 12}, 0, "Award 4:"),
    award("AWARD4", 141, {80, 178, 66, 12}, "Award field 4", "LogFile_vo_AWARD4"),
    label("SC_AWARD5", 142, {6, 190, 74, 13}, 0, "Award 5:"),
    award("AWARD5", 143, {80, 190, 66, 13}, "Award field 5", "LogFile_vo_AWARD5"),
    label("SC_AWARD6", 144, {153, 141, 67, 12}, 0, "Award 6:"),
    award("AWARD6", 145, {220, 141, 66, 12}, "Award field 6", "LogFile_vo_AWARD6"),
    label("SC_AWARD7", 146, {153, 153, 67, 13}, 0, "Award 7:"),
    award("AWARD7", 147, {220, 153, 66, 13}, "Award field 7", "LogFile_vo_AWARD7"),
    label("SC_AWARD8", 148, {153, 166, 67, 12}, 0, "Award 8:"),
    award("AWARD8", 149, {220, 166, 66, 12}, "Award field 8", "LogFile_vo_AWARD8"),
    label("SC_AWARD9", 150, {153, 178, 67, 12}, 0, "Award 9:"),
    award("AWARD9", 151, {220, 178, 66, 12}, "Award field 9", "LogFile_vo_AWARD9"),
    label("SC_AWARD10", 152, {153, 190, 67, 13}, 0, "Award 10:"),
    award("AWARD10", 153, {220, 190, 66, 13}, "Award field 10", "LogFile_vo_AWARD10"),
    label("SC_LOCATOR", 154, {260, 6, 46, 12}, 1210, "Locator:"),
    field("LOCATOR", 155, {306, 6, 47, 12}, 1613, "Locator", C(6), "!!!!!!", "World wide locator",
          "LogFile_vo_LOCATOR"),
    plainLabel("SC_IOTA", 156, {360, 6, 26, 12}, 1221, "IOTA:"),
    field("IOTA", 157, {386, 6, 40, 12}, 1624, "IOTA", C(5), "!!!!!", "Island on the air",
          "LogFile_vo_IOTA"),
    plainLabel("SC_CN", 158, {260, 18, 46, 12}, 1222, "Cn:"),
    field("CN", 159, {306, 18, 47, 12}, 1625, "Zn", C(2), "!!", "Continent", "LogFile_vo_CN"),
    plainLabel("SC_ZONE", 160, {360, 18, 26, 12}, 1217, "Zone:"),
    field("ZONE", 161, {386, 18, 40, 12}, 1620, "Zone", C(2), "99", "WAZ", "LogFile_vo_ZONE"),
    plainLabel("SC_DXCC", 162, {260, 30, 46, 13}, 1218, "DXCC:"),
    field("DXCC", 163, {306, 30, 47, 13}, 1621, "DXCC", C(5), "!!!!!", "DXCC", "LogFile_vo_DXCC"),
    plainLabel("SC_ITU", 164, {360, 30, 26, 13}, 0, "ITU:"),
    field("ITU", 165, {386, 30, 40, 13}, 1638, "ITU", C(2), "!!", "ITU Zone", "LogFile_vo_ITU"),
    plainLabel("SC_WAE", 166, {260, 43, 46, 12}, 1219, "WAE:"),
    field("WAE", 167, {306, 43, 47, 12}, 1622, "WAE", C(5), "!!!!!", "Worked all Europe",
          "LogFile_vo_WAE"),
    plainLabel("SC_WPX", 168, {360, 43, 26, 12}, 1220, "WPX:"),
    field("WPX", 169, {386, 43, 40, 12}, 1623, "WPX", C(5), "!!!!!", "WPX", "LogFile_vo_WPX"),
    plainLabel("SC_PWR", 170, {260, 55, 46, 12}, 1223, "Pwr:"),
    field("PWR", 171, {306, 55, 47, 12}, 1626, "Pwr", C(4), "!!!!", "Transmit power",
          "LogFile_vo_PWR"),
    plainLabel("SC_DIG", 172, {360, 55, 26, 12}, 1211, "DIG:"),
    field("DIG", 173, {386, 55, 40, 12}, 1614, "DIG", C(6), "!!!!!!", "DIG", "LogFile_vo_DIG"),
    plainLabel("SC_SPEZ", 174, {260, 67, 46, 13}, 1212, "Spez:"),
    field("SPEZ", 175, {306, 67, 120, 13}, 1615, "Spezial", C(30), {}, "Special", "LogFile_vo_SPEZ",
          30),
    label("SC_SATMODE", 176, {260, 80, 46, 12}, 0, "SAT Mode:"),
    field("SATMODE", 177, {306, 80, 27, 12}, 1636, "Satmode", C(2), "!!", "Satellite Mode",
          "LogFile_vo_SATMODE"),
    label("SC_SATNAME", 178, {340, 80, 46, 12}, 0, "SAT Name:"),
    field("SATNAME", 179, {386, 80, 40, 12}, 1637, "Satname", C(10), "!!!!!!!!!!", "Satellite Name",
          "LogFile_vo_SATNAME"),
    plainLabel("SC_EQSL", 180, {260, 92, 46, 12}, 1215, "Eqsl:"),
    field("EQSL", 181, {306, 92, 27, 12}, 1618, "E-QSL", C(1), "!", "Incoming QSL",
          "LogFile_vo_EQSL"),
    label("SC_GQSL", 182, {340, 92, 46, 12}, 1216, "Gqsl:"),
    field("GQSL", 183, {386, 92, 40, 12}, 1619, "G-QSL", C(1), "!", "Outgoing QSL",
          "LogFile_vo_GQSL"),
    plainLabel("SC_QSLTYPE", 184, {260, 104, 46, 12}, 0, "QSL Type:"),
    field("QSLTYPE", 185, {306, 104, 27, 12}, 0, {}, C(1), "!", "QSL Type (D=Direct, E=Electronic)",
          "LogFile_vo_QSLTYPE"),
    label("SC_LOTW_STATE", 186, {340, 104, 46, 12}, 0, "LoTW:"),
    field("LOTW_STATE", 187, {386, 104, 40, 12}, 0, {}, C(1), "!", "LoTW State",
          "LogFile_vo_LOTW_STATE"),
    plainLabel("SC_QTHREF", 188, {260, 116, 46, 13}, 1413, "HomeQTH:"),
    field("QTHREF", 189, {306, 116, 27, 13}, 1412, "HomeQTH", C(2), "99", "Home QTH number",
          "LogFile_vo_QTHREF", 2),
    plainLabel("SC_RIG", 190, {340, 116, 46, 13}, 1224, "RIG:"),
    field("RIG", 191, {386, 116, 40, 13}, 1627, "RIG", C(4), "!!!!", "Station (RIG)",
          "LogFile_vo_RIG"),
    field("TX", 192, {306, 129, 27, 12}, 0, {}, C(4), "!!!!", "Station (TX)", "LogFile_vo_TX"),
    plainLabel("SC_TX", 193, {260, 129, 46, 12}, 0, "TX:"),
    plainLabel("SC_ANT", 194, {340, 129, 46, 12}, 0, "ANT:"),
    field("ANT", 195, {386, 129, 40, 12}, 0, {}, C(4), "!!!!", "Station (ANT)", "LogFile_vo_ANT"),
    label("SC_AWARD11", 196, {293, 141, 67, 12}, 0, "Award 11:"),
    award("AWARD11", 197, {360, 141, 66, 12}, "Award field 11", "LogFile_vo_AWARD11"),
    label("SC_AWARD12", 198, {293, 153, 67, 13}, 0, "Award 12:"),
    award("AWARD12", 199, {360, 153, 66, 13}, "Award field 12", "LogFile_vo_AWARD12"),
    label("SC_AWARD13", 200, {293, 166, 67, 12}, 0, "Award 13:"),
    award("AWARD13", 201, {360, 166, 66, 12}, "Award field 13", "LogFile_vo_AWARD13"),
    label("SC_AWARD14", 202, {293, 178, 67, 12}, 0, "Award 14:"),
    award("AWARD14", 203, {360, 178, 66, 12}, "Award field 14", "LogFile_vo_AWARD14"),
    label("SC_AWARD15", 204, {293, 190, 67, 13}, 0, "Award 15:"),
    award("AWARD15", 205, {360, 190, 66, 13}, "Award field 15", "LogFile_vo_AWARD15"),
    plainLabel("SC_POINTS", 206, {140, 116, 46, 13}, 1227, "Points:"),
    label("SC_USCOUNTY", 207, {140, 129, 46, 12}, 0, "US County:"),
};
// Control ids run from 100 to 207 in table order. Neighbouring rows are not always a label and its
// edit: the labels of POINTS and USCOUNTY stand at the very end, and SC_AWARD2 follows its edit.
// Row heights of 12 and 13 make the lines touch without overlap, for example 30 + 13 = 43, where
// the MODE line starts; changing one height means moving the lines below it.
constexpr gui::LayoutSpec kFormLayout{.name = "tabLOGFILEform_vo",
                                      .dlu = {432, 214},
                                      .font = {.face = "MS Sans Serif", .points = 8},
                                      .controls = kFormControls};

// Takes the addresses of the three layouts. They are constexpr with static storage, so they are
// complete before this object is constructed and stay valid until the program ends.
const gui::ListedLayouts kListedLogeditVo{&kWindowLayout, &kBrowseLayout, &kFormLayout};

// A page without a server of its own shows its data window's.
table::DbServer* serverOrForms(gui::Window* owner, table::DbServer* server) {
  // An explicit server wins, and the owner chain is not looked at.
  if (server) return server;
  // The search starts at the owner itself and stops at the first data window, even when that
  // window has no server yet; windows further up are not asked. The answer is a snapshot, so a
  // server bound to the window later does not reach the page through this function.
  for (gui::Window* w = owner; w; w = w->owner())
    if (auto* form = dynamic_cast<framework::DTAABSTRACT*>(w)) return form->server();
  // Null means no data window was found. The page code tests for it and skips binding, which
  // leaves the page unbound rather than failing.
  return nullptr;
}

}  // namespace

// The layouts have internal linkage, so these accessors are the way to them from other source
// files. The references stay valid for the whole run.
const gui::LayoutSpec& logEditLayout() {
  return kWindowLayout;
}
const gui::LayoutSpec& logFileBrowseLayout() {
  return kBrowseLayout;
}
const gui::LayoutSpec& logFileFormLayout() {
  return kFormLayout;
}

// The int parameter is unnamed because it is not used; it only keeps the constructor's shape. The
// caption can be read from layout() in the body because the base class has already taken
// kWindowLayout.
LOGEDIT_VO::LOGEDIT_VO(gui::Window* owner, int, table::DbServer* server)
    : DTAWINDOW(owner, &kWindowLayout) {
  setCaption(layout().caption());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("LOGEDIT_VO"), layout().caption()));
  setFormKeys(FormKeys::kEnterAndArrows);
  setIcon(framework::VELAICON());
  // Without a given server the window makes its own log and holds it in ownLog_, with `server` as
  // a plain alias. With a given one ownLog_ stays empty, so destroying the window does not delete
  // the caller's server through it.
  if (!server) {
    ownLog_ = std::make_unique<data::LOG_FILE>(xbase::Value(false), xbase::Value(true));
    server = ownLog_.get();
  }
  // Must come after the fallback above, since a null pointer would be dereferenced here. Pages
  // made without a server read the window's server in their constructors, so they have to be made
  // after this call.
  use(*server);
}

// Defaulted here rather than in the class, so that destroying ownLog_ is compiled where
// data/log_file.h has made LOG_FILE a complete type.
LOGEDIT_VO::~LOGEDIT_VO() = default;

xbase::Symbol LOGEDIT_VO::className() const {
  // The symbol is built on the first call and copied out on later ones. A derived class has to
  // override className() to report its own name, as LOGEDIT does.
  static const xbase::Symbol name("LOGEDIT_VO");
  return name;
}

gui::TabControl* LOGEDIT_VO::tabControl() const {
  // Gives null when the layout has no control of that name or it is not a TabControl, so callers
  // have to test the result.
  return dynamic_cast<gui::TabControl*>(control("TABCONTROL"));
}

// Sets up the grid page. The base constructor receives the layout first, which is what lets the
// body fetch the grid by name; the int parameter is unused.
TABLOGFILEBROWSE_VO::TABLOGFILEBROWSE_VO(gui::Window* owner, int, table::DbServer* server)
    : TABWINDOW(owner, &kBrowseLayout) {
  // Makes cells editable in place, and does so before the server is bound below. A missing grid is
  // passed over without an error.
  if (framework::BRWBBROWSER* g = LOGFILEBROWSER()) g->editable = true;
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("TABLOGFILEBROWSE_VO"), ""));
  // A page that finds no server either way is still constructed, just without data.
  if (table::DbServer* s = serverOrForms(owner, server)) use(*s);
}

xbase::Symbol TABLOGFILEBROWSE_VO::className() const {
  static const xbase::Symbol name("TABLOGFILEBROWSE_VO");
  return name;
}

framework::BRWBBROWSER* TABLOGFILEBROWSE_VO::LOGFILEBROWSER() const {
  // Searches the page's layout by the control name from kBrowseControls. The cast gives null if
  // the control is absent or of another class.
  return dynamic_cast<framework::BRWBBROWSER*>(layout().control(xbase::Symbol("LOGFILEBROWSER")));
}

TABLOGFILEFORM_VO::TABLOGFILEFORM_VO(gui::Window* owner, int, table::DbServer* server)
    : TABWINDOW(owner, &kFormLayout) {
  // The server is resolved first and may be null, which prepareLogForm() accepts. All further
  // set-up lives there, so that another form page can share it.
  prepareLogForm(*this, "TABLOGFILEFORM_VO", serverOrForms(owner, server));
}

// Prepares any tab page whose controls use the names of kFormControls; names the page lacks are
// skipped. The text limits are taken from kFormControls and not from the page's own layout, so a
// page with a different layout still gets the limits of this table. The steps are ordered: the
// server has to be bound before the limits are set.
void prepareLogForm(framework::TABWINDOW& page, std::string_view hyperLabel,
                    table::DbServer* server) {
  // The two US fields offer the county commands on their own context menus.
  for (const char* name : {"USSTATE", "USCOUNTY"}) {
    const xbase::Symbol menuClass("SPECIALFIELDMENU");
    gui::Window* field = page.layout().control(xbase::Symbol(name));
    // Without this test the menu would be requested from the class registry even when no class of
    // that name is registered. In that case the field simply goes without the special menu.
    if (!field || !xbase::isClassName(menuClass)) continue;
    // The made value holds the only reference until the field shares it.
    const xbase::Value made = xbase::createInstance(menuClass, {});
    // Each of the two fields gets a menu instance of its own. shared_from_this() needs a living
    // shared owner, which is `made`, so that value must not be released before setContextMenu()
    // has run. An instance that is not a gui::Menu is dropped.
    if (auto* menu = made.objectAs<gui::Menu>()) field->setContextMenu(menu->shared_from_this());
  }
  page.setCaption("");
  page.setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol(hyperLabel), ""));
  page.setFormKeys(framework::TABWINDOW::FormKeys::kEnterAndArrows);
  // With no server nothing is bound, yet the limits below are still applied. After binding, SPEZ
  // gets its 30 again, while BEM with limit 0 is left at the width that binding gave it.
  if (server) page.use(*server);
  // Binding gives each field its field's width; the layout's limits stay in force.
  for (const gui::ControlSpec& c : kFormControls)
    if (c.textLimit > 0)
      if (auto* edit =
              dynamic_cast<gui::Edit*>(page.layout().control(xbase::Symbol(std::string(c.name)))))
        edit->setTextLimit(c.textLimit);
}

// The span views the static table without copying it, so it stays valid for the whole run and
// shows the rows in creation order.
std::span<const gui::ControlSpec> logFileFormControls() {
  return kFormControls;
}

// Opens the server rule to pages defined elsewhere, so that they choose their log exactly as the
// two pages here do: own server first, then the nearest data window's, else null.
table::DbServer* pageServer(gui::Window* owner, table::DbServer* server) {
  return serverOrForms(owner, server);
}

xbase::Symbol TABLOGFILEFORM_VO::className() const {
  static const xbase::Symbol name("TABLOGFILEFORM_VO");
  return name;
}

}  // namespace logbook

/*
 * Describes the callbook dialog as constant tables and builds its window. Small constexpr helpers
 * give edits, labels, check boxes and radio buttons their common fonts and styles, the control
 * table is made with them, and the layout points to that table. The constructor lets
 * gui::DataDialog create the controls, then joins the four radio buttons into two groups, which
 * works only once they exist. K_CALLBOOK finds the controls by the names in the table, so names
 * must agree in both.
 */
#include "config/k_callbook_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_callbook_vo {

using namespace gui::control_rows;

constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
// LVS_SINGLESEL allows one selected row at most, which suits K_CALLBOOK's moving of a single row;
// LVS_SHOWSELALWAYS keeps that row marked while PBUP or PBDOWN has the focus.
constexpr std::uint32_t kList =
    gui::WS_TABSTOP | gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS;
// Short names for the table below. They are references to the shared font specs, so a change there
// reaches this dialog.
constexpr const auto& F1 = kMsSansSerifBold;
constexpr const auto& F2 = kBoldFont;

// An edit of the dialog: 200 characters, a tab stop.
constexpr gui::ControlSpec field(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view tooltip, std::string_view help,
                                 std::uint32_t style = 0, std::string_view picture = {}) {
  // `style` is added to the tab stop and does not replace it: the two folder edits pass WS_GROUP
  // and so carry both bits, while the other edits pass nothing and stay plain tab stops.
  return edit("SLEBACKGROUND", name, id, dlu,
              {.style = gui::WS_TABSTOP | style,
               .font = F1,
               .picture = picture,
               .textLimit = 200,
               .tooltip = tooltip,
               .helpContext = help});
}
// For texts such as "Proxy:" that have no text id; 0 goes in its place. No style is passed, so a
// label asks for no tab stop.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu,
                                 std::string_view caption) {
  return control("VXFIXEDTEXT", name, id, dlu, 0, caption, {.font = F1, .textColor = kBlack});
}
// The defaults, F2 and no colour, suit the boxes that choose a callbook. The boxes under
// "Übernahme Felder" pass F1 and kBlack to match the radio buttons beside them. An empty colour
// means none was given, which is not the same as kBlack.
constexpr gui::ControlSpec box(std::string_view name, int id, gui::Rect dlu, int textId,
                               std::string_view caption, std::string_view tooltip,
                               const gui::FontSpec& font = F2,
                               std::optional<std::uint32_t> colour = {}) {
  return checkBox(
      name, id, dlu, textId, caption,
      {.style = gui::WS_TABSTOP, .font = font, .textColor = colour, .tooltip = tooltip});
}
// The table only places a button inside its group's rectangle: K_CD_FLD_ALL_PB spans x 253 to 346,
// within K_CD_FLD's 246 to 353. Its tie to the group is made by fillUsing in the constructor, so a
// new button needs an entry there as well.
constexpr gui::ControlSpec radio(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, std::string_view tooltip,
                                 std::string_view help) {
  return radioButton(name, id, dlu, textId, caption,
                     {.font = F1, .textColor = kBlack, .tooltip = tooltip, .helpContext = help});
}

// The radio groups stand after Save; they get their buttons once the whole layout stands.
// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("K_CD_TEXT", 100, {6, 6, 354, 197}, 910, "Callbook", {.style = gui::WS_GROUP, .font = F1}),
    groupBox("K_CD_CB_GB", 101, {13, 18, 340, 80}, 2265, "Callbook Typ", {.style = gui::WS_GROUP, .font = F2}),
    box("K_CD_NONE_CB", 102, {20, 30, 106, 13}, 2262, "Kein Callbook", "No Callbook used"),
    box("K_CD_RACB_CB", 103, {20, 43, 106, 12}, 2263, "Radio Amateur Callbook", "Use Radio Amateur Callbook CD"),
    field("K_CD_PATH_VAR", 104, {126, 43, 134, 12}, "Path to Call Book CD", "Callbook CD Laufwerk", gui::WS_GROUP, ""),
    pushButton("K_CD_PATH_PB", 105, {266, 43, 80, 12}, 1747, "&Durchsuchen...", {.font = F1}),
    box("K_CD_HAMCALL_CB", 106, {20, 55, 106, 12}, 2321, "Hamcall CD", "Use Buckmaster Hammcall CD"),
    field("K_CD1_PATH_VAR", 107, {126, 55, 134, 12}, "Path to Call Book CD", "HamCall CD Laufwerk", gui::WS_GROUP, ""),
    pushButton("K_CD1_PATH_PB", 108, {266, 55, 80, 12}, 2322, "D&urchsuchen...", {.font = F1}),
    box("K_CD_QRZ_CB", 109, {20, 67, 106, 13}, 2264, "Internet: QRZ", "Use the online callbook QRZ"),
    label("K_MGR_PROXY_TXT", 110, {126, 67, 27, 13}, "Proxy:"),
    field("K_CD_PROXY_VAR", 111, {153, 67, 107, 13}, "Proxy name", "Callbook Proxy"),
    label("K_CD_PORT_TXT", 112, {266, 67, 54, 13}, "Port (80):"),
    field("K_CD_PORT_VAR", 113, {320, 67, 26, 13}, "Proxy port", "Callbook Proxy"),
    box("K_CD_QRZXML_CB", 114, {33, 80, 87, 12}, 0, "QRZ XML access", "Access the XML data of the online callbook QRZ"),
    label("K_MGR_QRZID_TXT", 115, {120, 80, 33, 12}, "QRZ ID:"),
    field("K_CD_QRZID_VAR", 116, {153, 80, 80, 12}, "User id at the online callbook QRZ", "QRZ ID"),
    label("K_MGR_QRZID_TXT1", 117, {233, 80, 40, 12}, "Password:"),
    field("K_CD_QRZPW_VAR", 118, {273, 80, 73, 12}, "Password at the online callbook QRZ", "QRZ PASSWORD"),
    groupBox("K_CD_ORDER_GB", 119, {13, 104, 127, 92}, 2417, "Callbook Suchfolge", {.style = gui::WS_GROUP, .font = F2}),
    listView("LVCALLBOOK", 120, {20, 116, 113, 56}, {.style = kList, .font = F2, .tooltip = "Callbook search order"}),
    pushButton("PBUP", 121, {20, 178, 33, 12}, 0, "&Up", {.style = gui::WS_TABSTOP, .font = F2}),
    pushButton("PBDOWN", 122, {100, 178, 33, 12}, 0, "&Down", {.style = gui::WS_TABSTOP, .font = F2}),
    groupBox("K_CD_FELDER", 123, {146, 104, 94, 92}, 921, "Übernahme Felder", {.style = gui::WS_GROUP, .font = F1, .textColor = kBlack, .helpContext = "k_cd_felder"}),
    box("K_CD_NAME", 124, {153, 116, 80, 12}, 920, "Name", "copy Name from CD", F1, kBlack),
    box("K_CD_QTH", 125, {153, 135, 80, 11}, 922, "QTH", "copy QTH from CD", F1, kBlack),
    box("K_CD_LOC", 126, {153, 153, 80, 11}, 923, "Locator", "copy Locator from CD", F1, kBlack),
    box("K_CD_SPEZ", 127, {153, 172, 80, 11}, 924, "US State", "copy US State/County from CD", F1, kBlack),
    radio("K_CD_FLD_ALL_PB", 129, {253, 116, 93, 12}, 915, "alle", "copy all fields", "Felder von CD"),
    radio("K_CD_FLD_SEL_PB", 130, {253, 129, 93, 11}, 914, "ergänzen", "copy fields not yet filled", "Felder von CD"),
    radio("K_CD_UN_AUTO_PB", 132, {253, 166, 67, 11}, 917, "automatisch", "copy values from CD automatically", "Übernahme von CD"),
    radio("K_CD_UN_MANU_PB", 133, {253, 178, 67, 11}, 916, "manuell", "copy values from CD manuallly", "Übernahme von CD"),
    pushButton("K_CD_QSL_SAVE", 134, {293, 209, 67, 12}, 925, "&Speichern", {.font = F1, .tooltip = "save selections", .helpContext = "k_cd_qsl_save"}),
    radioGroup("K_CD_FLD", 128, {246, 104, 107, 43}, 927, "Felder", {.style = gui::WS_GROUP, .font = F1, .textColor = kBlack, .helpContext = "k_cd_fld"}),
    radioGroup("K_CD_UN", 131, {246, 153, 107, 43}, 928, "Übernahme", {.style = gui::WS_GROUP, .font = F1, .textColor = kBlack, .helpContext = "k_cd_un"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_CALLBOOK_VO",
                                  .dlu = {365, 227},
                                  .textId = 2419,
                                  .caption = "CD",
                                  .font = kDialogFont,
                                  .controls = kControls};

const gui::ListedLayouts kListedKCallbookVo{&kLayout};

}  // namespace k_callbook_vo
}  // namespace

const gui::LayoutSpec& callbookSettingsLayout() {
  return k_callbook_vo::kLayout;
}

K_CALLBOOK_VO::K_CALLBOOK_VO(gui::Window* owner) : gui::DataDialog(owner, &k_callbook_vo::kLayout) {
  // Gives null if the control is missing or is not a radio button, so the names used below must
  // follow the table.
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  // The pairs tie each button to a text value of the group. K_CALLBOOK does not use these texts:
  // it presses the buttons and asks isChecked, where K_CD_FLD_SEL_PB means DEF_CD_FLD_SEL is true
  // and K_CD_FLD_ALL_PB means it is false.
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_CD_FLD")))
    group->fillUsing({{button("K_CD_FLD_ALL_PB"), xbase::Value("k_cd_fld_all_pb")},
                      {button("K_CD_FLD_SEL_PB"), xbase::Value("k_cd_fld_sel_pb")}});
  // Here the first button is the true one: K_CD_UN_AUTO_PB stands for DEF_CD_FLD_AUTO. The two
  // groups are not parallel, so a button's position does not tell its flag.
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_CD_UN")))
    group->fillUsing({{button("K_CD_UN_AUTO_PB"), xbase::Value("k_cd_un_auto_pb")},
                      {button("K_CD_UN_MANU_PB"), xbase::Value("k_cd_un_manu_pb")}});
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_CALLBOOK_VO::className() const {
  static const xbase::Symbol name("K_CALLBOOK_VO");
  return name;
}

}  // namespace config

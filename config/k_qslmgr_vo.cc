/*
 * Describes the QSL manager dialog as a compile-time table and joins its seven radio buttons into
 * three groups: the installed list, how a manager found is copied, and the source of the look-up.
 * The table only places groups and buttons; the constructor ties them together by handing each
 * group its buttons with a string value for each. K_QSLMGR then sets and reads the list group by
 * value, but works the other two groups through their single buttons.
 */
#include "config/k_qslmgr_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_qslmgr_vo {

using namespace gui::control_rows;

constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr const auto& F1 = kMsSansSerifBold;
constexpr const auto& F2 = kBoldFont;

// Row for a button of the upper group, the installed list. Unlike choice, it sets neither a text
// colour nor a help context.
constexpr gui::ControlSpec list(std::string_view name, int id, gui::Rect dlu, int textId,
                                std::string_view caption, std::string_view tooltip) {
  return radioButton(name, id, dlu, textId, caption, {.font = F2, .tooltip = tooltip});
}
// Row for a button of the two lower groups. Ids do not follow the order of the table: the groups
// have 101, 108 and 111, just ahead of their buttons' numbers, yet their rows come after the Save
// button's 114.
constexpr gui::ControlSpec choice(std::string_view name, int id, gui::Rect dlu, int textId,
                                  std::string_view caption, std::string_view tooltip,
                                  std::string_view help) {
  return radioButton(name, id, dlu, textId, caption,
                     {.font = F1, .textColor = kBlack, .tooltip = tooltip, .helpContext = help});
}

// The radio groups stand last; they get their buttons once the whole layout stands.
// clang-format off
constexpr gui::ControlSpec kControls[] = {
    groupBox("K_QSL_TEXT", 100, {6, 6, 353, 135}, 911, "QSL-Mgr", {.style = gui::WS_GROUP, .font = F1}),
    list("K_MGRNONE_INST", 102, {20, 30, 60, 12}, 2051, "None", "No QSL Manager"),
    list("K_MGRTESSEL_INST", 103, {86, 30, 127, 12}, 931, "Tessel Manager install", "Tessel WINQSL Manager"),
    list("K_MGRKORRIN_INST", 104, {220, 30, 126, 12}, 2049, "Korrin Manager install", "Korrin QSL Manager"),
    groupBox("MGRPATHGB", 105, {13, 55, 340, 31}, 934, "Mgr Path", {.style = gui::WS_GROUP, .font = F2}),
    edit("SLEBACKGROUND", "K_MGR_PATH_VAR", 106, {20, 67, 260, 13}, {.style = gui::WS_TABSTOP, .font = F1, .textLimit = 200, .tooltip = "Path to Tessel WINQSL Manager", .helpContext = "QSL-Manager Pfad"}),
    pushButton("K_MGR_PATH_PB", 107, {286, 67, 60, 13}, 1828, "Durch&suchen...", {.style = gui::WS_TABSTOP, .font = F1}),
    choice("K_QSL_UN_AUTO_PB", 109, {20, 104, 153, 11}, 912, "automatisch", "copy values automatically", "QSL-Manager Übernahme"),
    choice("K_QSL_UN_MANU_PB", 110, {20, 116, 153, 12}, 913, "manuell", "copy values manuallly", "QSL-Manager Übernahme"),
    choice("K_QSL_DB_PB", 112, {193, 104, 153, 11}, 919, "Tessel", "Use Tessel/Korrin Database", "QSL-Manager Datenbank"),
    choice("K_QSL_DB_CD_PB", 113, {193, 116, 153, 12}, 918, "Callbook", "Use QSL MGR data from CD", "QSL-Manager Datenbank Callbook"),
    pushButton("K_QSLMGR_SAVE", 114, {293, 147, 67, 13}, 925, "&Speichern", {.style = gui::WS_TABSTOP, .font = F1, .tooltip = "save selections", .helpContext = "k_qslmgr_save"}),
    radioGroup("K_QSL_DB_GB", 101, {13, 18, 340, 31}, 2050, "Database", {.style = gui::WS_GROUP, .font = F1, .textColor = kBlack, .helpContext = "k_qsl_db_gb"}),
    radioGroup("K_QSL_UN", 108, {13, 92, 167, 43}, 926, "Übernahme", {.style = gui::WS_GROUP, .font = F1, .textColor = kBlack, .helpContext = "k_qsl_un"}),
    radioGroup("K_QSL_DB", 111, {186, 92, 167, 43}, 929, "Database", {.style = gui::WS_GROUP, .font = F1, .textColor = kBlack, .helpContext = "k_qsl_db"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "K_QSLMGR_VO",
                                  .dlu = {365, 165},
                                  .textId = 2418,
                                  .caption = "MGR",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Holds only a pointer to kLayout, so the list and the dialog work from the same description.
const gui::ListedLayouts kListedKQslmgrVo{&kLayout};

}  // namespace k_qslmgr_vo
}  // namespace

const gui::LayoutSpec& qslManagerSettingsLayout() {
  return k_qslmgr_vo::kLayout;
}

// This body runs before that of K_QSLMGR, whose fill() selects a list by value; the groups must
// have their buttons and values by then.
K_QSLMGR_VO::K_QSLMGR_VO(gui::Window* owner) : gui::DataDialog(owner, &k_qslmgr_vo::kLayout) {
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  auto fill = [this](const char* group,
                     const std::vector<std::pair<gui::RadioButton*, xbase::Value>>& pairs) {
    // A name that is missing or is not a radio group is passed over.
    if (auto* g = dynamic_cast<gui::RadioButtonGroup*>(control(group))) g->fillUsing(pairs);
  };
  // These values are an agreement with K_QSLMGR, which sets one of them when it opens and compares
  // with "1" and "2" when it stores. Choosing Korrin, for example, gives "2", which sets
  // DEF_KORRIN_INST and clears DEF_TESSEL_INST. Change them in both places together.
  fill("K_QSL_DB_GB", {{button("K_MGRNONE_INST"), xbase::Value("0")},
                       {button("K_MGRTESSEL_INST"), xbase::Value("1")},
                       {button("K_MGRKORRIN_INST"), xbase::Value("2")}});
  // Here the values are the buttons' own names in lower case. K_QSLMGR does not read them; it asks
  // whether K_QSL_UN_AUTO_PB is checked.
  fill("K_QSL_UN", {{button("K_QSL_UN_AUTO_PB"), xbase::Value("k_qsl_un_auto_pb")},
                    {button("K_QSL_UN_MANU_PB"), xbase::Value("k_qsl_un_manu_pb")}});
  // Likewise read through one button: K_QSL_DB_CD_PB checked stores DEF_CDCALL as true, and
  // otherwise it becomes false, so K_QSL_DB_PB needs no test of its own.
  fill("K_QSL_DB", {{button("K_QSL_DB_PB"), xbase::Value("k_qsl_db_pb")},
                    {button("K_QSL_DB_CD_PB"), xbase::Value("k_qsl_db_cd_pb")}});
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_QSLMGR_VO::className() const {
  static const xbase::Symbol name("K_QSLMGR_VO");
  return name;
}

}  // namespace config

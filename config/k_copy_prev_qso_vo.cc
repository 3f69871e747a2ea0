/*
 * Lays out the dialog for copying fields from an earlier QSO and joins its radio buttons into two
 * groups. The table gives each control its name, id, place and texts; DataDialog receives it
 * through kLayout, and the constructor then finds the made controls by name to fill the groups.
 * K_COPY_PREV_QSO builds on this by the same names, reading and setting the boxes and buttons, so
 * a name changed here must be changed there and in the constructor below.
 */
#include "config/k_copy_prev_qso_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_copy_prev_qso_vo {

namespace rows = gui::control_rows;

// The bold face is set control by control, since the layout's own font is the plain 8 point MS
// Shell Dlg. A row added without .font would therefore stand out from its neighbours.
constexpr gui::FontSpec kFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// Text colour of the boxes, radio buttons and frames; the Save button sets none. The field boxes
// below form two columns of 14 rows, at x 13 and x 106, both 87 wide, so the left column ends at
// 100 and the right one at 193, inside the frame that runs from 6 to 200. Ids 101 to 128 go down
// the left column first, which puts Award1 at its foot and Award2 at the top of the right one. The
// Award captions are placeholders that K_COPY_PREV_QSO::fill() replaces where the configuration
// has titles.
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    rows::groupBox("K_CD_FELDER", 100, {6, 6, 194, 190}, 921, "Übernahme Felder", {.font = kFont, .textColor = kBlack, .helpContext = "k_cd_felder"}),
    rows::checkBox("K_COPY_NAME", 101, {13, 18, 87, 11}, 1765, "Name", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get Name from prev. QSO", .helpContext = "Name vom vorherigen QSO"}),
    rows::checkBox("K_COPY_QTH", 102, {13, 30, 87, 11}, 1766, "QTH", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get QTH from prev. QSO", .helpContext = "QTH vom vorherigen QSO"}),
    rows::checkBox("K_COPY_LOC", 103, {13, 43, 87, 11}, 1767, "Locator", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get Locator from prev. QSO", .helpContext = "Locator vom vorherigen QSO"}),
    rows::checkBox("K_COPY_DOK", 104, {13, 55, 87, 11}, 1768, "DOK", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get DOK from prev. QSO", .helpContext = "DOK vom vorherigen QSO"}),
    rows::checkBox("K_COPY_SPEZ", 105, {13, 67, 87, 11}, 1769, "Spezial", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get special field from prev. QSO", .helpContext = "Spezialfeld vom vorherigen QSO"}),
    rows::checkBox("K_COPY_QSLMGR", 106, {13, 80, 87, 11}, 1770, "QslMgr", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get QslMgr from prev. QSO", .helpContext = "QslMgr vom vorherigen QSO"}),
    rows::checkBox("K_COPY_BEM", 107, {13, 92, 87, 11}, 1771, "Bem", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get Remarks from prev. QSO", .helpContext = "Bem vom vorherigen QSO"}),
    rows::checkBox("K_COPY_DIG", 108, {13, 104, 87, 11}, 1772, "DIG", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get DIG from prev. QSO", .helpContext = "DIG vom vorherigen QSO"}),
    rows::checkBox("K_COPY_IOTA", 109, {13, 116, 87, 12}, 2460, "IOTA", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get IOTA from prev. QSO", .helpContext = "IOTA vom vorherigen QSO"}),
    rows::checkBox("K_COPY_USSTATE", 110, {13, 129, 87, 11}, 0, "US State", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "Copy US State from prev. QSO", .helpContext = "US State vom vorherigen QSO"}),
    rows::checkBox("K_COPY_USCOUNTY", 111, {13, 141, 87, 11}, 0, "US County", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "Copy US County from prev. QSO", .helpContext = "US County vom vorherigen QSO"}),
    rows::checkBox("K_COPY_SATNAME", 112, {13, 153, 87, 11}, 0, "Satellite Name", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "Copy Satellite name from prev. QSO", .helpContext = "Satellit Name vom vorherigen QSO"}),
    rows::checkBox("K_COPY_SATMODE", 113, {13, 166, 87, 11}, 0, "Satellite Mode", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "Copy Satellite mode from prev. QSO", .helpContext = "Satellit Mode vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD1", 114, {13, 178, 87, 11}, 0, "Award1", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award1 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD2", 115, {106, 18, 87, 11}, 0, "Award2", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award2 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD3", 116, {106, 30, 87, 11}, 0, "Award3", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award3 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD4", 117, {106, 43, 87, 11}, 0, "Award4", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award4 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD5", 118, {106, 55, 87, 11}, 0, "Award5", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award5 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD6", 119, {106, 67, 87, 11}, 0, "Award6", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award6 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD7", 120, {106, 80, 87, 11}, 0, "Award7", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award7 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD8", 121, {106, 92, 87, 11}, 0, "Award8", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award8 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD9", 122, {106, 104, 87, 11}, 0, "Award9", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award9 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD10", 123, {106, 116, 87, 12}, 0, "Award10", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award10 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD11", 124, {106, 129, 87, 11}, 0, "Award11", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award11 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD12", 125, {106, 141, 87, 11}, 0, "Award12", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award12 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD13", 126, {106, 153, 87, 11}, 0, "Award13", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award13 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD14", 127, {106, 166, 87, 11}, 0, "Award14", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award14 vom vorherigen QSO"}),
    rows::checkBox("K_COPY_AWARD15", 128, {106, 178, 87, 11}, 0, "Award15", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award15 vom vorherigen QSO"}),
    rows::radioGroup("K_COPY_FIELDS_UN", 129, {206, 6, 107, 55}, 928, "Übernahme", {.font = kFont, .textColor = kBlack, .helpContext = "k_copy_fields_un"}),
    rows::radioButton("K_COPY_FIELDS_AUTO_PB", 130, {213, 24, 93, 11}, 917, "automatisch", {.style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFont, .textColor = kBlack, .tooltip = "get values from prev QSO automatically", .helpContext = "Übernahme vom vorherigen QSO"}),
    rows::radioButton("K_COPY_FIELDS_MANU_PB", 131, {213, 43, 93, 11}, 916, "manuell", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get values from prev. QSO manuallly", .helpContext = "Übernahme vom vorherigen QSO"}),
    rows::radioGroup("K_COPY_FLD", 132, {206, 67, 107, 56}, 927, "Felder", {.font = kFont, .textColor = kBlack, .helpContext = "k_copy_fld"}),
    rows::radioButton("K_COPY_FIELDS_ALL_PB", 133, {213, 86, 93, 11}, 915, "alle", {.style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFont, .textColor = kBlack, .tooltip = "get all fields", .helpContext = "Felder vom vorherigen QSO"}),
    rows::radioButton("K_COPY_FIELDS_SEL_PB", 134, {213, 104, 94, 11}, 914, "ergänzen", {.style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get fields not yet filled", .helpContext = "Felder vom vorherigen QSO"}),
    rows::pushButton("SAVE_PB", 135, {206, 178, 107, 18}, 925, "&Speichern", {.font = kFont, .tooltip = "save selections", .helpContext = "k_copy_save_pb"}),
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_copy_prev_qso_vo",
                                  .dlu = {319, 202},
                                  .textId = 1773,
                                  .caption = "Copy QSO",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Nothing else here uses this object: its construction, during static initialisation, is what
// passes the layout to the registry. Removing it as unused would take the layout off that list.
// The pointer it receives stays valid because kLayout has static storage.
const gui::ListedLayouts kListedKCopyPrevQsoVo{&kLayout};

}  // namespace k_copy_prev_qso_vo
}  // namespace

// Gives other code the layout description without making a window, as kLayout itself is hidden in
// the unnamed namespace. The reference stays valid for the whole run and leads to constant data.
const gui::LayoutSpec& copyFieldsLayout() {
  return k_copy_prev_qso_vo::kLayout;
}

// The base constructor gets the layout first, so the body can already look controls up by name.
// The groups are filled here, before the constructor of the derived K_COPY_PREV_QSO runs, so its
// fill() presses buttons that already belong to their groups.
K_COPY_PREV_QSO_VO::K_COPY_PREV_QSO_VO(gui::Window* owner)
    : gui::DataDialog(owner, &k_copy_prev_qso_vo::kLayout) {
  // Finds a button by its control name and narrows it to RadioButton for the group's list. The
  // cast gives null when the control is of another type, so the names below must belong to
  // radioButton rows of the table.
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  // Each button is paired with a value, here its own name in lower case. K_COPY_PREV_QSO does not
  // use these values: it asks the buttons whether they are checked. In the table the first button
  // of each pair carries WS_GROUP, which in Win32 starts a new group that lasts until the next
  // control with that style, so the two buttons of a pair should stay next to each other.
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_COPY_FIELDS_UN")))
    group->fillUsing({{button("K_COPY_FIELDS_AUTO_PB"), xbase::Value("k_copy_fields_auto_pb")},
                      {button("K_COPY_FIELDS_MANU_PB"), xbase::Value("k_copy_fields_manu_pb")}});
  // The second group is independent of the first, so how the copy is started and which fields it
  // fills can be combined freely, giving four settings in all.
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_COPY_FLD")))
    group->fillUsing({{button("K_COPY_FIELDS_ALL_PB"), xbase::Value("k_copy_fields_all_pb")},
                      {button("K_COPY_FIELDS_SEL_PB"), xbase::Value("k_copy_fields_sel_pb")}});
  setIcon(framework::VELAICON());
  // Form keys are chosen by the dialog and are not part of the layout, so another dialog made from
  // the same layout would have to set them itself.
  setFormKeys(FormKeys::kEnter);
}

// The symbol is made at the first call and reused afterwards. K_COPY_PREV_QSO overrides this with
// its own name, so the name here is reported for a plain K_COPY_PREV_QSO_VO.
xbase::Symbol K_COPY_PREV_QSO_VO::className() const {
  static const xbase::Symbol name("K_COPY_PREV_QSO_VO");
  return name;
}

}  // namespace config

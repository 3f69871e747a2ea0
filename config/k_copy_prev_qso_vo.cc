#include "config/k_copy_prev_qso_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_copy_prev_qso_vo {

constexpr gui::FontSpec kFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;

// clang-format off
constexpr gui::ControlSpec kControls[] = {
    {.className = "GROUPBOX", .name = "K_CD_FELDER", .id = 100, .dlu = {6, 6, 194, 190}, .textId = 921, .caption = "Übernahme Felder", .font = kFont, .textColor = kBlack, .helpContext = "k_cd_felder"},
    {.className = "CHECKBOX", .name = "K_COPY_NAME", .id = 101, .dlu = {13, 18, 87, 11}, .textId = 1765, .caption = "Name", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get Name from prev. QSO", .helpContext = "Name vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_QTH", .id = 102, .dlu = {13, 30, 87, 11}, .textId = 1766, .caption = "QTH", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get QTH from prev. QSO", .helpContext = "QTH vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_LOC", .id = 103, .dlu = {13, 43, 87, 11}, .textId = 1767, .caption = "Locator", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get Locator from prev. QSO", .helpContext = "Locator vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_DOK", .id = 104, .dlu = {13, 55, 87, 11}, .textId = 1768, .caption = "DOK", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get DOK from prev. QSO", .helpContext = "DOK vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_SPEZ", .id = 105, .dlu = {13, 67, 87, 11}, .textId = 1769, .caption = "Spezial", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get special field from prev. QSO", .helpContext = "Spezialfeld vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_QSLMGR", .id = 106, .dlu = {13, 80, 87, 11}, .textId = 1770, .caption = "QslMgr", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get QslMgr from prev. QSO", .helpContext = "QslMgr vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_BEM", .id = 107, .dlu = {13, 92, 87, 11}, .textId = 1771, .caption = "Bem", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get Remarks from prev. QSO", .helpContext = "Bem vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_DIG", .id = 108, .dlu = {13, 104, 87, 11}, .textId = 1772, .caption = "DIG", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get DIG from prev. QSO", .helpContext = "DIG vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_IOTA", .id = 109, .dlu = {13, 116, 87, 12}, .textId = 2460, .caption = "IOTA", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get IOTA from prev. QSO", .helpContext = "IOTA vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_USSTATE", .id = 110, .dlu = {13, 129, 87, 11}, .caption = "US State", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "Copy US State from prev. QSO", .helpContext = "US State vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_USCOUNTY", .id = 111, .dlu = {13, 141, 87, 11}, .caption = "US County", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "Copy US County from prev. QSO", .helpContext = "US County vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_SATNAME", .id = 112, .dlu = {13, 153, 87, 11}, .caption = "Satellite Name", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "Copy Satellite name from prev. QSO", .helpContext = "Satellit Name vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_SATMODE", .id = 113, .dlu = {13, 166, 87, 11}, .caption = "Satellite Mode", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "Copy Satellite mode from prev. QSO", .helpContext = "Satellit Mode vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD1", .id = 114, .dlu = {13, 178, 87, 11}, .caption = "Award1", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award1 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD2", .id = 115, .dlu = {106, 18, 87, 11}, .caption = "Award2", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award2 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD3", .id = 116, .dlu = {106, 30, 87, 11}, .caption = "Award3", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award3 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD4", .id = 117, .dlu = {106, 43, 87, 11}, .caption = "Award4", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award4 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD5", .id = 118, .dlu = {106, 55, 87, 11}, .caption = "Award5", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award5 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD6", .id = 119, .dlu = {106, 67, 87, 11}, .caption = "Award6", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award6 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD7", .id = 120, .dlu = {106, 80, 87, 11}, .caption = "Award7", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award7 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD8", .id = 121, .dlu = {106, 92, 87, 11}, .caption = "Award8", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award8 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD9", .id = 122, .dlu = {106, 104, 87, 11}, .caption = "Award9", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award9 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD10", .id = 123, .dlu = {106, 116, 87, 12}, .caption = "Award10", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award10 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD11", .id = 124, .dlu = {106, 129, 87, 11}, .caption = "Award11", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award11 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD12", .id = 125, .dlu = {106, 141, 87, 11}, .caption = "Award12", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award12 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD13", .id = 126, .dlu = {106, 153, 87, 11}, .caption = "Award13", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award13 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD14", .id = 127, .dlu = {106, 166, 87, 11}, .caption = "Award14", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award14 vom vorherigen QSO"},
    {.className = "CHECKBOX", .name = "K_COPY_AWARD15", .id = 128, .dlu = {106, 178, 87, 11}, .caption = "Award15", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get value from prev. QSO", .helpContext = "Award15 vom vorherigen QSO"},
    {.className = "RADIOBUTTONGROUP", .name = "K_COPY_FIELDS_UN", .id = 129, .dlu = {206, 6, 107, 55}, .textId = 928, .caption = "Übernahme", .font = kFont, .textColor = kBlack, .helpContext = "k_copy_fields_un"},
    {.className = "RADIOBUTTON", .name = "K_COPY_FIELDS_AUTO_PB", .id = 130, .dlu = {213, 24, 93, 11}, .textId = 917, .caption = "automatisch", .style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFont, .textColor = kBlack, .tooltip = "get values from prev QSO automatically", .helpContext = "Übernahme vom vorherigen QSO"},
    {.className = "RADIOBUTTON", .name = "K_COPY_FIELDS_MANU_PB", .id = 131, .dlu = {213, 43, 93, 11}, .textId = 916, .caption = "manuell", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get values from prev. QSO manuallly", .helpContext = "Übernahme vom vorherigen QSO"},
    {.className = "RADIOBUTTONGROUP", .name = "K_COPY_FLD", .id = 132, .dlu = {206, 67, 107, 56}, .textId = 927, .caption = "Felder", .font = kFont, .textColor = kBlack, .helpContext = "k_copy_fld"},
    {.className = "RADIOBUTTON", .name = "K_COPY_FIELDS_ALL_PB", .id = 133, .dlu = {213, 86, 93, 11}, .textId = 915, .caption = "alle", .style = gui::WS_TABSTOP | gui::WS_GROUP, .font = kFont, .textColor = kBlack, .tooltip = "get all fields", .helpContext = "Felder vom vorherigen QSO"},
    {.className = "RADIOBUTTON", .name = "K_COPY_FIELDS_SEL_PB", .id = 134, .dlu = {213, 104, 94, 11}, .textId = 914, .caption = "ergänzen", .style = gui::WS_TABSTOP, .font = kFont, .textColor = kBlack, .tooltip = "get fields not yet filled", .helpContext = "Felder vom vorherigen QSO"},
    {.className = "PUSHBUTTON", .name = "SAVE_PB", .id = 135, .dlu = {206, 178, 107, 18}, .textId = 925, .caption = "&Speichern", .font = kFont, .tooltip = "save selections", .helpContext = "k_copy_save_pb"},
};
// clang-format on

constexpr gui::LayoutSpec kLayout{.name = "k_copy_prev_qso_vo",
                                  .dlu = {319, 202},
                                  .textId = 1773,
                                  .caption = "Copy QSO",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedKCopyPrevQsoVo{&kLayout};

}  // namespace k_copy_prev_qso_vo
}  // namespace

const gui::LayoutSpec& copyFieldsLayout() {
  return k_copy_prev_qso_vo::kLayout;
}

K_COPY_PREV_QSO_VO::K_COPY_PREV_QSO_VO(gui::Window* owner)
    : gui::DataDialog(owner, &k_copy_prev_qso_vo::kLayout) {
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_COPY_FIELDS_UN")))
    group->fillUsing({{button("K_COPY_FIELDS_AUTO_PB"), xbase::Value("k_copy_fields_auto_pb")},
                      {button("K_COPY_FIELDS_MANU_PB"), xbase::Value("k_copy_fields_manu_pb")}});
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("K_COPY_FLD")))
    group->fillUsing({{button("K_COPY_FIELDS_ALL_PB"), xbase::Value("k_copy_fields_all_pb")},
                      {button("K_COPY_FIELDS_SEL_PB"), xbase::Value("k_copy_fields_sel_pb")}});
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol K_COPY_PREV_QSO_VO::className() const {
  static const xbase::Symbol name("K_COPY_PREV_QSO_VO");
  return name;
}

}  // namespace config

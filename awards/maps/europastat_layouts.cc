#include "awards/maps/europastat_layouts.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/xbase/date.h"

namespace awards::maps {
namespace {
namespace europastat_layouts {

namespace rows = gui::control_rows;
using rows::checkBox;
using rows::edit;
using rows::groupBox;
using rows::listBox;
using rows::pushButton;

constexpr gui::FontSpec kBold = rows::kMsSansSerifBold;
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kTab = gui::WS_TABSTOP;

constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view caption, gui::ControlSpec x = {}) {
  if (!x.textColor) x.textColor = kBlack;
  return rows::control("VXFIXEDTEXT", name, id, dlu, textId, caption, x);
}
constexpr gui::ControlSpec corner(std::string_view name, int id, gui::Rect dlu,
                                  std::string_view tooltip = {}) {
  return edit("SLEBACKGROUND", name, id, dlu,
              {.style = kTab, .picture = "####", .tooltip = tooltip});
}

constexpr gui::ControlSpec kSelectControls[] = {
    groupBox("EL_SEL_GB", 100, {6, 6, 340, 197}, 1309, "Auswahl", {.font = kBold}),
    edit("DATESLE", "EL_SEL_DATE1SLE", 101, {66, 49, 67, 12},
         {.style = kTab, .picture = "99.99.9999", .tooltip = "Begin date"}),
    edit("DATESLE", "EL_SEL_DATE2SLE", 102, {66, 61, 67, 12},
         {.style = kTab, .picture = "99.99.9999", .tooltip = "End date"}),
    label("EL_SELQSOSTXT", 103, {20, 18, 260, 12}, 0, "Logbucheinträge", {.textColor = kBlue}),
    label("EL_SEL_DATUMTXT", 104, {20, 36, 113, 13}, 1311, "Auswertung", {.font = kBold}),
    label("EL_SEL_BISTXT", 105, {33, 61, 27, 12}, 1312, "bis"),
    label("EL_SEL_BANDTXT", 106, {280, 36, 53, 13}, 0, "Band",
          {.style = gui::SS_CENTER, .font = kBold}),
    label("EL_SEL_MODETXT", 107, {220, 36, 53, 13}, 0, "Mode",
          {.style = gui::SS_CENTER, .font = kBold}),
    label("EL_SEL_VONTXT", 108, {33, 49, 27, 12}, 1313, "vom"),
    corner("EL_SEL_XMINSLE", 109, {93, 98, 40, 12}, "Left X corner"),
    corner("EL_SEL_YMINSLE", 110, {93, 110, 40, 13}, "Left Y corner"),
    corner("EL_SEL_XMAXSLE", 111, {93, 123, 40, 12}, "Right X corner"),
    corner("EL_SEL_YMAXSLE", 112, {93, 135, 40, 12}, "Right Y corner"),
    checkBox("ELLOCATORCB", 113, {20, 160, 113, 12}, 1316, "Locator in all fields",
             {.style = kTab, .tooltip = "Write locator in all fields"}),
    checkBox("ELLOCATORCOUNTCB", 114, {20, 172, 113, 12}, 2362, "Draw Locator count",
             {.style = kTab, .tooltip = "Draw locator count on Map"}),
    checkBox("ELPRINTCB", 115, {20, 184, 113, 12}, 1315, "Drucken",
             {.style = kTab, .tooltip = "Print Map"}),
    checkBox("ELREGIONCB", 116, {146, 36, 67, 13}, 2141, "Region", {.style = kTab, .font = kBold}),
    listBox("ELREGIONLB", 117, {146, 49, 67, 111}, {.style = kTab}),
    listBox("ELMODELB", 118, {220, 49, 53, 111}, {.style = kTab}),
    listBox("ELBANDLB", 119, {280, 49, 53, 111}, {.style = kTab}),
    label("EL_SEL_KOORDTXT", 120, {20, 86, 113, 12}, 1317, "Coordinates", {.font = kBold}),
    label("EL_SEL_XMINTXT", 121, {20, 98, 66, 12}, 1318, "X linke Ecke"),
    label("EL_SEL_YMINTXT", 122, {20, 110, 66, 13}, 1319, "Y linke Ecke"),
    label("EL_SEL_XMAXTXT", 123, {20, 123, 66, 12}, 1320, "X rechte Ecke"),
    label("EL_SEL_YMAXTXT", 124, {20, 135, 66, 12}, 1321, "Y rechte Ecke"),
    groupBox("DIPLHOMEQTHGB", 125, {146, 166, 187, 30}, 1762, "HomeQTH", {.font = kBold}),
    checkBox("DIPLALLHOMEQTHCB", 126, {153, 178, 67, 12}, 1757, "Benutze alle",
             {.style = kTab, .tooltip = "Use all Home QTHs"}),
    edit("SLEBACKGROUND", "DIPLHOMEQTHSLE", 127, {300, 178, 26, 12},
         {.style = kTab, .picture = "99", .textLimit = 2, .tooltip = "Home QTH #"}),
    label("DIPLHOMEQTHNRTEXT", 128, {226, 178, 67, 12}, 1761, "Home QTH#",
          {.style = gui::SS_RIGHT}),
    pushButton("ELSAVEPB", 129, {6, 209, 60, 12}, 2142, "S&ichern",
               {.style = kTab, .font = kBold, .tooltip = "Save coordinates"}),
    pushButton("ELSTARTPB", 130, {286, 209, 60, 12}, 2143, "&Start",
               {.style = kTab | gui::WS_DISABLED, .font = kBold, .tooltip = "Start evaluation"}),
};

constexpr gui::FontSpec kSearchBold = rows::kBoldFont;

constexpr gui::ControlSpec kSearchControls[] = {
    groupBox("EL_SEL_GB", 100, {6, 6, 207, 166}, 1309, "Auswahl", {.font = kSearchBold}),
    groupBox("EL_SELCOORGB", 101, {13, 18, 120, 68}, 1317, "Coordinates", {.font = kSearchBold}),
    corner("EL_SEL_XMINSLE", 102, {86, 30, 40, 13}),
    corner("EL_SEL_YMINSLE", 103, {86, 43, 40, 12}),
    corner("EL_SEL_XMAXSLE", 104, {86, 55, 40, 12}),
    corner("EL_SEL_YMAXSLE", 105, {86, 67, 40, 13}),
    groupBox("EL_SELQRBGB", 106, {13, 86, 120, 30}, 2308, "QRB Grafik", {.font = kSearchBold}),
    checkBox("EL_LINECB", 107, {20, 98, 106, 12}, 2309, "Linien",
             {.style = kTab | gui::WS_DISABLED}),
    groupBox("GROUPBOX3", 108, {13, 116, 120, 50}, 0, ""),
    checkBox("ELLOCATORCB", 109, {20, 123, 106, 12}, 1316, "Locator in all fields",
             {.style = kTab, .tooltip = "Write locator in all fields"}),
    checkBox("ELLOCATORCOUNTCB", 110, {20, 135, 106, 12}, 2362, "Draw locator count",
             {.style = kTab | gui::WS_DISABLED, .tooltip = "Draw locator count on Map"}),
    checkBox("ELPRINTCB", 111, {20, 147, 106, 13}, 1315, "Drucken",
             {.style = kTab, .tooltip = "Print Map"}),
    checkBox("ELREGIONCB", 112, {140, 18, 66, 12}, 2141, "Region", {.style = kTab}),
    listBox("ELREGIONLB", 113, {140, 30, 66, 136}, {.style = kTab}),
    label("EL_SEL_XMINTXT", 114, {20, 30, 66, 13}, 1318, "X linke Ecke"),
    label("EL_SEL_YMINTXT", 115, {20, 43, 66, 12}, 1319, "Y linke Ecke"),
    label("EL_SEL_XMAXTXT", 116, {20, 55, 66, 12}, 1320, "X rechte Ecke"),
    label("EL_SEL_YMAXTXT", 117, {20, 67, 66, 13}, 1321, "Y rechte Ecke"),
    pushButton("ELSAVEPB", 118, {6, 178, 67, 12}, 2142, "S&ichern",
               {.style = kTab, .font = kSearchBold, .tooltip = "Save coordinates"}),
    pushButton("ELSTARTPB", 119, {146, 178, 67, 12}, 2143, "&Start",
               {.style = kTab, .font = kSearchBold}),
};

constexpr gui::LayoutSpec kSelectLayout{.name = "EUROPASTATSELECT_VO",
                                        .dlu = {352, 228},
                                        .textId = 1314,
                                        .caption = "Europa Stat.",
                                        .font = rows::kDialogFont,
                                        .controls = kSelectControls};
constexpr gui::LayoutSpec kSearchLayout{.name = "EUROPASTATSEARCH_VO",
                                        .dlu = {219, 196},
                                        .textId = 1314,
                                        .caption = "Europa Stat.",
                                        .font = rows::kDialogFont,
                                        .controls = kSearchControls};

}  // namespace europastat_layouts
}  // namespace

const gui::LayoutSpec& euroStatSelectLayout() {
  return europastat_layouts::kSelectLayout;
}
const gui::LayoutSpec& euroStatSearchLayout() {
  return europastat_layouts::kSearchLayout;
}

EuroStatLayout::EuroStatLayout(gui::Window* owner, const gui::LayoutSpec* layout,
                               table::DbServer* server)
    : gui::DataDialog(owner, layout, server, false) {
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

EUROPASTATSELECT_VO::EUROPASTATSELECT_VO(gui::Window* owner, int, table::DbServer* server,
                                         xbase::Value)
    : EuroStatLayout(owner, &europastat_layouts::kSelectLayout, server) {
  // The layout's picture is the European one; the fields hold the date format in force.
  for (const char* name : {"EL_SEL_DATE1SLE", "EL_SEL_DATE2SLE"})
    if (auto* field = dynamic_cast<gui::Edit*>(control(name)))
      field->setPicture(xbase::datePicture());
}

xbase::Symbol EUROPASTATSELECT_VO::className() const {
  static const xbase::Symbol name("EUROPASTATSELECT_VO");
  return name;
}

EUROPASTATSEARCH_VO::EUROPASTATSEARCH_VO(gui::Window* owner, int, table::DbServer* server,
                                         xbase::Value)
    : EuroStatLayout(owner, &europastat_layouts::kSearchLayout, server) {}

xbase::Symbol EUROPASTATSEARCH_VO::className() const {
  static const xbase::Symbol name("EUROPASTATSEARCH_VO");
  return name;
}

}  // namespace awards::maps

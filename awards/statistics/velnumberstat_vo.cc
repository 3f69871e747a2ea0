#include "awards/statistics/velnumberstat_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"

namespace awards::statistics {
namespace {
namespace velnumberstat_vo {

namespace rows = gui::control_rows;

using gui::ControlSpec;

constexpr gui::FontSpec kFont1{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kFont2{.face = "MS Sans Serif", .points = 10};
constexpr gui::FontSpec kFont3{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

constexpr ControlSpec kControls[] = {
    rows::groupBox("VELSTATSELBANDLB", 100, {6, 24, 60, 154}, 0, "Band", {.font = kFont1}),
    rows::listBox("VELSTATSELBANDBOX", 101, {13, 36, 47, 136},
                  {.style = gui::WS_TABSTOP | gui::LBS_NOTIFY | gui::LBS_MULTIPLESEL,
                   .tooltip = "Select band to include"}),
    rows::groupBox("VELSTATSELGB", 102, {73, 24, 153, 105}, 1788, "Selection", {.font = kFont1}),
    rows::checkBox("VELSTATCSCB", 103, {80, 36, 140, 13}, 1789, "# of Callsigns",
                   {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Count callsigns"}),
    rows::checkBox(
        "VELSTATDOKCB", 104, {80, 55, 140, 12}, 1790, "# of DOKs/Regions",
        {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Count DOKs/Regions"}),
    rows::checkBox("VELSTATSQUARECB", 105, {80, 73, 140, 13}, 1791, "# of Squares",
                   {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Count squares"}),
    rows::checkBox("VELSTATLOCATORCB", 106, {80, 92, 140, 12}, 1792, "# of Locatoren",
                   {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Count locators"}),
    rows::checkBox("VELSTATCOUNTRYCB", 107, {80, 110, 140, 13}, 1793, "# of Länder",
                   {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Count countries"}),
    rows::groupBox("VELSTATWKDGB", 108, {233, 24, 60, 105}, 1794, "Worked", {.font = kFont1}),
    rows::groupBox("VELSTATCFDGB", 109, {300, 24, 60, 105}, 1795, "Confirmed", {.font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATLOGSTXT", 110, {6, 6, 354, 12}, 0, "Lobgucheinträge",
                  {.style = gui::SS_LEFT, .font = kFont2, .textColor = kBlue}),
    rows::control("VXFIXEDTEXT", "VELSTATSTATUSTXT", 111, {73, 166, 153, 12}, 0, {},
                  {.style = gui::SS_LEFT, .textColor = kRed, .background = kWhite}),
    rows::control("VXFIXEDTEXT", "VELSTATCSWKD", 112, {240, 36, 46, 13}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATDOKWKD", 113, {240, 55, 46, 12}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATSQRWKD", 114, {240, 73, 46, 13}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATLOCWKD", 115, {240, 92, 46, 12}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATCOUNTRYWKD", 116, {240, 110, 46, 13}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATCSCFD", 117, {306, 36, 47, 13}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATDOKCFD", 118, {306, 55, 47, 12}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATSQRCFD", 119, {306, 73, 47, 13}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATLOCCFD", 120, {306, 92, 47, 12}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::control("VXFIXEDTEXT", "VELSTATCOUNTRYCFD", 121, {306, 110, 47, 13}, 0, "0",
                  {.style = gui::SS_RIGHT, .font = kFont1}),
    rows::groupBox("VELSTATSELMODEGB", 122, {73, 129, 53, 31}, 0, "Mode", {.font = kFont1}),
    rows::edit("SLEBACKGROUND", "VELSTATSELMODESLE", 123, {80, 141, 40, 12},
               {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                .picture = "!!!!!!!!",
                .textLimit = 8,
                .tooltip = "Select Mode"}),
    rows::pushButton("VELSTATSELALLPB", 124, {233, 166, 73, 12}, 1796, "&Alle Selektieren",
                     {.style = gui::WS_TABSTOP, .font = kFont3, .tooltip = "Select all 5 items"}),
    rows::checkBox("VELSTATPRINTCB", 125, {240, 141, 113, 12}, 1797, "Auswertung in Datei",
                   {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX,
                    .tooltip = "Create a list file in parallel"}),
    rows::groupBox("VELSTATSELGB1", 126, {233, 129, 127, 31}, 1925, "Datei", {.font = kFont1}),
    rows::pushButton("VELSTATSTARTPB", 127, {313, 166, 47, 12}, 2143, "&Start",
                     {.style = gui::WS_TABSTOP, .font = kFont1}),
    rows::checkBox(
        "CNFMDONLYCB", 128, {140, 141, 80, 12}, 1339, "confirmed only",
        {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Select only confirmed QSOs"}),
    rows::groupBox("GROUPBOX6", 129, {133, 129, 93, 31}, 0, "QSOs", {.font = kFont3}),
};

constexpr gui::LayoutSpec kLayout{.name = "VELNUMBERSTAT_VO",
                                  .dlu = {366, 188},
                                  .caption = "Velmar Reports",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace velnumberstat_vo
}  // namespace

VELNUMBERSTAT_VO::VELNUMBERSTAT_VO(gui::Window* owner)
    : DLGWINDOW(owner, true), layout_(*this, velnumberstat_vo::kLayout) {
  setCaption(layout_.caption());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("VELNUMBERSTAT_VO"), caption()));
  setIcon(framework::VELAICON());
  setSize(layout_.designSize());
}

xbase::Symbol VELNUMBERSTAT_VO::className() const {
  static const xbase::Symbol name("VELNUMBERSTAT_VO");
  return name;
}

void registerNumberStatLayout() {
  gui::registerLayout(velnumberstat_vo::kLayout);
}

}  // namespace awards::statistics

#include "awards/statistics/velgraphsel_vo.h"

#include <memory>

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"

namespace awards::statistics {
namespace {
namespace velgraphsel_vo {

constexpr gui::FontSpec kBold{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kBig{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;

constexpr gui::ControlSpec kControls[] = {
    {.className = "RADIOBUTTONGROUP",
     .name = "SELGRAPHRBGRP",
     .id = 100,
     .dlu = {6, 6, 140, 80},
     .textId = 1800,
     .caption = "Graphic",
     .style = gui::WS_GROUP,
     .font = kBold},
    {.className = "RADIOBUTTON",
     .name = "BANDSTATRB",
     .id = 101,
     .dlu = {13, 18, 120, 12},
     .textId = 1780,
     .caption = "Band Stat",
     .style = gui::WS_TABSTOP | gui::WS_GROUP},
    {.className = "RADIOBUTTON",
     .name = "QSOSTATRB",
     .id = 102,
     .dlu = {13, 30, 120, 13},
     .textId = 1781,
     .caption = "QSO Stat"},
    {.className = "RADIOBUTTON",
     .name = "SWQRBSTATRB",
     .id = 103,
     .dlu = {13, 43, 120, 12},
     .textId = 1782,
     .caption = "SW QRB Stat"},
    {.className = "RADIOBUTTON",
     .name = "VHFQRBSTATRB",
     .id = 104,
     .dlu = {13, 55, 120, 12},
     .textId = 1783,
     .caption = "VHF QRB Stat"},
    {.className = "RADIOBUTTON",
     .name = "CONTSTATRB",
     .id = 105,
     .dlu = {13, 67, 120, 13},
     .textId = 1784,
     .caption = "QSOs Continent"},
    {.className = "GROUPBOX",
     .name = "GRAPHSELXAXISGB",
     .id = 117,
     .dlu = {6, 92, 140, 31},
     .caption = "QRB Defaults X-Axis",
     .font = kBold},
    {.className = "PUSHBUTTON",
     .name = "GRAPHSELKWPB",
     .id = 118,
     .dlu = {13, 104, 60, 12},
     .caption = "&Short wave",
     .style = gui::WS_TABSTOP | gui::WS_DISABLED},
    {.className = "PUSHBUTTON",
     .name = "GRAPHSELVHFPB",
     .id = 119,
     .dlu = {80, 104, 60, 12},
     .caption = "&VHF/SHF",
     .style = gui::WS_TABSTOP | gui::WS_DISABLED},
    {.className = "GROUPBOX",
     .name = "GRAPHSELDATEGB",
     .id = 106,
     .dlu = {6, 129, 140, 55},
     .textId = 1760,
     .caption = "Date",
     .font = kBold},
    {.className = "VXFIXEDTEXT",
     .name = "GRAPHSELDATE1TEXT",
     .id = 115,
     .dlu = {13, 141, 47, 12},
     .caption = "01.01.2000",
     .textColor = kBlue},
    {.className = "VXFIXEDTEXT",
     .name = "GRAPHSELDATE2TEXT",
     .id = 116,
     .dlu = {80, 141, 46, 12},
     .caption = "31.12.2000",
     .textColor = kBlue},
    {.className = "DATESLE",
     .name = "GRAPHSELDATE1SLE",
     .id = 107,
     .dlu = {13, 153, 63, 13},
     .style = gui::WS_TABSTOP,
     .picture = "99.99.9999"},
    {.className = "DATESLE",
     .name = "GRAPHSELDATE2SLE",
     .id = 108,
     .dlu = {80, 153, 63, 13},
     .style = gui::WS_TABSTOP,
     .picture = "99.99.9999"},
    {.className = "CHECKBOX",
     .name = "GRAPHSEL1YEARCB",
     .id = 109,
     .dlu = {13, 166, 113, 12},
     .textId = 1785,
     .caption = "1 Jahr",
     .style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX},
    {.className = "GROUPBOX",
     .name = "GRAPHSELMODEGB",
     .id = 110,
     .dlu = {6, 190, 140, 31},
     .caption = "Mode",
     .font = kBold},
    {.className = "SLEBACKGROUND",
     .name = "GRAPHSELMODESLE",
     .id = 111,
     .dlu = {13, 203, 53, 12},
     .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
     .picture = "!!!!!!!!",
     .textLimit = 8},
    {.className = "GROUPBOX",
     .name = "GRAPHSELBANDLB",
     .id = 112,
     .dlu = {153, 6, 73, 178},
     .caption = "Band(s)",
     .font = kBold},
    {.className = "LISTBOX",
     .name = "GRAPHSELBANDBOX",
     .id = 113,
     .dlu = {160, 18, 60, 160},
     .style = gui::WS_TABSTOP | gui::LBS_NOTIFY | gui::LBS_MULTIPLESEL,
     .tooltip = "Select bands to include"},
    {.className = "PUSHBUTTON",
     .name = "GRAPHSELSTARTPB",
     .id = 114,
     .dlu = {153, 196, 73, 25},
     .textId = 2143,
     .caption = "&Start",
     .style = gui::WS_TABSTOP,
     .font = kBig},
};

constexpr gui::LayoutSpec kLayout{.name = "VelGraphSel_vo",
                                  .dlu = {232, 227},
                                  .caption = "QSO Statistic",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

constexpr const char* kKinds[] = {"BANDSTATRB", "QSOSTATRB", "SWQRBSTATRB", "VHFQRBSTATRB",
                                  "CONTSTATRB"};

}  // namespace velgraphsel_vo
}  // namespace

const gui::LayoutSpec& graphSelLayout() {
  return velgraphsel_vo::kLayout;
}

VELGRAPHSEL_VO::VELGRAPHSEL_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                               xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &velgraphsel_vo::kLayout) {
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("SELGRAPHRBGRP"))) {
    std::vector<std::pair<gui::RadioButton*, xbase::Value>> pairs;
    for (int i = 0; i < 5; ++i)
      pairs.emplace_back(dynamic_cast<gui::RadioButton*>(control(velgraphsel_vo::kKinds[i])),
                         xbase::Value(std::to_string(i + 1)));
    group->fillUsing(pairs);
  }
  for (const char* date : {"GRAPHSELDATE1SLE", "GRAPHSELDATE2SLE"})
    if (auto* edit = dynamic_cast<gui::Edit*>(control(date)))
      edit->setOverwrite(gui::Edit::Overwrite::kAlways);
  if (auto* mode = dynamic_cast<gui::Edit*>(control("GRAPHSELMODESLE")))
    mode->setOverwrite(gui::Edit::Overwrite::kOnKey);
  const std::string title = layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("VELGRAPHSEL_VO"), title));
  setFormKeys(FormKeys::kEnterAndArrows);
  setIcon(framework::VELAICON());
  if (server) use(*server);
}

xbase::Symbol VELGRAPHSEL_VO::className() const {
  static const xbase::Symbol name("VELGRAPHSEL_VO");
  return name;
}

}  // namespace awards::statistics

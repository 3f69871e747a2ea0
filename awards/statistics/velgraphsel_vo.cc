#include "awards/statistics/velgraphsel_vo.h"

#include <memory>

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/date.h"

namespace awards::statistics {
namespace {
namespace velgraphsel_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kBig{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;

constexpr gui::ControlSpec kControls[] = {
    rows::radioGroup("SELGRAPHRBGRP", 100, {6, 6, 140, 80}, 1800, "Graphic",
                     {.style = gui::WS_GROUP, .font = kBold}),
    rows::radioButton("BANDSTATRB", 101, {13, 18, 120, 12}, 1780, "Band Stat",
                      {.style = gui::WS_TABSTOP | gui::WS_GROUP}),
    rows::radioButton("QSOSTATRB", 102, {13, 30, 120, 13}, 1781, "QSO Stat"),
    rows::radioButton("SWQRBSTATRB", 103, {13, 43, 120, 12}, 1782, "SW QRB Stat"),
    rows::radioButton("VHFQRBSTATRB", 104, {13, 55, 120, 12}, 1783, "VHF QRB Stat"),
    rows::radioButton("CONTSTATRB", 105, {13, 67, 120, 13}, 1784, "QSOs Continent"),
    rows::groupBox("GRAPHSELXAXISGB", 117, {6, 92, 140, 31}, 0, "QRB Defaults X-Axis",
                   {.font = kBold}),
    rows::pushButton("GRAPHSELKWPB", 118, {13, 104, 60, 12}, 0, "&Short wave",
                     {.style = gui::WS_TABSTOP | gui::WS_DISABLED}),
    rows::pushButton("GRAPHSELVHFPB", 119, {80, 104, 60, 12}, 0, "&VHF/SHF",
                     {.style = gui::WS_TABSTOP | gui::WS_DISABLED}),
    rows::groupBox("GRAPHSELDATEGB", 106, {6, 129, 140, 55}, 1760, "Date", {.font = kBold}),
    rows::control("VXFIXEDTEXT", "GRAPHSELDATE1TEXT", 115, {13, 141, 47, 12}, 0, "01.01.2000",
                  {.textColor = kBlue}),
    rows::control("VXFIXEDTEXT", "GRAPHSELDATE2TEXT", 116, {80, 141, 46, 12}, 0, "31.12.2000",
                  {.textColor = kBlue}),
    rows::control("DATESLE", "GRAPHSELDATE1SLE", 107, {13, 153, 63, 13}, 0, {},
                  {.style = gui::WS_TABSTOP, .picture = "99.99.9999"}),
    rows::control("DATESLE", "GRAPHSELDATE2SLE", 108, {80, 153, 63, 13}, 0, {},
                  {.style = gui::WS_TABSTOP, .picture = "99.99.9999"}),
    rows::checkBox("GRAPHSEL1YEARCB", 109, {13, 166, 113, 12}, 1785, "1 Jahr",
                   {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX}),
    rows::groupBox("GRAPHSELMODEGB", 110, {6, 190, 140, 31}, 0, "Mode", {.font = kBold}),
    rows::edit(
        "SLEBACKGROUND", "GRAPHSELMODESLE", 111, {13, 203, 53, 12},
        {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL, .picture = "!!!!!!!!", .textLimit = 8}),
    rows::groupBox("GRAPHSELBANDLB", 112, {153, 6, 73, 178}, 0, "Band(s)", {.font = kBold}),
    rows::listBox("GRAPHSELBANDBOX", 113, {160, 18, 60, 160},
                  {.style = gui::WS_TABSTOP | gui::LBS_NOTIFY | gui::LBS_MULTIPLESEL,
                   .tooltip = "Select bands to include"}),
    rows::pushButton("GRAPHSELSTARTPB", 114, {153, 196, 73, 25}, 2143, "&Start",
                     {.style = gui::WS_TABSTOP, .font = kBig}),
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
    if (auto* edit = dynamic_cast<gui::Edit*>(control(date))) {
      edit->setOverwrite(gui::Edit::Overwrite::kAlways);
      // The layout's picture is the European one; the fields hold the date format in force.
      edit->setPicture(xbase::datePicture());
    }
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

#include "contest/layouts/tabcontestuhf_vo.h"

#include "contest/layouts/contest_controls.h"

#include <memory>

#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/listbox.h"

namespace contest {

namespace {

using gui::ControlSpec;

constexpr gui::FontSpec kBold = kContestBold;
constexpr gui::FontSpec kLarge{
    .face = "Microsoft Sans Serif", .points = 20, .weight = gui::FW_BOLD};

constexpr ControlSpec kControls[] = {
    {.className = "SLEBACKGROUND",
     .name = "UHFCONTESTLOCATORSLE",
     .id = 101,
     .dlu = {100, 86, 53, 11},
     .style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
     .font = kBold,
     .picture = "!!!!!!",
     .textLimit = 6,
     .tooltip = "Contest Locator"},
    {.className = "VXFIXEDTEXT",
     .name = "UHFGROUPTXT",
     .id = 102,
     .dlu = {180, 30, 60, 25},
     .style = gui::SS_CENTER,
     .font = kLarge},
    {.className = "LISTBOX",
     .name = "UHFCONTESTBANDLB",
     .id = 103,
     .dlu = {13, 18, 73, 86},
     .style = gui::WS_TABSTOP | gui::LBS_NOTIFY},
    contestRadio(105, "UHFSINGLEOPRB", {106, 24, 40, 12}, "S&ingle", "Single Operator Contest"),
    contestRadio(106, "UHFMULTIOPRB", {106, 43, 40, 12}, "M&ulti", "Multi Operator Contest"),
    {.className = "GROUPBOX",
     .name = "UHFGROUPGB",
     .id = 107,
     .dlu = {166, 6, 87, 61},
     .textId = 2000,
     .caption = "Evaluation Group",
     .font = kBold},
    {.className = "FIXEDTEXT",
     .name = "FIXEDTEXT1",
     .id = 108,
     .dlu = {13, 6, 67, 12},
     .caption = "Contest Band",
     .style = gui::SS_LEFT,
     .font = kBold},
    {.className = "PUSHBUTTON",
     .name = "UHFCONTESTSTARTPB",
     .id = 109,
     .dlu = {206, 92, 47, 12},
     .caption = "&Start",
     .style = gui::BS_PUSHBUTTON,
     .font = kBold,
     .tooltip = "Start evaluation"},
    contestRadioGroup(100, "UHFOPMODERBG1", {93, 73, 67, 31}, "Locator"),
    contestRadioGroup(104, "UHFOPMODERBG", {93, 6, 67, 61}, "Operator Mode"),
};

constexpr gui::LayoutSpec kLayout{.name = "tabContestUHF_vo",
                                  .dlu = {259, 110},
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& tabContestUhfLayout() {
  return kLayout;
}

TABCONTESTUHF_VO::TABCONTESTUHF_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &kLayout, server) {
  UHFCONTESTLOCATORSLE = dynamic_cast<gui::SingleLineEdit*>(layout().control(101));
  UHFGROUPTXT = layout().control(102);
  UHFCONTESTBANDLB = dynamic_cast<gui::ListBox*>(layout().control(103));
  UHFSINGLEOPRB = dynamic_cast<gui::RadioButton*>(layout().control(105));
  UHFMULTIOPRB = dynamic_cast<gui::RadioButton*>(layout().control(106));
  UHFOPMODERBG1 = dynamic_cast<gui::RadioButtonGroup*>(layout().control(100));
  UHFOPMODERBG = dynamic_cast<gui::RadioButtonGroup*>(layout().control(104));
  UHFCONTESTSTARTPB = dynamic_cast<gui::PushButton*>(layout().control(109));
  if (UHFOPMODERBG)
    UHFOPMODERBG->fillUsing({{UHFSINGLEOPRB, xbase::Value("UhfSingleOpRB")},
                             {UHFMULTIOPRB, xbase::Value("UhfMultiOpRB")}});
  setCaption("");
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("TABCONTESTUHF_VO"), std::string()));
}

xbase::Symbol TABCONTESTUHF_VO::className() const {
  static const xbase::Symbol name("TABCONTESTUHF_VO");
  return name;
}

}  // namespace contest

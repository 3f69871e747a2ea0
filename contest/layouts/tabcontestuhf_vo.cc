/*
 * Lays out the VHF/UHF page and builds it on the TABWINDOW base from a constant control table. The
 * constructor stores pointers to the controls by id and then gives the operator-mode group its two
 * buttons, so the button lookups have to come before that step. No bands are put into the list
 * here, and the text of the evaluation group starts empty.
 */
#include "contest/layouts/tabcontestuhf_vo.h"

#include "contest/layouts/contest_controls.h"

#include <memory>

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/listbox.h"

namespace contest {

namespace {
namespace tabcontestuhf_vo {

using namespace gui::control_rows;
// Declared here, so that no edit() of another file compiled in the same unit hides it.
using gui::control_rows::edit;

using gui::ControlSpec;

constexpr gui::FontSpec kBold = kContestBold;
// Used for UHFGROUPTXT alone; its 60 by 25 field is sized for text this large, so a bigger font
// needs a bigger field.
constexpr gui::FontSpec kLarge{
    .face = "Microsoft Sans Serif", .points = 20, .weight = gui::FW_BOLD};

// Two controls come from contestRadioGroup(), but only 104 holds radio buttons. Group 100,
// captioned "Locator", merely frames the locator edit: the edit spans x 100 to 153 and y 86 to 97,
// inside the frame's 93 to 160 and 73 to 104.
constexpr ControlSpec kControls[] = {
    edit("SLEBACKGROUND", "UHFCONTESTLOCATORSLE", 101, {100, 86, 53, 11},
         {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
          .font = kBold,
          .picture = "!!!!!!",
          .textLimit = 6,
          .tooltip = "Contest Locator"}),
    control("VXFIXEDTEXT", "UHFGROUPTXT", 102, {180, 30, 60, 25}, 0, "",
            {.style = gui::SS_CENTER, .font = kLarge}),
    listBox("UHFCONTESTBANDLB", 103, {13, 18, 73, 86},
            {.style = gui::WS_TABSTOP | gui::LBS_NOTIFY}),
    contestRadio(105, "UHFSINGLEOPRB", {106, 24, 40, 12}, "S&ingle", "Single Operator Contest"),
    contestRadio(106, "UHFMULTIOPRB", {106, 43, 40, 12}, "M&ulti", "Multi Operator Contest"),
    groupBox("UHFGROUPGB", 107, {166, 6, 87, 61}, 2000, "Evaluation Group", {.font = kBold}),
    fixedText("FIXEDTEXT1", 108, {13, 6, 67, 12}, 0, "Contest Band",
              {.style = gui::SS_LEFT, .font = kBold}),
    pushButton("UHFCONTESTSTARTPB", 109, {206, 92, 47, 12}, 0, "&Start",
               {.style = gui::BS_PUSHBUTTON, .font = kBold, .tooltip = "Start evaluation"}),
    contestRadioGroup(100, "UHFOPMODERBG1", {93, 73, 67, 31}, "Locator"),
    contestRadioGroup(104, "UHFOPMODERBG", {93, 6, 67, 61}, "Operator Mode"),
};

constexpr gui::LayoutSpec kLayout{
    .name = "tabContestUHF_vo", .dlu = {259, 110}, .font = kDialogFont, .controls = kControls};

}  // namespace tabcontestuhf_vo
}  // namespace

const gui::LayoutSpec& tabContestUhfLayout() {
  return tabcontestuhf_vo::kLayout;
}

TABCONTESTUHF_VO::TABCONTESTUHF_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &tabcontestuhf_vo::kLayout, server) {
  UHFCONTESTLOCATORSLE = dynamic_cast<gui::SingleLineEdit*>(layout().control(101));
  // Kept as a plain Window without a cast, so unlike its neighbours this member is not null merely
  // because the control has an unexpected type.
  UHFGROUPTXT = layout().control(102);
  UHFCONTESTBANDLB = dynamic_cast<gui::ListBox*>(layout().control(103));
  UHFSINGLEOPRB = dynamic_cast<gui::RadioButton*>(layout().control(105));
  UHFMULTIOPRB = dynamic_cast<gui::RadioButton*>(layout().control(106));
  UHFOPMODERBG1 = dynamic_cast<gui::RadioButtonGroup*>(layout().control(100));
  UHFOPMODERBG = dynamic_cast<gui::RadioButtonGroup*>(layout().control(104));
  UHFCONTESTSTARTPB = dynamic_cast<gui::PushButton*>(layout().control(109));
  // Only the operator-mode group gets values; UHFOPMODERBG1 is left without buttons. The strings
  // are in mixed case, "UhfSingleOpRB" for the control UHFSINGLEOPRB, and are what code reading
  // the mode has to compare with.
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

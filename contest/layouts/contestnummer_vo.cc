/*
 * Describes the contest serial number window as a constant table of controls and builds the window
 * from it. The constructor hands the table to the DTAWINDOW base, which must have made the
 * controls before the constructor body looks them up by id and keeps typed pointers to them. The
 * ids in the table and in the constructor therefore have to change together. The mode group gets
 * its buttons and their values only after both buttons have been looked up.
 */
#include "contest/layouts/contestnummer_vo.h"

#include <memory>
#include <string>

#include "contest/cccontesttext.h"
#include "contest/layouts/contest_controls.h"
#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"

namespace contest {

namespace {
namespace contestnummer_vo {

using namespace gui::control_rows;

using gui::ControlSpec;

constexpr ControlSpec kControls[] = {
    control("CCCONTESTTEXT", "CCCONTESTTEXT", 100, {6, 6, 120, 61}, 0, "",
            {.ownerAlignment = gui::kFollowOwnerSize}),
    radioGroup("MODERBG", 101, {6, 67, 74, 31}, 0, "Mode", {.style = gui::WS_GROUP}),
    radioButton("CWRB", 102, {13, 80, 27, 11}, 0, "CW",
                {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerBottom}),
    radioButton("SSBRB", 103, {46, 80, 32, 11}, 0, "SSB",
                {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerBottom}),
    pushButton("REFRESHPB", 104, {86, 80, 40, 18}, 0, "&Refresh",
               {.style = gui::WS_TABSTOP | gui::WS_DISABLED | gui::BS_PUSHBUTTON,
                .ownerAlignment = gui::kFollowOwnerBottom}),
};

constexpr gui::LayoutSpec kLayout{.name = "ContestNummer_vo",
                                  .dlu = {132, 103},
                                  .caption = "Contest Serial Number",
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace contestnummer_vo
}  // namespace

const gui::LayoutSpec& contestNummerLayout() {
  return contestnummer_vo::kLayout;
}

CONTESTNUMMER_VO::CONTESTNUMMER_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &contestnummer_vo::kLayout, server) {
  // A cast gives null when the control found has another type, so users of these members must
  // allow for null.
  NUMBERTEXT = dynamic_cast<CCCONTESTTEXT*>(layout().control(100));
  MODERBG = dynamic_cast<gui::RadioButtonGroup*>(layout().control(101));
  CWRB = dynamic_cast<gui::RadioButton*>(layout().control(102));
  SSBRB = dynamic_cast<gui::RadioButton*>(layout().control(103));
  refreshButton = dynamic_cast<gui::PushButton*>(layout().control(104));
  // The value for SSB is spelled "SsbRB", unlike the control name SSBRB; code that compares the
  // mode by value meets this spelling.
  if (MODERBG) MODERBG->fillUsing({{CWRB, xbase::Value("CWRB")}, {SSBRB, xbase::Value("SsbRB")}});
  nameContestWindow(*this, "Contest Serial Number", "CONTESTNUMMER_VO");
}

xbase::Symbol CONTESTNUMMER_VO::className() const {
  static const xbase::Symbol name("CONTESTNUMMER_VO");
  return name;
}

}  // namespace contest

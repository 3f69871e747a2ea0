/*
 * Lays out the DIG QSO Party page and builds it on the TABWINDOW base from a constant control
 * table. After the base has the layout, the constructor picks out by id the controls that other
 * code works with and gives the section group its six buttons. The single section buttons are not
 * kept as members, so the chosen section is reached through the group. Ids in the table and the
 * constructor must stay in step.
 */
#include "contest/layouts/tabcontestdig_vo.h"

#include <memory>

#include "contest/layouts/contest_controls.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"

namespace contest {

namespace {
namespace tabcontestdig_vo {

using namespace gui::control_rows;
// Declared here, so that no edit() of another file compiled in the same unit hides it.
using gui::control_rows::edit;

using gui::ControlSpec;

constexpr gui::FontSpec kBold = kContestBold;

// Takes the id before the name, the reverse of fixedText(), and fills in the left-aligned style
// that both captions of the page share.
constexpr ControlSpec label(int id, std::string_view name, gui::Rect dlu,
                            std::string_view caption) {
  return fixedText(name, id, dlu, 0, caption, {.style = gui::SS_LEFT});
}

// The section buttons must keep the unbroken ids 101 to 106 in this order, as the constructor
// derives their values from the ids. The letters after "&" in the captions (O, C, V, H, F, W and S
// for Start) are all different; a new caption should take a free one, or two controls would share
// an access key.
constexpr ControlSpec kControls[] = {
    contestRadio(101, "DIGCONTESTFONERB", {20, 18, 66, 12}, "Shortwave F&ONE", "Shortwave Fone"),
    contestRadio(102, "DIGCONTESTCWRB", {20, 30, 66, 13}, "Shortwave &CW", "Shortwave CW"),
    contestRadio(103, "DIGCONTEST2MFONERB", {20, 43, 66, 12}, "&VHF 2m Mixed", "VHF 2 meter Fone"),
    contestRadio(104, "DIGCONTEST2MCWRB", {20, 55, 66, 12}, "V&HF 2m CW", "VHF 2 meter CW"),
    contestRadio(105, "DIGCONTEST70CMFONERB", {20, 67, 66, 13}, "VH&F 70cm Mixed",
                 "VHF 70 cm Fone"),
    contestRadio(106, "DIGCONTEST70CMCWRB", {20, 80, 66, 12}, "VHF 70cm C&W", "VHF 70 cm CW"),
    groupBox("GROUPBOX1", 107, {100, 6, 153, 80}, 0, "DIG Information",
             {.style = gui::WS_GROUP, .font = kBold}),
    edit("SLEBACKGROUND", "DIGCONTESTLOCATORSLE", 108, {140, 24, 66, 12},
         {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
          .font = kMsSansSerifBold,
          .picture = "!!!!!!",
          .textLimit = 6,
          .tooltip = "Contest Locator",
          .helpContext = "Contest Locator"}),
    edit("SLEBACKGROUND", "DIGCONTESTDIGSLE", 109, {140, 36, 66, 12},
         {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
          .font = kBold,
          .picture = "999999",
          .tooltip = "DIG Number"}),
    checkBox("DIGCERTIFICATECB", 110, {140, 55, 106, 12}, 0, "A certificate is requested",
             {.style = gui::WS_TABSTOP, .tooltip = "Request a certificate"}),
    label(111, "FIXEDTEXT8", {106, 24, 27, 12}, "Locator"),
    label(112, "FIXEDTEXT2", {106, 36, 27, 13}, "DIG"),
    pushButton("DIGCONTESTSTARTPB", 113, {206, 92, 47, 12}, 0, "&Start",
               {.style = gui::BS_PUSHBUTTON, .font = kBold, .tooltip = "Start Evaluation"}),
    contestRadioGroup(100, "DIGCONTESTRBG", {13, 6, 80, 98}, "Contest"),
};

constexpr gui::LayoutSpec kLayout{
    .name = "tabContestDIG_vo", .dlu = {259, 110}, .font = kDialogFont, .controls = kControls};

}  // namespace tabcontestdig_vo
}  // namespace

const gui::LayoutSpec& tabContestDigLayout() {
  return tabcontestdig_vo::kLayout;
}

TABCONTESTDIG_VO::TABCONTESTDIG_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &tabcontestdig_vo::kLayout, server) {
  // Each of these members is null if its control has another type, so check before use.
  DIGCONTESTLOCATORSLE = dynamic_cast<gui::SingleLineEdit*>(layout().control(108));
  DIGCONTESTDIGSLE = dynamic_cast<gui::SingleLineEdit*>(layout().control(109));
  DIGCERTIFICATECB = dynamic_cast<gui::CheckBox*>(layout().control(110));
  DIGCONTESTSTARTPB = dynamic_cast<gui::PushButton*>(layout().control(113));
  DIGCONTESTRBG = dynamic_cast<gui::RadioButtonGroup*>(layout().control(100));
  if (DIGCONTESTRBG) {
    std::vector<std::pair<gui::RadioButton*, xbase::Value>> pairs;
    // The value is the id less 100, as text: 101 gives "1" for Shortwave Fone and 104 gives "4"
    // for VHF 2m CW. Reordering the buttons would change the meaning of these values for code that
    // reads the group.
    for (int id = 101; id <= 106; ++id)
      pairs.emplace_back(dynamic_cast<gui::RadioButton*>(layout().control(id)),
                         xbase::Value(std::to_string(id - 100)));
    DIGCONTESTRBG->fillUsing(pairs);
  }
  setCaption("");
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("TABCONTESTDIG_VO"), std::string()));
  // TABCONTESTWPX_VO makes the same call, while the field-day and UHF pages do not and keep the
  // setting of their base.
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol TABCONTESTDIG_VO::className() const {
  static const xbase::Symbol name("TABCONTESTDIG_VO");
  return name;
}

}  // namespace contest

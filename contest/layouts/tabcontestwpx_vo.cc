/*
 * Lays out the WPX page and builds it on the TABWINDOW base from a constant control table. The
 * constructor first collects typed pointers by id and then fills two independent radio groups, one
 * for the operator mode and one for the print format, from the buttons just found. Moving a
 * fillUsing() call above the lookups would hand the group null buttons. Ids in the table and the
 * constructor must change together.
 */
#include "contest/layouts/tabcontestwpx_vo.h"

#include "contest/layouts/contest_controls.h"

#include <memory>

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/edit.h"
#include "platform/gui/hyperlabel.h"

namespace contest {

namespace {
namespace tabcontestwpx_vo {

using namespace gui::control_rows;
// Declared here, so that no edit() of another file compiled in the same unit hides it.
using gui::control_rows::edit;

using gui::ControlSpec;

constexpr gui::FontSpec kBold = kContestBold;

// Gives both edits of the page the same style and font. Picture and limit are separate arguments
// that nothing checks against each other, so the caller has to keep them equal in length, as with
// "!!" and 2 for the continent.
constexpr ControlSpec wpxEdit(int id, std::string_view name, gui::Rect dlu,
                              std::string_view picture, int limit, std::string_view tooltip) {
  return edit("SLEBACKGROUND", name, id, dlu,
              {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
               .font = kBold,
               .picture = picture,
               .textLimit = limit,
               .tooltip = tooltip});
}

// Id 100 is the group of buttons 101 and 102, and id 103 the group of 104 and 105. WPXINFORBG
// (107) is a plain group box around the two edits in spite of its ending, so it takes no values
// and has no member.
constexpr ControlSpec kControls[] = {
    contestRadio(101, "WPXSINGLEOPRB", {20, 18, 53, 12}, "S&ingle", "Single Operator mode"),
    contestRadio(102, "WPXMULTIOPRB", {20, 30, 53, 13}, "M&ulti", "Multi Operator mode"),
    contestRadio(104, "WPXLOGSHEETRB", {20, 67, 60, 13}, "&Log sheet", "Create WPX Log sheet"),
    contestRadio(105, "WPXCHECKLISTRB", {20, 80, 60, 12}, "&Check list", "Create WPX check list"),
    fixedText("CONTESTDXCCTXT", 106, {120, 24, 66, 12}, 0, "Contest DXCC", {.style = gui::SS_LEFT}),
    groupBox("WPXINFORBG", 107, {106, 6, 147, 61}, 0, "WPX Info", {.font = kBold}),
    wpxEdit(108, "WPXCONTESTDXCCSLE", {186, 24, 40, 12}, "!!!!!", 5, "Contest DXCC"),
    wpxEdit(109, "WPXCONTESTCNSLE", {186, 43, 40, 12}, "!!", 2, "Continent=AF,AS,EU,NA,OC,SA"),
    pushButton("WPXCONTESTSTARTPB", 110, {206, 92, 47, 12}, 0, "&Start",
               {.style = gui::BS_PUSHBUTTON, .font = kBold, .tooltip = "Start Evaluation"}),
    fixedText("CONTESTCNTXT", 111, {120, 43, 66, 12}, 0, "Contest Continent",
              {.style = gui::SS_LEFT}),
    contestRadioGroup(100, "WPXOPERATORRBG", {13, 6, 87, 43}, "Operator Mode"),
    contestRadioGroup(103, "WPXPRINTFORMATRBG", {13, 55, 87, 43}, "Print Format"),
};

constexpr gui::LayoutSpec kLayout{
    .name = "tabContestWPX_vo", .dlu = {258, 109}, .font = kDialogFont, .controls = kControls};

}  // namespace tabcontestwpx_vo
}  // namespace

const gui::LayoutSpec& tabContestWpxLayout() {
  return tabcontestwpx_vo::kLayout;
}

TABCONTESTWPX_VO::TABCONTESTWPX_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &tabcontestwpx_vo::kLayout, server) {
  // Returns the control uncast, so that each line below names the type it expects; a mismatch
  // leaves that member null.
  auto control = [this](int id) { return layout().control(id); };
  WPXSINGLEOPRB = dynamic_cast<gui::RadioButton*>(control(101));
  WPXMULTIOPRB = dynamic_cast<gui::RadioButton*>(control(102));
  WPXLOGSHEETRB = dynamic_cast<gui::RadioButton*>(control(104));
  WPXCHECKLISTRB = dynamic_cast<gui::RadioButton*>(control(105));
  WPXCONTESTDXCCSLE = dynamic_cast<gui::SingleLineEdit*>(control(108));
  WPXCONTESTCNSLE = dynamic_cast<gui::SingleLineEdit*>(control(109));
  WPXCONTESTSTARTPB = dynamic_cast<gui::PushButton*>(control(110));
  WPXOPERATORRBG = dynamic_cast<gui::RadioButtonGroup*>(control(100));
  WPXPRINTFORMATRBG = dynamic_cast<gui::RadioButtonGroup*>(control(103));
  // Guards against a missing group only. A button that was not found would still be passed on as
  // null in its pair.
  if (WPXOPERATORRBG)
    WPXOPERATORRBG->fillUsing({{WPXSINGLEOPRB, xbase::Value("WpxSingleOpRB")},
                               {WPXMULTIOPRB, xbase::Value("WpxMultiOpRB")}});
  // Mind the spelling "WpxChecklistRB", with a small l in "list", beside "WpxLogSheetRB" with a
  // capital S: code that compares the print format needs exactly these strings.
  if (WPXPRINTFORMATRBG)
    WPXPRINTFORMATRBG->fillUsing({{WPXLOGSHEETRB, xbase::Value("WpxLogSheetRB")},
                                  {WPXCHECKLISTRB, xbase::Value("WpxChecklistRB")}});
  setCaption("");
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("TABCONTESTWPX_VO"), std::string()));
  // Sets the Enter handling for the whole page, including the two edits, as on the DIG page.
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol TABCONTESTWPX_VO::className() const {
  static const xbase::Symbol name("TABCONTESTWPX_VO");
  return name;
}

}  // namespace contest

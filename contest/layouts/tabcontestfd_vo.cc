/*
 * Lays out the field-day page and builds it on the TABWINDOW base from a constant control table.
 * The constructor finds the two groups and the Start button by id, then ties each radio button to
 * a value, finding the buttons by name through radioButton(). Ids and names in the table are
 * therefore both relied on. Single radio buttons are not stored; other code reads the groups or
 * asks radioButton() for one.
 */
#include "contest/layouts/tabcontestfd_vo.h"

#include "contest/layouts/contest_controls.h"

#include <memory>

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/hyperlabel.h"

namespace contest {

namespace {
namespace tabcontestfd_vo {

using namespace gui::control_rows;

using gui::ControlSpec;

constexpr gui::FontSpec kBold = kContestBold;

// Each group's id comes just before those of its buttons: 100 with 101 to 107 for the band, 108
// with 109 to 113 for the function. The group rows stand at the end of the table all the same, so
// table order does not show which button belongs where; the fillUsing() calls do.
constexpr ControlSpec kControls[] = {
    contestRadio(101, "FDBANDALLRB", {26, 12, 47, 12}, "ALL", "All bands"),
    contestRadio(102, "FDBAND160RB", {26, 24, 47, 12}, "160 m"),
    contestRadio(103, "FDBAND80RB", {26, 36, 47, 13}, "80 m"),
    contestRadio(104, "FDBAND40RB", {26, 49, 47, 12}, "40 m"),
    contestRadio(105, "FDBAND20RB", {26, 61, 47, 12}, "20 m"),
    contestRadio(106, "FDBAND15RB", {26, 73, 47, 13}, "15 m"),
    contestRadio(107, "FDBAND10RB", {26, 86, 47, 12}, "10 m"),
    contestRadio(109, "FDLOGXXLISTRB", {113, 24, 80, 12}, "Create FDLOGnn.txt",
                 "Create single band list"),
    contestRadio(110, "FDCALLLISTRB", {113, 36, 80, 13}, "Create CALLnn.txt",
                 "Create a Callsign list for one band"),
    contestRadio(111, "FDEVALLISTRB", {113, 49, 80, 12}, "Create FDLogAll.txt",
                 "Create a list with all bands"),
    contestRadio(112, "FDDXCCLISTRB", {113, 61, 80, 12}, "Create DXCCfd.txt",
                 "Create a worked DXCC table"),
    contestRadio(113, "FDLOGCQLISTRB", {113, 73, 80, 13}, "Create FDLOG.txt",
                 "Create log list (cqDL 5/99)"),
    pushButton("FDCONTESTSTARTPB", 114, {206, 92, 47, 12}, 0, "&Start",
               {.style = gui::BS_PUSHBUTTON, .font = kBold, .tooltip = "Start Evaluation"}),
    contestRadioGroup(100, "FDBANDRBG", {13, 0, 73, 104}, "Select Band"),
    contestRadioGroup(108, "FDFUNCTIONRBG", {100, 0, 100, 104}, "Function"),
};

constexpr gui::LayoutSpec kLayout{
    .name = "tabContestFD_vo", .dlu = {258, 110}, .font = kDialogFont, .controls = kControls};

}  // namespace tabcontestfd_vo
}  // namespace

const gui::LayoutSpec& tabContestFdLayout() {
  return tabcontestfd_vo::kLayout;
}

TABCONTESTFD_VO::TABCONTESTFD_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                 xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &tabcontestfd_vo::kLayout, server) {
  // These lookups need the controls that the base constructor made from kLayout; a control of
  // another type leaves its member null.
  FDBANDRBG = dynamic_cast<gui::RadioButtonGroup*>(layout().control(100));
  FDFUNCTIONRBG = dynamic_cast<gui::RadioButtonGroup*>(layout().control(108));
  FDCONTESTSTARTPB = dynamic_cast<gui::PushButton*>(layout().control(114));
  // Values are the band in metres as text, such as "80" for FDBAND80RB, with "0" for all bands.
  // Code that reads the group must treat "0" as no band limit and not as a wavelength. A misspelt
  // name here still compiles and would only put a null button into the pair.
  if (FDBANDRBG)
    FDBANDRBG->fillUsing({{radioButton("FDBANDALLRB"), xbase::Value("0")},
                          {radioButton("FDBAND160RB"), xbase::Value("160")},
                          {radioButton("FDBAND80RB"), xbase::Value("80")},
                          {radioButton("FDBAND40RB"), xbase::Value("40")},
                          {radioButton("FDBAND20RB"), xbase::Value("20")},
                          {radioButton("FDBAND15RB"), xbase::Value("15")},
                          {radioButton("FDBAND10RB"), xbase::Value("10")}});
  // The values are the button names in mixed case, so FDLOGXXLISTRB has "FdLogxxListRB"; a reader
  // has to compare with these strings and not with the control names.
  if (FDFUNCTIONRBG)
    FDFUNCTIONRBG->fillUsing({{radioButton("FDLOGXXLISTRB"), xbase::Value("FdLogxxListRB")},
                              {radioButton("FDCALLLISTRB"), xbase::Value("FdCallListRB")},
                              {radioButton("FDEVALLISTRB"), xbase::Value("FdEvalListRB")},
                              {radioButton("FDDXCCLISTRB"), xbase::Value("FdDxccListRB")},
                              {radioButton("FDLOGCQLISTRB"), xbase::Value("FdLogCqListRB")}});
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("TABCONTESTFD_VO"), std::string()));
}

xbase::Symbol TABCONTESTFD_VO::className() const {
  static const xbase::Symbol name("TABCONTESTFD_VO");
  return name;
}

// Looks the control up by symbol, not by id, so renumbering the table does not affect it but
// renaming a row does. The constructor already calls it, which works because the base has set up
// the layout by then.
gui::RadioButton* TABCONTESTFD_VO::radioButton(const char* name) const {
  return dynamic_cast<gui::RadioButton*>(layout().control(xbase::Symbol(name)));
}

}  // namespace contest

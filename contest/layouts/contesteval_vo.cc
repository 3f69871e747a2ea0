/*
 * Defines the contest evaluation window as a constant table of controls and binds its edits and
 * tab control to members. label() and edit() supply the settings their rows share, and kControls
 * places the rows. The constructor passes the finished kLayout to the base class, then looks the
 * controls up by id, so an id changed in the table must change there too. Input behaviour,
 * caption, hyperlabel and icon are set last.
 */
#include "contest/layouts/contesteval_vo.h"

#include <memory>

#include "framework/controls/slebackground.h"
#include "framework/icons.h"
#include "framework/windows/tabstandard.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/hyperlabel.h"

namespace contest {

namespace {

namespace rows = gui::control_rows;

using gui::ControlSpec;
using gui::FontSpec;

constexpr FontSpec kFontA{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr FontSpec kFontB{.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
// In an xBase picture "!" turns a letter into upper case; the 20 marks match the text limit of 20
// on the two edits that use this.
constexpr std::string_view kUpper20 = "!!!!!!!!!!!!!!!!!!!!";

constexpr ControlSpec label(int id, std::string_view name, gui::Rect dlu, std::string_view caption,
                            FontSpec font) {
  return gui::control_rows::fixedText(name, id, dlu, 0, caption,
                                      {.style = gui::SS_LEFT, .font = font});
}

// The class name SLEBACKGROUND matters: the constructor casts to that type, and an unrelated class
// would leave the member null. Automatic scrolling lets a text run on past the visible width, up
// to the limit.
constexpr ControlSpec edit(int id, std::string_view name, gui::Rect dlu, int limit,
                           std::string_view tooltip, FontSpec font, std::string_view picture = {},
                           std::string_view help = {}) {
  return gui::control_rows::edit("SLEBACKGROUND", name, id, dlu,
                                 {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                                  .font = font,
                                  .picture = picture,
                                  .textLimit = limit,
                                  .tooltip = tooltip,
                                  .helpContext = help});
}

// Each label has an odd id and its edit the next even one, from 101 and 102 to 117 and 118; both
// sit at the same y. The button and the tab control follow as 119 and 120.
constexpr ControlSpec kControls[] = {
    rows::groupBox("GROUPBOX1", 100, {6, 0, 280, 129}, 0, {}, {.style = gui::WS_GROUP}),
    label(101, "CONTESTPATHTXT", {13, 12, 73, 12}, "Logfile Name", kFontA),
    edit(102, "CONTESTPATHSLE", {86, 12, 194, 12}, 200, "Name of the log file", kFontA, {},
         "Contest Logfile Path"),
    label(103, "CONTESTCALLSIGNTXT", {13, 24, 73, 12}, "Contest Callsign", kFontA),
    edit(104, "CONTESTCALLSIGNSLE", {86, 24, 87, 12}, 20, "Contest Callsign", kFontA, kUpper20,
         "Contest Callsign"),
    label(105, "FIXEDTEXT1", {13, 36, 67, 13}, "Date", kFontB),
    edit(106, "CONTESTDATESLE", {86, 36, 87, 12}, 20, "DD.MM.YYYY", kFontB, kUpper20),
    label(107, "FIXEDTEXT3", {13, 49, 67, 12}, "Name", kFontB),
    edit(108, "CONTESTNAMESLE", {86, 49, 194, 11}, 100, "First and Last name", kFontB),
    label(109, "FIXEDTEXT4", {13, 61, 67, 12}, "Street", kFontB),
    edit(110, "CONTESTSTREETSLE", {86, 61, 194, 12}, 100, "Street", kFontB),
    label(111, "FIXEDTEXT5", {13, 73, 67, 13}, "ZIP/PLZ", kFontB),
    edit(112, "CONTESTZIPSLE", {86, 73, 87, 12}, 10, "ZIP / PLZ", kFontB),
    label(113, "FIXEDTEXT6", {13, 86, 67, 12}, "City/Ort", kFontB),
    edit(114, "CONTESTCITYSLE", {86, 86, 194, 11}, 100, "City / Ort", kFontB),
    label(115, "FIXEDTEXT7", {13, 98, 67, 12}, "Country", kFontB),
    edit(116, "CONTESTCOUNTRYSLE", {86, 98, 194, 12}, 100, "Country / Land", kFontB),
    label(117, "FIXEDTEXT8", {13, 110, 67, 13}, "EMail address", kFontB),
    edit(118, "CONTESTEMAILSLE", {86, 110, 194, 12}, 100, "EMail Address", kFontB),
    rows::pushButton(
        "CONTESTLOGFILEPB", 119, {200, 27, 80, 12}, 1265, "Logdatei-Auswahl",
        {.style = gui::BS_PUSHBUTTON, .font = kFontA, .tooltip = "Select Constest Log file"}),
    rows::control("TABSTANDARD", "TABCONTROL", 120, {6, 135, 280, 129}, 0, {}, {.font = kFontB}),
};

// The size leaves 6 units beside and below the tab control: 6 + 280 + 6 = 292 and 135 + 129 + 6 =
// 270.
constexpr gui::LayoutSpec kLayout{.name = "ContestEval_vo",
                                  .dlu = {292, 270},
                                  .caption = "VELMAR Contest Report",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& contestEvalLayout() {
  return kLayout;
}

CONTESTEVAL_VO::CONTESTEVAL_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                               xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &kLayout, server) {
  // The lookups belong in the constructor body, after the base class has received the layout.
  auto field = [this](int id) {
    return dynamic_cast<framework::SLEBACKGROUND*>(layout().control(id));
  };
  CONTESTPATHSLE = field(102);
  CONTESTCALLSIGNSLE = field(104);
  CONTESTDATESLE = field(106);
  CONTESTNAMESLE = field(108);
  CONTESTSTREETSLE = field(110);
  CONTESTZIPSLE = field(112);
  CONTESTCITYSLE = field(114);
  CONTESTCOUNTRYSLE = field(116);
  CONTESTEMAILSLE = field(118);
  // The tab control is of another class than the edits, so field() cannot fetch it.
  TABCONTROL = dynamic_cast<framework::TABSTANDARD*>(layout().control(120));
  // Overwrite setting 1 on the path and the callsign: typing inserts.
  for (framework::SLEBACKGROUND* f : {CONTESTPATHSLE, CONTESTCALLSIGNSLE})
    if (f) f->setOverwrite(gui::Edit::Overwrite::kNever);
  // The caption text also stands in kLayout and in the hyperlabel, so change all three together.
  setCaption("VELMAR Contest Report");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("CONTESTEVAL_VO"),
                                                  std::string("VELMAR Contest Report")));
  setIcon(framework::VELAICON());
  setFormKeys(FormKeys::kEnter);
}

xbase::Symbol CONTESTEVAL_VO::className() const {
  static const xbase::Symbol name("CONTESTEVAL_VO");
  return name;
}

}  // namespace contest

/*
 * Describes the two summary dialogs as constant tables of controls and builds the windows from
 * them. Small constexpr helpers supply the looks that controls share, the tables go into two
 * layout specs, and each dialog class passes its spec to the common base, which looks up the band
 * grid by name. The names of the DXCC counters stand in one array that serves both the control
 * table and dxccCounterName, so a count written by row and column lands in the label drawn there.
 */
#include "awards/summaries/summary_layouts.h"

#include <array>

#include "framework/icons.h"
#include "platform/grid/grid.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"

namespace awards::summaries {
namespace {

using namespace gui::control_rows;

// The program's labels are VXFIXEDTEXT.
constexpr gui::ControlSpec label(std::string_view name, int id, gui::Rect dlu, int textId,
                                 std::string_view text, const Extras& x = {}) {
  return control("VXFIXEDTEXT", name, id, dlu, textId, text, x);
}

// Plain 32-bit values, as the colour members of the control options take them. In the DXCC summary
// blue marks the active entities and red the deleted ones.
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// A right-aligned count label on white.
constexpr gui::ControlSpec counter(std::string_view name, int id, gui::Rect dlu) {
  // Shows "0" from the start, so the label reads as a count before anything has been evaluated.
  // Text id 0 goes with the literal text.
  return label(name, id, dlu, 0, "0",
               {.style = gui::SS_RIGHT, .font = kMsSansSerifBold, .background = kWhite});
}
// A caption over a column. With `right` set it ends flush with the right-aligned counters below
// it, provided both have the same x and width: "Confirmed" at x 93, width 40, stands over the
// counters at x 93, width 40.
constexpr gui::ControlSpec heading(std::string_view name, int id, gui::Rect dlu,
                                   std::string_view text, std::uint32_t colour, bool right) {
  return label(name, id, dlu, 0, text, {.style = right ? gui::SS_RIGHT : 0u, .textColor = colour});
}
// Every button made here is a tab stop with a bold caption and a tooltip; an "&" in the text marks
// the access key.
constexpr gui::ControlSpec button(std::string_view name, int id, gui::Rect dlu, int textId,
                                  std::string_view text, std::string_view tip) {
  return pushButton(name, id, dlu, textId, text,
                    {.style = gui::WS_TABSTOP, .font = kBoldFont, .tooltip = tip});
}

// Four names per mode row (active confirmed, active worked, deleted confirmed, deleted worked), so
// the index is row * 4 + column. The same index also fixes a label's place and id; changing the
// order here moves all three together, but the callers' rows and columns have to follow.
constexpr std::array<std::string_view, 20> kDxccCounters = {
    "DXCCMODEMIXEDACTC", "DXCCMODEMIXEDACTW", "DXCCMODEMIXEDDELC", "DXCCMODEMIXEDDELW",
    "DXCCMODEPHONEACTC", "DXCCMODEPHONEACTW", "DXCCMODEPHONEDELC", "DXCCMODEPHONEDELW",
    "DXCCMODECWACTC",    "DXCCMODECWACTW",    "DXCCMODECWDELC",    "DXCCMODECWDELW",
    "DXCCMODERTTYACTC",  "DXCCMODERTTYACTW",  "DXCCMODERTTYDELC",  "DXCCMODERTTYDELW",
    "DXCCMODESATACTC",   "DXCCMODESATACTW",   "DXCCMODESATDELC",   "DXCCMODESATDELW"};

// Places counter `n` (0 to 19) by splitting it into row and column. For n = 6 the row is 1 and the
// column 2: DXCCMODEPHONEDELC, id 120, at x 206 and y 43.
constexpr gui::ControlSpec dxccCounter(int n) {
  // The rows are 13 units apart, and the x values repeat those of the four "Confirmed" and
  // "Worked" headings in the table below. Moving a heading means moving its entry here too.
  constexpr int kY[] = {30, 43, 56, 69, 82};
  constexpr int kX[] = {93, 146, 206, 260};
  const int row = n / 4, column = n % 4;
  return counter(kDxccCounters[n], 114 + n, {kX[column], kY[row], 40, row < 2 ? 13 : 12});
}

// The ids run on without a gap: the twenty counters take 114 to 133, and MODESPB goes on with 134.
// A further mode row would need four more names, a further y value and new ids for the controls
// after it.
constexpr gui::ControlSpec kDxccControls[] = {
    label("TOTALDXCCS", 100, {6, 276, 200, 13}, 0, "Total Active DXCCs",
          {.font = kMsSansSerifBold, .textColor = kBlack, .background = kWhite}),
    button("PRINTPB", 101, {213, 276, 47, 13}, 2146, "&Print", "Print DXCC Summary"),
    groupBox("DXCCMODESUMGB", 102, {6, 6, 74, 92}, 0, "Mode", {.font = kMsSansSerifBold}),
    label("FIXEDTEXT1", 103, {13, 26, 53, 12}, 0, "DXCC Mixed", {.font = kMsSansSerifBold}),
    label("FIXEDTEXT2", 104, {13, 39, 53, 12}, 0, "DXCC Phone", {.font = kMsSansSerifBold}),
    label("FIXEDTEXT3", 105, {13, 52, 53, 12}, 0, "DXCC CW", {.font = kMsSansSerifBold}),
    label("FIXEDTEXT4", 106, {13, 65, 53, 12}, 0, "DXCC RTTY", {.font = kMsSansSerifBold}),
    label("FIXEDTEXT5", 107, {13, 78, 53, 12}, 0, "DXCC SAT", {.font = kMsSansSerifBold}),
    groupBox("GROUPBOX1", 108, {86, 6, 107, 92}, 0, "Active DXCCs",
             {.font = kMsSansSerifBold, .textColor = kBlue}),
    heading("FIXEDTEXT6", 109, {93, 18, 40, 12}, "Confirmed", kBlue, true),
    heading("FIXEDTEXT7", 110, {146, 18, 40, 12}, "Worked", kBlue, true),
    groupBox("GROUPBOX2", 111, {200, 6, 106, 92}, 0, "Deleted DXCCs",
             {.font = kMsSansSerifBold, .textColor = kRed}),
    heading("FIXEDTEXT8", 112, {206, 18, 40, 12}, "Confirmed", kRed, true),
    heading("FIXEDTEXT9", 113, {260, 18, 40, 12}, "Worked", kRed, true),
    dxccCounter(0),
    dxccCounter(1),
    dxccCounter(2),
    dxccCounter(3),
    dxccCounter(4),
    dxccCounter(5),
    dxccCounter(6),
    dxccCounter(7),
    dxccCounter(8),
    dxccCounter(9),
    dxccCounter(10),
    dxccCounter(11),
    dxccCounter(12),
    dxccCounter(13),
    dxccCounter(14),
    dxccCounter(15),
    dxccCounter(16),
    dxccCounter(17),
    dxccCounter(18),
    dxccCounter(19),
    button("MODESPB", 134, {6, 258, 40, 12}, 0, "&Modes", "Edit Award Modes"),
    button("FILTERONPB", 135, {240, 258, 66, 12}, 0, "Set Filter O&N", "Show only bands with QSOs"),
    button("FILTEROFFPB", 136, {166, 258, 67, 12}, 0, "Set Filter O&FF", "Show all bands"),
    control("BBROWSER", "DXCCSUMBRW", 137, {6, 104, 300, 154}, 0, {},
            {.style = gui::WS_TABSTOP | gui::WS_BORDER}),
    button("STARTPB", 138, {266, 276, 40, 13}, 0, "&Start", "Recalculate values"),
};

// The test of a control's name works within one layout, so names such as PRINTPB and FILTERONPB
// can stand in both tables.
constexpr gui::LayoutSpec kDxccLayout{.name = "DxccSum_vo",
                                      .dlu = {312, 294},
                                      .textId = 1821,
                                      .caption = "DXCC Summary",
                                      .font = kDialogFont,
                                      .controls = kDxccControls};

// Eight picture marks and a limit of eight characters match the width over which a mode is
// compared with the log's MODE. "!" in an xBase picture turns letters into capitals.
constexpr gui::ControlSpec modeField(std::string_view name, int id, gui::Rect dlu) {
  return edit("SLEBACKGROUND", name, id, dlu,
              {.style = gui::WS_TABSTOP, .picture = "!!!!!!!!", .textLimit = 8});
}

// Each of the six mode rows is a field with two counters at the same y and height: DOKMODESLE2,
// DOKMODE2C and DOKMODE2W all stand at y 49, height 11. Unlike the DXCC counters these are listed
// column by column, confirmed as 111 to 116 and worked as 117 to 122, so a worked counter's id is
// its confirmed neighbour's plus 6.
constexpr gui::ControlSpec kDokControls[] = {
    control("BBROWSER", "DOKSUMBRW", 100, {166, 6, 160, 178}, 0, {},
            {.style = gui::WS_TABSTOP | gui::WS_BORDER}),
    groupBox("DOKMODESUMGB", 101, {6, 6, 154, 110}, 0, "DOKs/OKs", {.font = kMsSansSerifBold}),
    modeField("DOKMODESLE1", 102, {13, 36, 47, 12}),
    modeField("DOKMODESLE2", 103, {13, 49, 47, 11}),
    modeField("DOKMODESLE3", 104, {13, 61, 47, 12}),
    modeField("DOKMODESLE4", 105, {13, 73, 47, 12}),
    modeField("DOKMODESLE5", 106, {13, 86, 47, 11}),
    modeField("DOKMODESLE6", 107, {13, 98, 47, 12}),
    heading("FIXEDTEXT8", 108, {13, 18, 47, 12}, "MODE", kBlue, false),
    heading("FIXEDTEXT6", 109, {66, 18, 40, 12}, "Confirmed", kBlue, true),
    heading("FIXEDTEXT7", 110, {113, 18, 40, 12}, "Worked", kBlue, true),
    counter("DOKMODE1C", 111, {66, 36, 40, 12}),
    counter("DOKMODE2C", 112, {66, 49, 40, 11}),
    counter("DOKMODE3C", 113, {66, 61, 40, 12}),
    counter("DOKMODE4C", 114, {66, 73, 40, 12}),
    counter("DOKMODE5C", 115, {66, 86, 40, 11}),
    counter("DOKMODE6C", 116, {66, 98, 40, 12}),
    counter("DOKMODE1W", 117, {113, 36, 40, 12}),
    counter("DOKMODE2W", 118, {113, 49, 40, 11}),
    counter("DOKMODE3W", 119, {113, 61, 40, 12}),
    counter("DOKMODE4W", 120, {113, 73, 40, 12}),
    counter("DOKMODE5W", 121, {113, 86, 40, 11}),
    counter("DOKMODE6W", 122, {113, 98, 40, 12}),
    groupBox("DOKMODESUMGB1", 123, {6, 123, 54, 80}, 0, "DXCC", {.font = kMsSansSerifBold}),
    listBox("DIPLDXCCLB", 124, {13, 135, 40, 61},
            {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::LBS_NOTIFY |
                      gui::LBS_NOINTEGRALHEIGHT | gui::LBS_DISABLENOSCROLL}),
    groupBox("DIPLHOMEQTHGRP", 125, {66, 123, 94, 43}, 1762, "Home QTH", {.font = kBoldFont}),
    checkBox("DIPLALLQTH", 126, {73, 135, 80, 12}, 1757, "Benutze alle",
             {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Use all Home QTHs"}),
    fixedText("DIPLHOMETEXT", 127, {73, 147, 53, 13}, 1761, "Home QTH #"),
    edit("SLEBACKGROUND", "DIPLHOMEQTHSLE", 128, {133, 147, 20, 13},
         {.style = gui::WS_TABSTOP, .picture = "!!", .textLimit = 2, .tooltip = "Home QTH #"}),
    groupBox("DIPLDOKGRP", 129, {66, 172, 94, 31}, 0, "DOK", {.font = kBoldFont}),
    checkBox(
        "DIPLDOKCB", 130, {73, 184, 80, 12}, 2043, "Keine Sonder DOKs",
        {.style = gui::WS_TABSTOP | gui::BS_AUTOCHECKBOX, .tooltip = "Don't include special DOKs"}),
    label("TOTALDOKS", 131, {6, 209, 154, 12}, 0, "Total DOKs/OKs",
          {.font = kMsSansSerifBold, .textColor = kBlack, .background = kWhite}),
    button("FILTEROFFPB", 132, {166, 190, 80, 13}, 0, "Set Filter O&FF", "Show all bands"),
    button("FILTERONPB", 133, {253, 190, 73, 13}, 0, "Set Filter O&N", "Show only bands with QSOs"),
    button("PRINTPB", 134, {166, 209, 80, 12}, 2146, "&Print", "Print DOK Summary"),
    button("DOKSB", 135, {253, 209, 73, 12}, 2143, "&Start", "Start evaluation"),
};

constexpr gui::LayoutSpec kDokLayout{.name = "DOKSUM_VO",
                                     .dlu = {332, 226},
                                     .textId = 2045,
                                     .caption = "DOK Summary",
                                     .font = kDialogFont,
                                     .controls = kDokControls};

}  // namespace

const gui::LayoutSpec& dxccSummaryLayout() {
  return kDxccLayout;
}
const gui::LayoutSpec& dokSummaryLayout() {
  return kDokLayout;
}

// `row` has to be 0 to 4 and `column` 0 to 3, as nothing is checked here: column 4 would name the
// first label of the next row. Row 3, column 1 gives index 13, DXCCMODERTTYACTW.
std::string_view dxccCounterName(int row, int column) {
  return kDxccCounters[static_cast<std::size_t>(row * 4 + column)];
}

// The spec goes to the base class by address. Both layouts passed in from this file are constants
// with static storage, so that address stays valid however long a dialog is open.
SummaryDialog::SummaryDialog(gui::Window* owner, const gui::LayoutSpec& spec,
                             std::string_view gridName)
    : gui::DataDialog(owner, &spec) {
  // The lookup works through the layout held by the base class, so it has to come after the base
  // constructor. A name that is unknown or belongs to another kind of control leaves grid_ null,
  // and callers of browser() have to expect that.
  grid_ = dynamic_cast<grid::Grid*>(control(gridName));
  // The rows are computed counts, so there is nothing for the operator to edit.
  if (grid_) grid_->editable = false;
  setIcon(framework::VELAICON());
}

// The grid name has to equal the BBROWSER entry of the same layout; a typing error would compile
// and show up as a null browser().
DXCCSUM_VO::DXCCSUM_VO(gui::Window* owner) : SummaryDialog(owner, kDxccLayout, "DXCCSUMBRW") {
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("DXCCSUM_VO"), caption()));
}

// The symbol is built at the first call and shared by later ones. It is spelled as in the
// hyperlabel above, while the layout's own name is "DxccSum_vo".
xbase::Symbol DXCCSUM_VO::className() const {
  static const xbase::Symbol name("DXCCSUM_VO");
  return name;
}

// Built like DXCCSUM_VO; the caption for the hyperlabel can be read here because the base class
// has already taken over the layout.
DOKSUM_VO::DOKSUM_VO(gui::Window* owner) : SummaryDialog(owner, kDokLayout, "DOKSUMBRW") {
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("DOKSUM_VO"), caption()));
}

xbase::Symbol DOKSUM_VO::className() const {
  static const xbase::Symbol name("DOKSUM_VO");
  return name;
}

// Registers the very objects the dialog constructors use, so both routes to a layout see the same
// controls.
void registerSummaryLayouts() {
  gui::registerLayout(kDxccLayout);
  gui::registerLayout(kDokLayout);
}

}  // namespace awards::summaries

/*
 * Builds a window with a read-only grid above a row of nine buttons and registers it for creation
 * by name. The base class DTAWINDOW receives the layout and the server, and the constructor then
 * stores typed pointers to the finished controls. Three places depend on the same sequence of ids:
 * the control table, the pointer array in the constructor and the registration loop. A new or
 * moved button has to be changed in the table and in the array, while the loop follows the table.
 */
#include "qso/layouts/qslmatrix_vo.h"

#include "framework/icons.h"
#include "platform/grid/grid.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace qslmatrix_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kButtonFont{
    .face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};

// The ampersand in `text` marks the access key, so WA&E answers to Alt+E. The nine captions use D,
// E, A, P, C, L, S, O and I, with no letter twice; a new caption needs a free one.
constexpr gui::ControlSpec kindButton(std::string_view name, int id, gui::Rect dlu,
                                      std::string_view text) {
  return gui::control_rows::control("HOVERBUTTON", name, id, dlu, 0, text,
                                    {.style = gui::BS_PUSHBUTTON,
                                     .font = kButtonFont,
                                     .ownerAlignment = gui::kFollowOwnerBottom});
}

// Only the grid takes a change of the window's size; the buttons ride on the bottom edge.
constexpr gui::ControlSpec kControls[] = {
    rows::control(
        "BBROWSER", "BRWQSLMATRIX", 100, {0, 0, 246, 52}, 0, {},
        {.style = gui::WS_TABSTOP | gui::WS_BORDER, .ownerAlignment = gui::kFollowOwnerSize}),
    kindButton("DXCCPB", 101, {0, 55, 26, 11}, "&DXCC"),
    kindButton("WAEPB", 102, {26, 55, 27, 11}, "WA&E"),
    kindButton("WAZPB", 103, {53, 55, 27, 11}, "W&AZ"),
    kindButton("WPXPB", 104, {80, 55, 26, 11}, "W&PX"),
    kindButton("CALLPB", 105, {106, 55, 27, 11}, "&CALL"),
    kindButton("LOCPB", 106, {140, 55, 26, 11}, "&LOC"),
    kindButton("SQUAREPB", 107, {166, 55, 27, 11}, "&SQR"),
    kindButton("DOKPB", 108, {193, 55, 27, 11}, "D&OK"),
    kindButton("IOTAPB", 109, {220, 55, 26, 11}, "&IOTA"),
};
// The size fits the controls exactly: the last button ends at 220 + 26 = 246 across, and the row
// ends at 55 + 11 = 66 down.
constexpr gui::LayoutSpec kLayout{.name = "QslMatrix_vo",
                                  .dlu = {246, 66},
                                  .caption = "QSL Status for DXCC = DL",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace qslmatrix_vo
}  // namespace

const gui::LayoutSpec& qslMatrixLayout() {
  return qslmatrix_vo::kLayout;
}

QSLMATRIX_VO::QSLMATRIX_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                           xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &qslmatrix_vo::kLayout, server) {
  // The pointer is null if control 100 is not a grid::Grid, hence the test before the grid is made
  // read-only.
  BRWQSLMATRIX = dynamic_cast<grid::Grid*>(layout().control(100));
  if (BRWQSLMATRIX) BRWQSLMATRIX->editable = false;
  // Holds the addresses of the members so that the loop can fill them. The order must follow the
  // ids from 101 upwards: oDCLOCPB is sixth and gets 101 + 5 = 106, which is LOCPB in the table.
  // Two swapped entries would still compile and cast, but each pointer would then lead to the
  // wrong button.
  framework::HOVERBUTTON** buttons[] = {&oDCDXCCPB, &oDCWAEPB,    &oDCWAZPB, &oDCWPXPB, &oDCCALLPB,
                                        &oDCLOCPB,  &oDCSQUAREPB, &oDCDOKPB, &oDCIOTAPB};
  int id = 101;
  for (framework::HOVERBUTTON** b : buttons)
    *b = dynamic_cast<framework::HOVERBUTTON*>(layout().control(id++));
  const std::string title = layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSLMATRIX_VO"), title));
  setIcon(framework::VELAICON());
}

xbase::Symbol QSLMATRIX_VO::className() const {
  static const xbase::Symbol name("QSLMATRIX_VO");
  return name;
}

void defineQslMatrixLayout() {
  gui::registerLayout(qslmatrix_vo::kLayout);
  auto def = xbase::defineClass<QSLMATRIX_VO>("QSLMATRIX_VO");
  def.inherits("DTAWINDOW").factory(formFactory<QSLMATRIX_VO>());
  // The grid is registered under its plain name, apart from the loop, because the loop adds a
  // prefix.
  def.access("BRWQSLMATRIX", [](QSLMATRIX_VO& w) { return w.layout().control(100); });
  // subspan(1) skips the grid, which therefore has to stay first in the table. For the rest,
  // DXCCPB becomes oDCDXCCPB, the same name as the C++ member.
  for (const gui::ControlSpec& c : std::span(qslmatrix_vo::kControls).subspan(1)) {
    const int id = c.id;
    def.access("oDC" + std::string(c.name),
               [id](QSLMATRIX_VO& w) { return w.layout().control(id); });
  }
}

}  // namespace qso

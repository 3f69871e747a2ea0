/*
 * Builds a fixed-size dialog from a compile-time control table and makes it available to the class
 * registry by name. The base class receives the table, after which the constructor looks the
 * finished controls up by numeric id and keeps typed pointers to them. Registration walks the same
 * table and publishes an accessor per control. The ids 100 to 120 therefore tie the table, the
 * constructor and the registration together, and a changed id has to be changed in all three.
 */
#include "qso/layouts/qslmatrixmode_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace qslmatrixmode_vo {

namespace rows = gui::control_rows;

constexpr gui::ControlSpec caption(std::string_view name, int id, gui::Rect dlu,
                                   std::string_view text) {
  return gui::control_rows::fixedText(name, id, dlu, 0, text, {.style = gui::SS_LEFT});
}

// The picture has eight "!" positions, the xBase sign for upper-casing a character, and textLimit
// is 8 as well; change both together if the length of a mode changes.
constexpr gui::ControlSpec modeField(std::string_view name, int id, gui::Rect dlu) {
  return gui::control_rows::edit("SLEBACKGROUND", name, id, dlu,
                                 {.style = gui::WS_TABSTOP | gui::WS_BORDER | gui::ES_AUTOHSCROLL,
                                  .picture = "!!!!!!!!",
                                  .textLimit = 8});
}

// Nothing here follows the dialog's size.
constexpr gui::ControlSpec kControls[] = {
    caption("MODE1FT", 100, {6, 6, 34, 12}, "Mode 1"),
    caption("MODE2FT", 101, {6, 18, 34, 12}, "Mode 2"),
    caption("MODE3FT", 102, {6, 30, 34, 13}, "Mode 3"),
    caption("MODE4FT", 103, {6, 43, 34, 12}, "Mode 4"),
    caption("MODE5FT", 104, {6, 55, 34, 12}, "Mode 5"),
    caption("MODE6FT", 105, {6, 67, 34, 13}, "Mode 6"),
    caption("MODE7FT", 106, {6, 80, 34, 12}, "Mode 7"),
    caption("MODE8FT", 107, {6, 92, 34, 12}, "Mode 8"),
    caption("MODE9FT", 108, {6, 104, 34, 12}, "Mode 9"),
    caption("MODE10FT", 109, {6, 116, 34, 13}, "Mode 10"),
    modeField("SLEMODE1", 110, {40, 6, 60, 12}),
    modeField("SLEMODE2", 111, {40, 18, 60, 12}),
    modeField("SLEMODE3", 112, {40, 30, 60, 13}),
    modeField("SLEMODE4", 113, {40, 43, 60, 12}),
    modeField("SLEMODE5", 114, {40, 55, 60, 12}),
    modeField("SLEMODE6", 115, {40, 67, 60, 13}),
    modeField("SLEMODE7", 116, {40, 80, 60, 12}),
    modeField("SLEMODE8", 117, {40, 92, 60, 12}),
    modeField("SLEMODE9", 118, {40, 104, 60, 12}),
    modeField("SLEMODE10", 119, {40, 116, 60, 13}),
    rows::pushButton(
        "OKPB", 120, {40, 135, 60, 12}, 869, "&Save",
        {.style = gui::BS_PUSHBUTTON,
         .font = {.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD}}),
};
// The size leaves an even margin of 7 units: the fields end at 40 + 60 = 100 of 107 across, and
// the button ends at 135 + 12 = 147 of 154 down.
constexpr gui::LayoutSpec kLayout{.name = "QslMatrixMode_vo",
                                  .dlu = {107, 154},
                                  .caption = "QSL Matrix Modes",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace qslmatrixmode_vo
}  // namespace

const gui::LayoutSpec& qslMatrixModeLayout() {
  return qslmatrixmode_vo::kLayout;
}

// The base keeps working from the address of kLayout, which has static storage and so outlives any
// dialog built from it.
QSLMATRIXMODE_VO::QSLMATRIXMODE_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : gui::DataDialog(owner, &qslmatrixmode_vo::kLayout, server, false) {
  // Needs the ten fields to hold consecutive ids in field order: n = 3 asks for id 113, which is
  // SLEMODE4. A control of another type would leave a null element here.
  for (int n = 0; n < 10; ++n)
    SLEMODE[n] = dynamic_cast<framework::SLEBACKGROUND*>(layout().control(110 + n));
  oDCOKPB = dynamic_cast<gui::PushButton*>(layout().control(120));
  // The title is read back from the built layout, so the caption and the hyperlabel carry the same
  // text.
  const std::string title = layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSLMATRIXMODE_VO"), title));
  setFormKeys(FormKeys::kEnterAndArrows);
  setIcon(framework::VELAICON());
}

xbase::Symbol QSLMATRIXMODE_VO::className() const {
  static const xbase::Symbol name("QSLMATRIXMODE_VO");
  return name;
}

void defineQslMatrixModeLayout() {
  gui::registerLayout(qslmatrixmode_vo::kLayout);
  auto def = xbase::defineClass<QSLMATRIXMODE_VO>("QSLMATRIXMODE_VO");
  def.inherits("DATADIALOG").factory(formFactory<QSLMATRIXMODE_VO>());
  // OKPB is the behaviour class's action, so the button is reached as oDCOKPB.
  for (const gui::ControlSpec& c : qslmatrixmode_vo::kControls) {
    // The accessor captures the id and not a control pointer, so it looks the control up afresh in
    // whichever dialog it is called on.
    const int id = c.id;
    const std::string name = c.id == 120 ? "oDCOKPB" : std::string(c.name);
    def.access(name, [id](QSLMATRIXMODE_VO& w) { return w.layout().control(id); });
  }
}

}  // namespace qso

/*
 * Builds the colour dialog from a constant table and prepares its controls for the derived dialog.
 * The constructor creates layout_ from the table first, then takes caption and size from it, ties
 * the radio buttons to their group values and sets the scroll ranges. From then on controls are
 * reached by name, and the typed lookups at the end give null when the control is gone or is of
 * another type.
 */
#include "framework/dialogs/dlgcolors_vo.h"

#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"

namespace framework {

namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;
constexpr gui::FontSpec kSample{.face = "MS Sans Serif", .points = 12};
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kGreen = gui::RGB(0, 255, 0).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;

// DLGCOLORS finds the fields, value labels, bars and sample by these names and skips a lookup that
// gives null, so a row renamed only here stops working without any error.
constexpr gui::ControlSpec kControls[] = {
    rows::radioGroup("COLORRBGROUP", 100, {6, 0, 207, 30}, 0, "&Mode", {.font = kBold}),
    rows::radioButton("DLGCOLORTEXTRB", 101, {13, 12, 93, 12}, 1439, "Textfarbe",
                      {.style = gui::WS_TABSTOP | gui::WS_GROUP}),
    rows::radioButton("DLGCOLORBGRB", 102, {113, 12, 93, 12}, 1440, "Hintergrund"),
    rows::groupBox("FRMSLE", 103, {6, 30, 80, 68}, 1435, "&Colors", {.font = kBold}),
    rows::fixedText("TXTR", 104, {13, 43, 27, 12}, 1436, "&Red:", {.textColor = kRed}),
    rows::edit("SINGLELINEEDIT", "SLEROT", 105, {40, 43, 33, 12}, {.style = gui::WS_TABSTOP}),
    rows::fixedText("TXTG", 106, {13, 61, 27, 12}, 1437, "&Green:", {.textColor = kGreen}),
    rows::edit("SINGLELINEEDIT", "SLEGRUEN", 107, {40, 61, 33, 12}, {.style = gui::WS_TABSTOP}),
    rows::fixedText("TXTB", 108, {13, 80, 27, 12}, 1438, "&Blue:", {.textColor = kBlue}),
    rows::edit("SINGLELINEEDIT", "SLEBLAU", 109, {40, 80, 33, 12}, {.style = gui::WS_TABSTOP}),
    rows::groupBox("FRMSCROLLBARS", 110, {93, 30, 120, 68}, 0, "Scrollbars", {.font = kBold}),
    rows::control("SCROLLBAR", "HSCROT", 111, {100, 43, 93, 12}, 0, {}),
    rows::fixedText("TXTROT", 112, {193, 43, 13, 12}, 0, "0",
                    {.style = gui::SS_RIGHT, .textColor = kRed}),
    rows::control("SCROLLBAR", "HSCGRUEN", 113, {100, 61, 93, 12}, 0, {}),
    rows::fixedText("TXTGRUEN", 114, {193, 61, 13, 12}, 0, "0",
                    {.style = gui::SS_RIGHT, .textColor = kGreen}),
    rows::control("SCROLLBAR", "HSCBLAU", 115, {100, 80, 93, 12}, 0, {}),
    rows::fixedText("TXTBLAU", 116, {193, 80, 13, 12}, 0, "0",
                    {.style = gui::SS_RIGHT, .textColor = kBlue}),
    rows::groupBox("GROUPBOX2", 117, {6, 98, 207, 25}, 0, {}),
    rows::control("VXFIXEDTEXT", "SLEFARBE", 118, {13, 105, 193, 15}, 0, "Textfarbe / Text color",
                  {.font = kSample}),
    rows::pushButton("PSHCOLOR", 119, {6, 129, 47, 12}, 1808, "Co&lor",
                     {.style = gui::WS_TABSTOP, .font = kBold}),
    rows::pushButton("PSHOK", 120, {166, 129, 47, 12}, 0, "&Ok",
                     {.style = gui::WS_TABSTOP, .font = kBold}),
};
// The controls must stay inside these 216 x 150 units: the scroll bar frame ends at 93 + 120 = 213
// across, the buttons at 129 + 12 = 141 down.
constexpr gui::LayoutSpec kLayout{.name = "dlgColors_vo",
                                  .dlu = {216, 150},
                                  .textId = 1434,
                                  .caption = "Farbenauswahl",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Nothing reads this object by name; constructing it at program start hands over the address of
// kLayout, which therefore needs static storage.
const gui::ListedLayouts kListedDlgcolorsVo{&kLayout};

}  // namespace

DLGCOLORS_VO::DLGCOLORS_VO(gui::Window* owner) : DLGWINDOW(owner, true), layout_(*this, kLayout) {
  setCaption(layout_.caption());
  setSize(layout_.designSize());
  if (gui::RadioButtonGroup* group = modeGroup()) {
    auto button = [this](const char* name) {
      return dynamic_cast<gui::RadioButton*>(control(name));
    };
    // The group's value is the string of the chosen button. DLGCOLORS selects "2" on opening,
    // which must stay the background button to agree with its starting mode.
    group->fillUsing({{button("DLGCOLORTEXTRB"), xbase::Value("1")},
                      {button("DLGCOLORBGRB"), xbase::Value("2")}});
  }
  // A colour component runs from 0 to 255. The range is set in this base constructor so that it
  // holds before DLGCOLORS puts its first values, such as 192, into the bars.
  for (const char* name : {"HSCROT", "HSCGRUEN", "HSCBLAU"})
    if (gui::ScrollBar* bar = scrollBar(name)) bar->setRange(0, 255);
}

xbase::Symbol DLGCOLORS_VO::className() const {
  static const xbase::Symbol name("DLGCOLORS_VO");
  return name;
}

gui::RadioButtonGroup* DLGCOLORS_VO::modeGroup() const {
  return dynamic_cast<gui::RadioButtonGroup*>(control("COLORRBGROUP"));
}

gui::ScrollBar* DLGCOLORS_VO::scrollBar(const char* name) const {
  return dynamic_cast<gui::ScrollBar*>(control(name));
}

}  // namespace framework

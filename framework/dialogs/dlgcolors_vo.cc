#include "framework/dialogs/dlgcolors_vo.h"

#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"

namespace framework {

namespace {

constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;
constexpr gui::FontSpec kSample{.face = "MS Sans Serif", .points = 12};
constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kGreen = gui::RGB(0, 255, 0).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;

constexpr gui::ControlSpec kControls[] = {
    {.className = "RADIOBUTTONGROUP",
     .name = "COLORRBGROUP",
     .id = 100,
     .dlu = {6, 0, 207, 30},
     .caption = "&Mode",
     .font = kBold},
    {.className = "RADIOBUTTON",
     .name = "DLGCOLORTEXTRB",
     .id = 101,
     .dlu = {13, 12, 93, 12},
     .textId = 1439,
     .caption = "Textfarbe",
     .style = gui::WS_TABSTOP | gui::WS_GROUP},
    {.className = "RADIOBUTTON",
     .name = "DLGCOLORBGRB",
     .id = 102,
     .dlu = {113, 12, 93, 12},
     .textId = 1440,
     .caption = "Hintergrund"},
    {.className = "GROUPBOX",
     .name = "FRMSLE",
     .id = 103,
     .dlu = {6, 30, 80, 68},
     .textId = 1435,
     .caption = "&Colors",
     .font = kBold},
    {.className = "FIXEDTEXT",
     .name = "TXTR",
     .id = 104,
     .dlu = {13, 43, 27, 12},
     .textId = 1436,
     .caption = "&Red:",
     .textColor = kRed},
    {.className = "SINGLELINEEDIT",
     .name = "SLEROT",
     .id = 105,
     .dlu = {40, 43, 33, 12},
     .style = gui::WS_TABSTOP},
    {.className = "FIXEDTEXT",
     .name = "TXTG",
     .id = 106,
     .dlu = {13, 61, 27, 12},
     .textId = 1437,
     .caption = "&Green:",
     .textColor = kGreen},
    {.className = "SINGLELINEEDIT",
     .name = "SLEGRUEN",
     .id = 107,
     .dlu = {40, 61, 33, 12},
     .style = gui::WS_TABSTOP},
    {.className = "FIXEDTEXT",
     .name = "TXTB",
     .id = 108,
     .dlu = {13, 80, 27, 12},
     .textId = 1438,
     .caption = "&Blue:",
     .textColor = kBlue},
    {.className = "SINGLELINEEDIT",
     .name = "SLEBLAU",
     .id = 109,
     .dlu = {40, 80, 33, 12},
     .style = gui::WS_TABSTOP},
    {.className = "GROUPBOX",
     .name = "FRMSCROLLBARS",
     .id = 110,
     .dlu = {93, 30, 120, 68},
     .caption = "Scrollbars",
     .font = kBold},
    {.className = "SCROLLBAR", .name = "HSCROT", .id = 111, .dlu = {100, 43, 93, 12}},
    {.className = "FIXEDTEXT",
     .name = "TXTROT",
     .id = 112,
     .dlu = {193, 43, 13, 12},
     .caption = "0",
     .style = gui::SS_RIGHT,
     .textColor = kRed},
    {.className = "SCROLLBAR", .name = "HSCGRUEN", .id = 113, .dlu = {100, 61, 93, 12}},
    {.className = "FIXEDTEXT",
     .name = "TXTGRUEN",
     .id = 114,
     .dlu = {193, 61, 13, 12},
     .caption = "0",
     .style = gui::SS_RIGHT,
     .textColor = kGreen},
    {.className = "SCROLLBAR", .name = "HSCBLAU", .id = 115, .dlu = {100, 80, 93, 12}},
    {.className = "FIXEDTEXT",
     .name = "TXTBLAU",
     .id = 116,
     .dlu = {193, 80, 13, 12},
     .caption = "0",
     .style = gui::SS_RIGHT,
     .textColor = kBlue},
    {.className = "GROUPBOX", .name = "GROUPBOX2", .id = 117, .dlu = {6, 98, 207, 25}},
    {.className = "VXFIXEDTEXT",
     .name = "SLEFARBE",
     .id = 118,
     .dlu = {13, 105, 193, 15},
     .caption = "Textfarbe / Text color",
     .font = kSample},
    {.className = "PUSHBUTTON",
     .name = "PSHCOLOR",
     .id = 119,
     .dlu = {6, 129, 47, 12},
     .textId = 1808,
     .caption = "Co&lor",
     .style = gui::WS_TABSTOP,
     .font = kBold},
    {.className = "PUSHBUTTON",
     .name = "PSHOK",
     .id = 120,
     .dlu = {166, 129, 47, 12},
     .caption = "&Ok",
     .style = gui::WS_TABSTOP,
     .font = kBold},
};
constexpr gui::LayoutSpec kLayout{.name = "dlgColors_vo",
                                  .dlu = {216, 150},
                                  .textId = 1434,
                                  .caption = "Farbenauswahl",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedDlgcolorsVo{&kLayout};

}  // namespace

DLGCOLORS_VO::DLGCOLORS_VO(gui::Window* owner) : DLGWINDOW(owner, true), layout_(*this, kLayout) {
  setCaption(layout_.caption());
  setSize(layout_.designSize());
  if (gui::RadioButtonGroup* group = modeGroup()) {
    auto button = [this](const char* name) {
      return dynamic_cast<gui::RadioButton*>(control(name));
    };
    group->fillUsing({{button("DLGCOLORTEXTRB"), xbase::Value("1")},
                      {button("DLGCOLORBGRB"), xbase::Value("2")}});
  }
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

/*
 * Turns a compile-time table of one list box and two buttons into a dialog and makes that dialog
 * creatable by name. The constructor hands the table to layout_, then fetches the live controls by
 * number, so the ids 100 to 102 must agree in both places. Caption and size are read back from the
 * layout, which leaves the table as the place to change them. defineMixWLayout has to run before
 * the registry can create the class.
 */
#include "qso/layouts/callinputmixw_vo.h"

#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace callinputmixw_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kBoldFont;

// Entries stay in the order MixW sends them; the scroll bar stays, greyed, when all fit.
constexpr gui::ControlSpec kControls[] = {
    rows::listBox("MIXWLB", 100, {0, 0, 260, 61},
                  {.style = gui::WS_TABSTOP | gui::WS_VSCROLL | gui::LBS_NOTIFY |
                            gui::LBS_NOINTEGRALHEIGHT | gui::LBS_DISABLENOSCROLL}),
    rows::pushButton("PSHOK", 101, {206, 67, 54, 13}, 0, "&OK",
                     {.style = gui::BS_PUSHBUTTON, .font = kBold}),
    rows::pushButton("PSHCANCEL", 102, {0, 67, 53, 13}, 0, "&Cancel",
                     {.style = gui::BS_PUSHBUTTON, .font = kBold}),
};
constexpr gui::LayoutSpec kLayout{.name = "CallInputMixW_vo",
                                  .dlu = {263, 83},
                                  .caption = "MixW Selection",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace callinputmixw_vo
}  // namespace

const gui::LayoutSpec& mixWLayout() {
  return callinputmixw_vo::kLayout;
}

// layout_ is built in the initializer list, so the controls exist when the body looks them up.
// Each cast gives null if the id is missing or belongs to another control type.
CALLINPUTMIXW_VO::CALLINPUTMIXW_VO(gui::Window* owner, xbase::Value /*extra*/)
    : gui::DialogWindow(owner, true), layout_(*this, callinputmixw_vo::kLayout) {
  MIXWLB = dynamic_cast<gui::ListBox*>(layout_.control(100));
  PSHOK = dynamic_cast<gui::PushButton*>(layout_.control(101));
  PSHCANCEL = dynamic_cast<gui::PushButton*>(layout_.control(102));
  const std::string title = layout_.caption();
  setCaption(title);
  setSize(layout_.designSize());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("CALLINPUTMIXW_VO"), title));
  // No control here has id 0, so this leaves the dialog without a default button, in step with the
  // plain BS_PUSHBUTTON style of both buttons.
  setDefaultButton(0);
}

xbase::Symbol CALLINPUTMIXW_VO::className() const {
  static const xbase::Symbol name("CALLINPUTMIXW_VO");
  return name;
}

void defineMixWLayout() {
  gui::registerLayout(callinputmixw_vo::kLayout);
  auto def = xbase::defineClass<CALLINPUTMIXW_VO>("CALLINPUTMIXW_VO");
  def.inherits("DIALOGWINDOW").factory([](gui::Window* owner, xbase::Value extra) {
    return gui::create<CALLINPUTMIXW_VO>(owner, std::move(extra)).get();
  });
  defineControlMembers(def, std::span(callinputmixw_vo::kControls));
}

}  // namespace qso

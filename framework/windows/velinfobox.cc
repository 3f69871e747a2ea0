/*
 * Builds a small form from a constant layout with a single label and lets its user write and read
 * that label's caption. The text is stored only in the label.
 */
#include "framework/windows/velinfobox.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace framework {

namespace {

namespace rows = gui::control_rows;

// The class name in this row is the one registerWindowClasses() defines for the label.
constexpr gui::ControlSpec kControls[] = {
    rows::control("VXFIXEDTEXT", "VELTEXT", 100, {6, 6, 214, 12}, 0, {}),
};
constexpr gui::LayoutSpec kLayout{.name = "VelInfoBox",
                                  .dlu = {279, 122},
                                  .caption = "Velmar",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Built during start-up with the address of kLayout, which is a constant and thus ready before it.
const gui::ListedLayouts kListedVelinfobox{&kLayout};

}  // namespace

const gui::LayoutSpec& velInfoBoxLayout() {
  return kLayout;
}

VELINFOBOX::VELINFOBOX(gui::Window* owner, table::DbServer* server)
    : DTAWINDOW(owner, &kLayout, server) {}

xbase::Symbol VELINFOBOX::className() const {
  static const xbase::Symbol name("VELINFOBOX");
  return name;
}

void VELINFOBOX::setText(const std::string& text) {
  // The label is looked up by name on each call; if it is absent the text is dropped and text()
  // returns "".
  if (gui::Window* label = layout().control(xbase::Symbol("VELTEXT"))) label->setCaption(text);
}

std::string VELINFOBOX::text() const {
  gui::Window* label = layout().control(xbase::Symbol("VELTEXT"));
  return label ? label->caption() : std::string();
}

}  // namespace framework

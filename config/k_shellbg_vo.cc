/*
 * Describes the background dialog's controls in a constant table and builds the window from it.
 * The constructor gives the three radio buttons text values; the derived K_SHELLBG then fills the
 * same group with numbers, which its own code works with. Controls are found by name, so the names
 * here must match the lookups in both classes.
 */
#include "config/k_shellbg_vo.h"

#include "framework/icons.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_shellbg_vo {

using namespace gui::control_rows;

constexpr gui::FontSpec kFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};

// WS_GROUP on RB_GRAY marks where the radio set begins for the arrow keys. SLE_BITMAP starts
// disabled, and K_SHELLBG enables it when the own picture is chosen.
constexpr gui::ControlSpec kControls[] = {
    radioGroup("RBGROUPBACKGROUND", 100, {6, 6, 154, 98}, 1446, "Hintergrund", {.font = kFont}),
    radioButton("RB_GRAY", 101, {13, 18, 140, 12}, 1442, "Gray",
                {.style = gui::WS_TABSTOP | gui::WS_GROUP}),
    radioButton("RB_GRADIENT", 102, {13, 36, 140, 13}, 1443, "Gradient"),
    radioButton("RB_BITMAP", 103, {13, 55, 140, 12}, 1444, "Eigene Bitmap"),
    fixedText("FIXEDTEXTBITMAP", 104, {26, 73, 127, 13}, 1445, "Dateiname"),
    edit("SINGLELINEEDIT", "SLE_BITMAP", 105, {26, 86, 127, 12},
         {.style = gui::WS_TABSTOP | gui::WS_BORDER | gui::ES_AUTOHSCROLL | gui::WS_DISABLED}),
    pushButton("K_SHELLBGPBOK", 106, {113, 110, 47, 13}, 0, "&OK",
               {.font = kFont, .tooltip = "Save values"}),
};

constexpr gui::LayoutSpec kLayout{.name = "k_ShellBG_vo",
                                  .dlu = {165, 128},
                                  .textId = 1441,
                                  .caption = "Hintergrundfarbe",
                                  .font = kDialogFont,
                                  .controls = kControls};

// Receives the layout's address during static initialisation; the layout has static storage, so
// the pointer stays valid.
const gui::ListedLayouts kListedKShellbgVo{&kLayout};

}  // namespace k_shellbg_vo
}  // namespace

const gui::LayoutSpec& shellBackgroundLayout() {
  return k_shellbg_vo::kLayout;
}

K_SHELLBG_VO::K_SHELLBG_VO(gui::Window* owner) : gui::DataDialog(owner, &k_shellbg_vo::kLayout) {
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("RBGROUPBACKGROUND")))
    group->fillUsing({{button("RB_GRAY"), xbase::Value("RB_Gray")},
                      {button("RB_GRADIENT"), xbase::Value("RB_Gradient")},
                      {button("RB_BITMAP"), xbase::Value("RB_Bitmap")}});
  setIcon(framework::VELAICON());
}

xbase::Symbol K_SHELLBG_VO::className() const {
  static const xbase::Symbol name("K_SHELLBG_VO");
  return name;
}

}  // namespace config

/*
 * Builds the window for the grids' edit mode from a constant layout and ties its radio buttons to
 * text values. The constructor creates the controls through layout_, fills the two groups with
 * pairs of button and value, then sets caption, size and hyper label. The groups can be filled
 * only after layout_ stands, because the buttons are found by name in it. K_BROWSEREDITMODE then
 * works with the group values alone.
 */
#include "config/k_browsereditmode_vo.h"

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"

namespace config {

namespace {
namespace k_browsereditmode_vo {

using namespace gui::control_rows;

// WS_GROUP on ENTERKEYRB and SELECTALLRB starts a new group at the first button of each set, so
// the arrow keys stay within one set. The buttons of a set must therefore stay together, with that
// one first.
constexpr gui::ControlSpec kControls[] = {
    radioGroup("EDITMODERBG", 100, {6, 6, 100, 55}, 2402, "Edit Mode"),
    radioButton("ENTERKEYRB", 101, {13, 18, 87, 12}, 2397, "By Enter key",
                {.style = gui::WS_TABSTOP | gui::WS_GROUP,
                 .tooltip = "Switch to edit by pressing Enter Key"}),
    radioButton("ANYKEYRB", 102, {13, 30, 80, 13}, 2398, "By any key",
                {.tooltip = "Switch to edit by pressing any Key"}),
    radioGroup("SELECTIONMODERBG", 103, {113, 6, 100, 55}, 2403, "Selection Mode"),
    radioButton("SELECTALLRB", 104, {120, 18, 86, 12}, 2399, "Select all",
                {.style = gui::WS_TABSTOP | gui::WS_GROUP, .tooltip = "Select all in edit mode"}),
    radioButton("BEGINNRB", 105, {120, 30, 86, 13}, 2400, "Cursor at the beginning",
                {.tooltip = "Put cursor leftmost in edit mode"}),
    radioButton("ENDRB", 106, {120, 43, 86, 12}, 2401, "Cursor at the end",
                {.tooltip = "Put cursor rightmost in edit mode"}),
    pushButton("OKPB", 107, {166, 67, 47, 13}, 0, "&OK",
               {.font = kBoldFont, .tooltip = "Save Browser defaults"}),
};

constexpr gui::LayoutSpec kLayout{.name = "k_BrowserEditMode_vo",
                                  .dlu = {216, 85},
                                  .textId = 2404,
                                  .caption = "Browser Edit Mode",
                                  .font = kDialogFont,
                                  .controls = kControls};

const gui::ListedLayouts kListedKBrowsereditmodeVo{&kLayout};

}  // namespace k_browsereditmode_vo
}  // namespace

const gui::LayoutSpec& gridEditModeLayout() {
  return k_browsereditmode_vo::kLayout;
}

K_BROWSEREDITMODE_VO::K_BROWSEREDITMODE_VO(gui::Window* owner)
    : gui::DialogWindow(owner, true), layout_(*this, k_browsereditmode_vo::kLayout) {
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  // The values must be texts, as the settings hold them: K_BROWSEREDITMODE ignores a value that is
  // not a string and keeps the old setting. A stored "2" stands for ANYKEYRB, and that button
  // gives "2" back on OK.
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("EDITMODERBG")))
    group->fillUsing(
        {{button("ENTERKEYRB"), xbase::Value("1")}, {button("ANYKEYRB"), xbase::Value("2")}});
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("SELECTIONMODERBG")))
    group->fillUsing({{button("SELECTALLRB"), xbase::Value("1")},
                      {button("BEGINNRB"), xbase::Value("2")},
                      {button("ENDRB"), xbase::Value("3")}});
  // DialogWindow is given no layout, so caption and size are taken from it here.
  const std::string title = layout_.caption();
  setCaption(title);
  setSize(layout_.designSize());
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("K_BROWSEREDITMODE_VO"), title));
}

xbase::Symbol K_BROWSEREDITMODE_VO::className() const {
  static const xbase::Symbol name("K_BROWSEREDITMODE_VO");
  return name;
}

}  // namespace config

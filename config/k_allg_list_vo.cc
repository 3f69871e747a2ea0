/*
 * Describes the list window in constant tables and prepares its controls. The constructor hands
 * the layout to the base, then looks up the list by name to style it. The derived dialog relies on
 * the same names and on the list's id 100, so a change to either here must be made there too.
 */
#include "config/k_allg_list_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/listview.h"

namespace config {

namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold = gui::control_rows::kMsSansSerifBold;

constexpr gui::ControlSpec kControls[] = {
    rows::listView(
        "CONFIGLISTVIEW", 100, {6, 6, 374, 154},
        {.style = gui::WS_TABSTOP | gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_EDITLABELS}),
    rows::pushButton("ENDPB", 101, {340, 166, 40, 12}, 0, "&End",
                     {.style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON,
                      .font = kBold,
                      .tooltip = "Close window"}),
    rows::pushButton("COPYPB", 102, {293, 166, 40, 12}, 0, "&Copy",
                     {.style = gui::WS_TABSTOP, .font = kBold, .tooltip = "Copy values"}),
};

// The margins are 6 units: the buttons end at 340 + 40 = 380 and 166 + 12 = 178 in a dialog of 386
// by 184.
constexpr gui::LayoutSpec kLayout{.name = "k_allg_list_vo",
                                  .dlu = {386, 184},
                                  .textId = 1418,
                                  .caption = "List of Configs",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedKAllgListVo{&kLayout};

}  // namespace

const gui::LayoutSpec& homeQthListLayout() {
  return kLayout;
}

K_ALLG_LIST_VO::K_ALLG_LIST_VO(gui::Window* owner) : gui::DataDialog(owner, &kLayout) {
  if (auto* list = dynamic_cast<gui::ListView*>(control("CONFIGLISTVIEW")))
    list->setExtendedStyle(gui::LVS_EX_GRIDLINES | gui::LVS_EX_FULLROWSELECT);
  setIcon(framework::VELAICON());
  // 101 is ENDPB, so the default action closes the list without copying.
  setDefaultButton(101);
}

xbase::Symbol K_ALLG_LIST_VO::className() const {
  static const xbase::Symbol name("K_ALLG_LIST_VO");
  return name;
}

}  // namespace config

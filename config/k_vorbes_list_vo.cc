/*
 * Describes the list dialog as constant data and builds it from that: the constructor gives the
 * layout to DataDialog, then sets what the table does not hold, namely the list's extended styles,
 * the icon and the default button. K_VORBES_LIST's dispatch compares the notifying control with
 * 100, so the list's id here must stay in step with it.
 */
#include "config/k_vorbes_list_vo.h"

#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/listview.h"

namespace config {

namespace {
namespace k_vorbes_list_vo {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kBold{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};

constexpr gui::ControlSpec kControls[] = {
    rows::listView(
        "ARTLISTVIEW", 100, {6, 6, 187, 49},
        {.style = gui::WS_BORDER | gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_EDITLABELS}),
    rows::pushButton("OKPB", 101, {153, 61, 40, 12}, 0, "&OK",
                     {.style = gui::BS_DEFPUSHBUTTON, .font = kBold, .tooltip = "Take selection"}),
};

constexpr gui::LayoutSpec kLayout{.name = "k_vorbes_list_vo",
                                  .dlu = {200, 79},
                                  .caption = "Default value for ",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

// Built at program start with the layout's address; kLayout is constexpr, so it is ready before
// this runs.
const gui::ListedLayouts kListedKVorbesListVo{&kLayout};

}  // namespace k_vorbes_list_vo
}  // namespace

const gui::LayoutSpec& defaultKindListLayout() {
  return k_vorbes_list_vo::kLayout;
}

K_VORBES_LIST_VO::K_VORBES_LIST_VO(gui::Window* owner)
    : gui::DataDialog(owner, &k_vorbes_list_vo::kLayout) {
  if (auto* list = dynamic_cast<gui::ListView*>(control("ARTLISTVIEW")))
    list->setExtendedStyle(gui::LVS_EX_GRIDLINES | gui::LVS_EX_FULLROWSELECT);
  setIcon(framework::VELAICON());
  // 101 is the id of OKPB in kControls; the two must change together.
  setDefaultButton(101);
}

xbase::Symbol K_VORBES_LIST_VO::className() const {
  static const xbase::Symbol name("K_VORBES_LIST_VO");
  return name;
}

}  // namespace config

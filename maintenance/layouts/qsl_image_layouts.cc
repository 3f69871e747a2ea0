/*
 * Lays out the QSL picture editor as a compile-time control table and opens it as a DTAWINDOW. The
 * constructor adds caption, icon and menu once the base has taken the layout, and grid() later
 * finds the browser by its name in the table.
 */
#include "maintenance/layouts/qsl_image_layouts.h"

#include "browse/window_menus.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/messages.h"
#include "platform/gui/owner_alignment.h"

namespace maintenance {
namespace {
namespace qsl_image_layouts {

using namespace gui::control_rows;
constexpr auto kTab = gui::WS_TABSTOP;

// The alignments divide up a resize: the path frame and field follow the width, the browse button
// the right edge, the grid the whole size and the lower buttons the bottom. The grid ends at 42 +
// 172 = 214, and the buttons at 220 stay below it.
constexpr gui::ControlSpec kControls[] = {
    groupBox("GROUPBOX1", 100, {6, 4, 318, 32}, 0, "Location of QSL Images",
             {.font = kBoldFont, .ownerAlignment = gui::kFollowOwnerWidth}),
    edit("SLEBACKGROUND", "QSLIMAGEPATHSLE", 101, {13, 16, 232, 13},
         {.style = kTab | gui::ES_AUTOHSCROLL,
          .textLimit = 200,
          .ownerAlignment = gui::kFollowOwnerWidth,
          .tooltip = "Path to the QSL Images"}),
    pushButton("QSLIMAGE_PATH_PB", 103, {251, 15, 66, 15}, 2319, "&Durchsuchen...",
               {.style = kTab, .font = kMsSansSerifBold, .ownerAlignment = gui::kFollowOwnerRight}),
    control("BRWBBROWSER", "QSLIMAGEBROWSER", 102, {6, 42, 318, 172}, 0, "",
            {.style = kTab, .ownerAlignment = gui::kFollowOwnerSize}),
    pushButton(
        "PUSH_NEW", 104, {6, 220, 67, 14}, 1269, "&Neu",
        {.style = kTab, .ownerAlignment = gui::kFollowOwnerBottom, .tooltip = "Add new record"}),
    pushButton(
        "PUSH_DELETE", 105, {79, 220, 67, 14}, 1270, "&Löschen",
        {.style = kTab, .ownerAlignment = gui::kFollowOwnerBottom, .tooltip = "Delete record"}),
    pushButton(
        "QSLIMAGE_SELECT_PB", 106, {257, 220, 67, 14}, 2324, "QSL Images",
        {.style = kTab, .ownerAlignment = gui::kFollowOwnerBottom, .tooltip = "Add QSL Images"}),
};

constexpr gui::LayoutSpec kLayout{.name = "QSLIMAGEUPDATE_VO",
                                  .dlu = {330, 240},
                                  .caption = "QSL Image update",
                                  .font = kDialogFont,
                                  .controls = kControls};

const gui::ListedLayouts kListedQslImageLayouts{&kLayout};

}  // namespace qsl_image_layouts
}  // namespace

QSLIMAGEUPDATE_VO::QSLIMAGEUPDATE_VO(gui::Window* owner)
    : DTAWINDOW(owner, &qsl_image_layouts::kLayout) {
  setCaption(layout().caption());
  setIcon(framework::VELAICON());
  // The menu is set only when the lookup yields one.
  if (auto menu = browse::menuByName("QSO_UPDATE_MENU", *this)) setMenu(menu);
}

xbase::Symbol QSLIMAGEUPDATE_VO::className() const {
  static const xbase::Symbol name("QSLIMAGEUPDATE_VO");
  return name;
}

// Gives null when the control is missing or is not a BRWBBROWSER, so callers must test the result.
framework::BRWBBROWSER* QSLIMAGEUPDATE_VO::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(control("QSLIMAGEBROWSER"));
}

}  // namespace maintenance

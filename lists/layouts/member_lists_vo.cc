/*
 * Lays out two windows, the registry of member files and the editor of a single member file. Both
 * are built from the same button helper and grid row, and both constructors pass their layout to
 * DTAWINDOW before dress() adds caption, icon and menu. The grid lookups depend on the control
 * names in the two tables.
 */
#include "lists/layouts/member_lists_vo.h"

#include "browse/window_menus.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/owner_alignment.h"

namespace lists {
namespace {
namespace member_lists_vo {

using namespace gui::control_rows;

// A button of the row below the grid.
constexpr gui::ControlSpec button(std::string_view name, int id, int x, int y, int textId,
                                  std::string_view caption, std::string_view tooltip) {
  // Size, font and bottom alignment are the same for each button; only position, texts and id
  // vary.
  return pushButton(name, id, {x, y, 67, 13}, textId, caption,
                    {.style = gui::WS_TABSTOP,
                     .font = kMsSansSerifBold,
                     .ownerAlignment = gui::kFollowOwnerBottom,
                     .tooltip = tooltip});
}

// Buttons 67 wide start at x 6, 80 and 154, a step of 74 that leaves a gap of 7. The grid ends at
// 6 + 174 = 180, just above the row at 186.
constexpr gui::ControlSpec kRegistry[] = {
    button("PUSH_DELETE", 100, 80, 186, 1270, "&Löschen", "Delete record"),
    button("PUSH_NEW", 101, 6, 186, 1269, "&Neu", "Add new record"),
    edit("BRWBBROWSER", "MGDUPDATEBROWSER", 102, {6, 6, 428, 174},
         {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
    button("PUSH_EDIT", 103, 154, 186, 2301, "&Edit File", "Edit Membership file"),
};
constexpr gui::LayoutSpec kRegistryLayout{.name = "MgdUpdate_vo",
                                          .dlu = {440, 205},
                                          .textId = 2359,
                                          .caption = "Membership file",
                                          .font = kDialogFont,
                                          .controls = kRegistry};

// The taller editor grid ends at 200, so its buttons sit at 206. Ids 100 to 102 occur in both
// tables, which works because each table belongs to its own window.
constexpr gui::ControlSpec kEditor[] = {
    button("PUSH_DELETE", 100, 80, 206, 1270, "&Löschen", "Delete record"),
    button("PUSH_NEW", 101, 6, 206, 1269, "&Neu", "Add new record"),
    edit("BRWBBROWSER", "MGDFILEUPDATEBROWSER", 102, {6, 6, 348, 194},
         {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
};
constexpr gui::LayoutSpec kEditorLayout{.name = "MgdFileUpdate_vo",
                                        .dlu = {360, 225},
                                        .caption = "Membership file",
                                        .font = kDialogFont,
                                        .controls = kEditor};

const gui::ListedLayouts kListedMemberListsVo{&kRegistryLayout, &kEditorLayout};

// A template, so that each window class is dressed through its own layout(). It runs in the
// constructor body, when the base class has already been built with the layout, and sets a menu
// only if one was found.
template <class W>
void dress(W& window) {
  window.setCaption(window.layout().caption());
  window.setIcon(framework::VELAICON());
  if (auto menu = browse::menuByName("QSO_UPDATE_MENU", window)) window.setMenu(menu);
}

}  // namespace member_lists_vo
}  // namespace

std::span<const gui::ControlSpec> memberRegistryControls() {
  return member_lists_vo::kRegistry;
}

std::span<const gui::ControlSpec> memberFileEditorControls() {
  return member_lists_vo::kEditor;
}

MGDUPDATE_VO::MGDUPDATE_VO(gui::Window* owner)
    : DTAWINDOW(owner, &member_lists_vo::kRegistryLayout) {
  member_lists_vo::dress(*this);
}

xbase::Symbol MGDUPDATE_VO::className() const {
  static const xbase::Symbol name("MGDUPDATE_VO");
  return name;
}

// The name must match the grid row in kRegistry; a control of another type gives null, which
// focusGrid allows for.
framework::BRWBBROWSER* MGDUPDATE_VO::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(control("MGDUPDATEBROWSER"));
}

MGDFILEUPDATE_VO::MGDFILEUPDATE_VO(gui::Window* owner)
    : DTAWINDOW(owner, &member_lists_vo::kEditorLayout) {
  member_lists_vo::dress(*this);
}

xbase::Symbol MGDFILEUPDATE_VO::className() const {
  static const xbase::Symbol name("MGDFILEUPDATE_VO");
  return name;
}

framework::BRWBBROWSER* MGDFILEUPDATE_VO::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(control("MGDFILEUPDATEBROWSER"));
}

// Does nothing while the window is hidden or when there is no grid, so it can be called at either
// time.
void MGDUPDATE_VO::focusGrid() const {
  if (framework::BRWBBROWSER* g = grid(); g && isVisible()) g->setFocus();
}

// Keeps the same two conditions as the registry window, but looks up the member file grid.
void MGDFILEUPDATE_VO::focusGrid() const {
  if (framework::BRWBBROWSER* g = grid(); g && isVisible()) g->setFocus();
}

}  // namespace lists

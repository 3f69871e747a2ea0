// The window menus of the browse windows: the whole command set of a table editor
// (QSO_UPDATE_MENU), of the two QSL windows (QSL_STATUS_MENU) and of the log and search-result
// editors (VEL_EDIT_MENU): the menu bar, a toolbar of image buttons and a table of shortcut keys,
// each raising the command number of its entry, which the window carries out by its method of
// the entry's event name. A grey entry does nothing from any of the three until the window
// enables it (by the number framework::MENUGETID finds for the event).
//
// A window makes its menu in its layout constructor and hands it to USEWINDOWMENU; the menu,
// its toolbar and its keys then live as long as the window. GUI thread only.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/gui/accelerators.h"
#include "platform/gui/menus.h"
#include "platform/gui/toolbar.h"

namespace gui {
class DataWindow;
class TabControl;
}  // namespace gui

namespace browse {

// One toolbar button: picture number, the command number it raises, tooltip (fixed text).
struct ToolButton {
  int image = 0;
  int command = 0;
  std::string_view tooltip;
};

struct ToolbarLayout {
  // Pictures from the program's strip VELMARRIBBON in 16 x 16 buttons, else the framework's
  // standard pictures of those numbers.
  bool programStrip = false;
  bool movableBands = true;
  std::span<const ToolButton> buttons;
};

// What the three window menus have in common: a menu with a toolbar layout.
class BrowseWindowMenu : public gui::Menu {
 public:
  const ToolbarLayout& toolbar() const { return toolbar_; }
  // Makes the toolbar of this menu as a control of `window`, along its top edge.
  std::shared_ptr<gui::ToolBar> makeToolBar(gui::Window& window) const;

 protected:
  explicit BrowseWindowMenu(ToolbarLayout toolbar) : toolbar_(toolbar) {}

 private:
  ToolbarLayout toolbar_;
};

class QSO_UPDATE_MENU_ACCELERATOR : public gui::AcceleratorTable {
 public:
  QSO_UPDATE_MENU_ACCELERATOR();
};
class QSL_STATUS_MENU_ACCELERATOR : public gui::AcceleratorTable {
 public:
  QSL_STATUS_MENU_ACCELERATOR();
};
class VEL_EDIT_MENU_ACCELERATOR : public gui::AcceleratorTable {
 public:
  VEL_EDIT_MENU_ACCELERATOR();
};

// The table editors: navigation, the two pages, search, new, delete, save settings.
class QSO_UPDATE_MENU : public BrowseWindowMenu {
 public:
  QSO_UPDATE_MENU();
  xbase::Symbol className() const override;
};

// The incoming- and outgoing-QSL windows: navigation and pages, QSL states, marking, card and
// list printing, export and the callbook CD; most entries start grey.
class QSL_STATUS_MENU : public BrowseWindowMenu {
 public:
  QSL_STATUS_MENU();
  xbase::Symbol className() const override;
};

// The log and search-result editors: navigation and pages, find/replace, notes, marking, export,
// the callbook CD, printing, the map pictures and QSL printing; the last two pop-ups start grey.
class VEL_EDIT_MENU : public BrowseWindowMenu {
 public:
  VEL_EDIT_MENU();
  xbase::Symbol className() const override;
};

// A toolbar whose search boxes and drop-downs report their changes to the window the toolbar
// lies in, as controls of that window would.
class OwnerToolBar : public gui::ToolBar {
 public:
  using gui::ToolBar::ToolBar;
  void editChange(gui::Window& edit) override;
  void listBoxSelect(gui::Window& list) override;
};

// Lays a data window out below its toolbar: the toolbar along the top of the canvas, the form
// and its controls in the rest. Call from the window's resized().
void placeBelowToolBar(gui::DataWindow& window, gui::ToolBar& bar);

// A menu made by its registered name (QSO_UPDATE_MENU, BBROWSERMENU, ...) with `window` as its
// owner; null while none is registered.
std::shared_ptr<gui::Menu> menuByName(const char* name, gui::Window& window);

// Makes `menu` the menu of `window` and shows its toolbar there. Returns the toolbar.
std::shared_ptr<gui::ToolBar> USEWINDOWMENU(gui::Window& window,
                                            std::shared_ptr<BrowseWindowMenu> menu);

// The command handler's page rule of the windows with pages, for an event no method took: the
// name from its fourth character on is a page number n ("TAB2": 2); page n is selected when it
// exists, is not selected already and is enabled. True when a page was selected.
bool selectPageOfCommand(gui::TabControl& tabs, xbase::Symbol event);

// The command handler of a window with pages, for an event no method of the window took:
// SAVEBROWSERSETTINGS goes to the grid page (the first) when that page has the method; any
// other event follows the page rule. True when the event was taken.
bool pagedWindowCommand(gui::TabControl& tabs, xbase::Symbol event);

}  // namespace browse

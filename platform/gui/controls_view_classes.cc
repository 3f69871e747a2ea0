/*
 * Makes the tab, list view, toolbar, scroll bar, spinner, progress bar and custom controls usable
 * by name. Each definition inherits WINDOW, so that class has to be registered first, and none
 * depends on another defined here. Most members bind straight to a C++ method; lambdas stand where
 * arguments need adapting or a result is to be dropped.
 */
#include "platform/gui/controls_view_classes.h"

#include "platform/gui/custom_control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listview.h"
#include "platform/gui/progressbar.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/spinner.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/toolbar.h"
#include "platform/xbase/class_registry.h"

namespace gui {

void registerViewClasses() {
  using xbase::defineClass;
  using xbase::Symbol;
  using xbase::Value;
  // Tabs are addressed by their symbol name, and the calls that look up an index, name or page
  // translate between the ways of naming one. CURRENTPAGE can be written as well as read, so a tab
  // can be chosen by its page window or, with SELECTTAB, by its name.
  defineClass<TabControl>("TABCONTROL")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<TabControl>(owner, id).get(); })
      .method("APPENDTAB",
              [](TabControl& t, Symbol name, std::string caption, Window* page, int image) {
                // The lambda owns its copy of the caption, so it can be moved on; the result of
                // appendTab() goes back to the caller.
                return t.appendTab(name, std::move(caption), page, image);
              })
      .method("SELECTTAB", [](TabControl& t, Symbol name) { return t.selectTab(name); })
      .method("DELETETAB", &TabControl::deleteTab)
      .method("DELETEALLTABS", &TabControl::deleteAllTabs)
      .method("PADTABS", &TabControl::padTabs)
      .access("PAGES", &TabControl::pages)
      .access("SELECTEDTAB", &TabControl::selectedTab)
      .access("TABCOUNT", &TabControl::tabCount)
      .access("CURRENTPAGE", &TabControl::currentPage)
      .assign("CURRENTPAGE", [](TabControl& t, Window* page) { t.setCurrentPage(page); })
      .method("GETTABINDEX", &TabControl::tabIndex)
      .method("GETTABNAME", &TabControl::tabName)
      .method("GETTABPAGE", &TabControl::tabPage)
      .method("SETTABIMAGE", &TabControl::setTabImage)
      .method("ADDTIPTEXT", &TabControl::addTipText)
      .method("GETTIPTEXT", &TabControl::tipText);
  // Row numbers pass through unchanged, with no shift by one as in the LISTBOX and COMBOBOX
  // definitions, so callers use the numbering of ListView itself.
  defineClass<ListView>("LISTVIEW")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<ListView>(owner, id).get(); })
      .access("ITEMCOUNT", &ListView::rowCount)
      .access("SELECTEDROW", &ListView::selectedRow)
      .method("SELECTROW", &ListView::selectRow)
      .method("DELETEALL", &ListView::deleteAll);
  // Offers only the button count and the tip texts by name; buttons are not added through this
  // definition.
  defineClass<ToolBar>("TOOLBAR")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<ToolBar>(owner, id).get(); })
      .access("BUTTONCOUNT", &ToolBar::buttonCount)
      .method("GETTIPTEXT", &ToolBar::tipText);
  defineClass<ScrollBar>("SCROLLBAR")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<ScrollBar>(owner, id).get(); })
      .access("VALUE", &ScrollBar::value)
      .assign("VALUE", &ScrollBar::setValue)
      .method("SETRANGE", &ScrollBar::setRange);
  // CLIENT is the buddy control. Once set, and with UDS_ARROWKEYS in the spinner's style, Up and
  // Down pressed in the buddy spin it by 1 and -1 (Control::dispatch).
  defineClass<VerticalSpinner>("VERTICALSPINNER")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<VerticalSpinner>(owner, id).get(); })
      .access("POSITION", &VerticalSpinner::position)
      .assign("POSITION", &VerticalSpinner::setPosition)
      .method("SETRANGE", &VerticalSpinner::setRange)
      .access("CLIENT", &VerticalSpinner::buddy)
      .assign("CLIENT", &VerticalSpinner::setBuddy);
  // The assign lambda returns nothing, so any result of setPosition() is dropped.
  defineClass<ProgressBar>("PROGRESSBAR")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<ProgressBar>(owner, id).get(); })
      .access("POSITION", &ProgressBar::position)
      .assign("POSITION", [](ProgressBar& p, int pos) { p.setPosition(pos); })
      .method("SETRANGE", &ProgressBar::setRange);
  defineClass<CustomControl>("CUSTOMCONTROL")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) {
        // The factory receives only an owner and an id, so the control starts with a default
        // position and size; whoever creates it by name has to place and size it afterwards.
        return create<CustomControl>(owner, id, Point{}, Size{}).get();
      })
      .method("REPAINT", &CustomControl::repaint);
}

}  // namespace gui

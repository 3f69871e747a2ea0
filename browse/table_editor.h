// What the table editors share (one table in a grid page and a form page over one server): the
// two pages in the window's tab control, and New appending a blank record for the form.
#pragma once

#include <string>
#include <utility>

#include "platform/xbase/symbol.h"

namespace gui {
class TabControl;
class Window;
}  // namespace gui
namespace table {
class DbServer;
}

namespace browse {

// The grid page's tab: "&1: Tabelle" in a German program, "&1: Table" in an English one. The
// form page's tab reads "&2: Form" in both.
std::string gridPageCaption();

// Appends the tabs {grid, gridPageCaption()} and {form, "&2: Form"} to `tabs` (a TABSTANDARD),
// makes both pages (registered classes) with `pageOwner` as owner, gives the tabs the images
// VELBROWSE and VELFORM and selects the grid page. Returns {grid page, form page}; nulls when
// `tabs` is no TABSTANDARD or a class is not registered.
std::pair<gui::Window*, gui::Window*> addGridAndFormPages(gui::TabControl& tabs,
                                                          gui::Window& pageOwner,
                                                          xbase::Symbol grid, xbase::Symbol form);

// New of a table editor: the form page (the second tab) selected, a blank record appended after
// the last one of `server`, and the server's views told of it.
void appendBlankRecord(gui::TabControl* tabs, table::DbServer& server);

}  // namespace browse

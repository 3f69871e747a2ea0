/*
 * Builds the two-tab grid and form layout of a table editor and appends a new record to its
 * server. The tab order set up by the first step is what the second relies on: grid first, form
 * second, so index 1 is the form page.
 */
#include "browse/table_editor.h"

#include <memory>

#include "framework/windows/tabstandard.h"
#include "platform/gui/imagelist.h"
#include "platform/gui/messages.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"

namespace browse {

std::string gridPageCaption() {
  return lang::pick("&1: Tabelle", "&1: Table");
}

std::pair<gui::Window*, gui::Window*> addGridAndFormPages(gui::TabControl& tabs,
                                                          gui::Window& pageOwner,
                                                          xbase::Symbol grid, xbase::Symbol form) {
  auto* standard = dynamic_cast<framework::TABSTANDARD*>(&tabs);
  if (!standard) return {};
  for (const auto& [name, caption] :
       {std::pair{grid, gridPageCaption()}, std::pair{form, std::string("&2: Form")}}) {
    standard->appendTab(name, caption, nullptr, 0);
    standard->CREATEPAGE(name, &pageOwner);
  }
  auto images = std::make_shared<gui::ImageList>(gui::Size{16, 16}, 2);
  images->add("VELBROWSE");
  images->add("VELFORM");
  tabs.setImageList(images);
  // Image numbers count from 1 in the order added: VELBROWSE is 1, VELFORM is 2.
  tabs.setTabImage(grid, 1);
  tabs.setTabImage(form, 2);
  const bool alreadySelected = standard->selectedTab() == grid;
  standard->SELECTTAB(grid);
  gui::Window* gridPage = standard->GETPAGESYM(grid);
  // Selecting the tab that is selected already shows nothing.
  if (gridPage && alreadySelected) gridPage->show(gui::SW_SHOW);
  return {gridPage, standard->GETPAGESYM(form)};
}

void appendBlankRecord(gui::TabControl* tabs, table::DbServer& server) {
  if (tabs && tabs->selectedIndex() != 1) tabs->selectIndex(1);
  // The views hear nothing of the move to the last record or of the append itself; they get one
  // append notice, sent after notification is switched on again.
  server.suspendNotification();
  server.goBottom();
  server.append();
  server.resetNotification();
  server.notify(table::kNotifyAppend);
}

}  // namespace browse

// What the entry window's log grid pages (last, earlier and postponed QSOs) share: the log grid
// of browse/ and the end of the page.
#pragma once

#include <string_view>

#include "browse/log_grid.h"
#include "qso/layouts/grid_pages_vo.h"

namespace qso {

using browse::logCaptionTable;

// A page of the family with the steps its three members share.
class LogGridPage : public browse::LogGrid {
 public:
  LogGridPage(LogGridPageVo& page, std::string_view section, int saveCaption)
      : LogGrid(
            page, [&page] { return page.grid(); }, section, saveCaption) {}

  // SAVEBROWSERSETTINGS, then the grid let go and `server` closed. Runs once.
  void endPage(table::DbServer* server);

 private:
  bool ended_ = false;
};

// Registers the three log grid pages and their layouts by name.
void registerLogGridPageClasses();

}  // namespace qso

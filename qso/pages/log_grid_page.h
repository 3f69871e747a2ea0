// What the entry window's log grid pages (last, earlier and postponed QSOs, QSL managers) share:
// the log grid of browse/ and the end of the page.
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

// A page of the family as the entry window and its other pages reach its grid.
class LogGridHolder {
 public:
  virtual ~LogGridHolder() = default;
  virtual LogGridPage& logGrid() = 0;
};

// The log grid of `page`; null for none and for another window.
inline LogGridPage* logGridOf(xbase::Object* page) {
  auto* holder = dynamic_cast<LogGridHolder*>(page);
  return holder ? &holder->logGrid() : nullptr;
}

// Registers the three log grid pages and their layouts by name.
void registerLogGridPageClasses();

}  // namespace qso

/*
 * Ends a log grid page once, saving the browser settings before the grid is released, and
 * registers the grid layouts ahead of the page classes built on them.
 */
#include "qso/pages/log_grid_page.h"

#include "platform/table/dbserver.h"
#include "qso/pages/lastqso_page.h"
#include "qso/pages/postpone_page.h"
#include "qso/pages/prevqso_page.h"

namespace qso {

void LogGridPage::endPage(table::DbServer* server) {
  if (ended_) return;
  ended_ = true;
  SAVEBROWSERSETTINGS();
  if (framework::BRWBBROWSER* g = grid()) g->release();
  if (server) server->close();
}

void registerLogGridPageClasses() {
  defineGridPageLayouts();
  defineTabQsoLastQso();
  defineTabQsoPrevQso();
  defineTabQsoPostpone();
}

}  // namespace qso

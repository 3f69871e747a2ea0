// TABQSOQSLMGR, page 5 of the entry window: the QSL managers the window found for the callsign
// being entered, in a grid over the window's manager table, which the page never writes. Enter or
// F12 puts the manager under the cursor into the form. GUI thread only.
#pragma once

#include "qso/layouts/grid_pages_vo.h"
#include "qso/pages/log_grid_page.h"

namespace qso {

class TABQSOQSLMGR : public QSOQSLMGR_VO, public LogGridHolder {
 public:
  TABQSOQSLMGR(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
               xbase::Value extra = {});
  xbase::Symbol className() const override;

  int GETFREEZE() const { return shared_.GETFREEZE(); }
  LogGridPage& logGrid() override { return shared_; }
  void SAVEBROWSERSETTINGS() { shared_.SAVEBROWSERSETTINGS(); }
  // The manager under the cursor into the form's QSL-manager field; blank while the list is
  // empty.
  void ONPF12ORENTER();
  // Refuses to open an editor: the list only offers managers.
  xbase::Value CELLEDIT(const xbase::Value& event);
  void destroy() override;

 private:
  LogGridPage shared_;
};

void defineTabQsoQslMgr();

}  // namespace qso

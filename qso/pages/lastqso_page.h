// TABQSOLASTQSO, page 6 of the entry window: the whole log in an editable grid over the page's
// own log server, in stored order with the cursor on the last QSO; a double click on the
// CALLSIGN caption sorts by callsign, one on the DATUM caption returns to stored order. GUI
// thread only.
#pragma once

#include "qso/layouts/grid_pages_vo.h"
#include "qso/pages/log_grid_page.h"

namespace qso {

class TABQSOLASTQSO : public QSOLASTQSO_VO, public LogGridHolder {
 public:
  TABQSOLASTQSO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  framework::BRWBBROWSER* LASTQSOBROWSER() const { return grid(); }
  int GETFREEZE() const { return shared_.GETFREEZE(); }
  LogGridPage& logGrid() override { return shared_; }
  void SAVEBROWSERSETTINGS() { shared_.SAVEBROWSERSETTINGS(); }
  void SETAWARDTITLE() { shared_.SETAWARDTITLE(); }
  void CAPTIONDOUBLECLICK(const xbase::Value& event);
  xbase::Value CELLEDIT(const xbase::Value& event);
  void destroy() override;
  // True while the list runs by callsign (log1), false in stored order.
  bool byCallsign() const { return byCallsign_; }

 private:
  // The red caption marks the active order, the blue one the other.
  void markOrder(bool byCallsign);

  LogGridPage shared_;
  bool byCallsign_ = false;
};

void defineTabQsoLastQso();

}  // namespace qso

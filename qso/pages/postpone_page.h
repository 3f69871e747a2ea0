// TABQSOPOSTPONE, page 9 of the entry window: the postponed QSOs of ROUNDQSO.DBF in a grid bound
// to the entry window's own postponed-QSO table, so it follows every append, delete and pack
// the window makes. F12 takes the QSO under the cursor back into the entry form. GUI thread
// only.
#pragma once

#include <cstdint>

#include "qso/layouts/grid_pages_vo.h"
#include "qso/pages/log_grid_page.h"

namespace qso {

class TABQSOPOSTPONE : public QSOPOSTPONE_VO, public LogGridHolder {
 public:
  // Binds the entry window's postponed-QSO table (GETPOSTPONEDB); it closes with the page.
  TABQSOPOSTPONE(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                 xbase::Value extra = {});
  xbase::Symbol className() const override;

  framework::BRWBBROWSER* QSOPOSTPONEBROWSER() const { return grid(); }
  int GETFREEZE() const { return shared_.GETFREEZE(); }
  LogGridPage& logGrid() override { return shared_; }
  void SAVEBROWSERSETTINGS() { shared_.SAVEBROWSERSETTINGS(); }
  void SETAWARDTITLE() { shared_.SETAWARDTITLE(); }
  // The number of records of the table; 0 when it is not open.
  std::uint32_t recordCount() const;
  // F12: after question 1889/1890 when the callsign field holds text, the QSO under the cursor
  // goes back into the form and leaves the table. Nothing while the table is empty.
  void ONPF12();
  xbase::Value CELLEDIT(const xbase::Value& event);
  void destroy() override;

 private:
  LogGridPage shared_;
};

void defineTabQsoPostpone();

}  // namespace qso

// TABQSOPREVQSO, page 7 of the entry window: the earlier QSOs of the callsign being entered, in
// an editable grid over the page's own log server. The callsign analysis scopes it; F12 copies
// fields of the QSO under the cursor into the entry form. GUI thread only.
#pragma once

#include <string>

#include "qso/layouts/grid_pages_vo.h"
#include "qso/pages/log_grid_page.h"
#include "qso/scope_page.h"

namespace qso {

class TABQSOPREVQSO : public QSOPREVQSO_VO, public LogGridHolder, public ScopePage {
 public:
  TABQSOPREVQSO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  framework::BRWBBROWSER* PREVQSOBROWSER() const { return grid(); }
  int GETFREEZE() const { return shared_.GETFREEZE(); }
  LogGridPage& logGrid() override { return shared_; }
  void SAVEBROWSERSETTINGS() { shared_.SAVEBROWSERSETTINGS(); }
  void SETAWARDTITLE() { shared_.SETAWARDTITLE(); }
  // Shows the QSOs whose key (log11 with prev_qso_dxcc on, else log1) begins with `key`; "#"
  // shows none. Marks the page's tab while any are shown.
  void SETSCOPE(const std::string& key);
  void setScope(const std::string& key) override { SETSCOPE(key); }
  xbase::Object* scopeTable() override { return server(); }
  const std::string& scope() const { return scope_; }
  // F12: the 26 copy values of the QSO under the cursor into the entry form, by the configured
  // switches or through the copy dialog. Nothing while the list is empty.
  void ONPF12();
  xbase::Value CELLEDIT(const xbase::Value& event);
  void destroy() override;

 private:
  LogGridPage shared_;
  std::string scope_;
  std::string order_;  // the order last set, so a new scope in it costs no order change
};

// The 26 values of the current record of `log` that F12 copies, in the entry window's order.
xbase::Array previousQsoValues(table::DbServer& log);
// The automatic copy flags of the settings, in the same order.
xbase::Array automaticCopyFlags();

void defineTabQsoPrevQso();

}  // namespace qso

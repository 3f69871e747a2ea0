// The layouts of the entry window's log grid pages (last QSOs, earlier QSOs, postponed QSOs):
// one grid, control 100, that fills the page and may be edited in place. The pages of the log
// open a log server of their own when none is handed in; the postponed-QSO page stays without
// one until its behaviour binds the entry window's table. GUI thread only.
#pragma once

#include <memory>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace data {
class LOG_FILE;
class LA1_ADDDXCC;
}  // namespace data

namespace qso {

const gui::LayoutSpec& lastQsoLayout();
const gui::LayoutSpec& prevQsoLayout();
const gui::LayoutSpec& postponeLayout();
const gui::LayoutSpec& qslMgrLayout();
const gui::LayoutSpec& addDxccLayout();

// What the three layouts share: the page, its grid and, for the log pages, the log server the
// page owns. `server`, when given, must outlive the page.
class LogGridPageVo : public framework::TABWINDOW {
 public:
  LogGridPageVo(gui::Window* owner, const gui::LayoutSpec& layout, table::DbServer* server,
                bool ownLog);
  ~LogGridPageVo() override;
  framework::BRWBBROWSER* grid() const { return grid_; }

 private:
  framework::BRWBBROWSER* grid_ = nullptr;  // null once destroyed with the page
  std::shared_ptr<data::LOG_FILE> ownLog_;  // opened here when no server was handed in
};

class QSOLASTQSO_VO : public LogGridPageVo {
 public:
  QSOLASTQSO_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;
  framework::BRWBBROWSER* QSOLASTQSOBROWSER() const { return grid(); }
};

class QSOPREVQSO_VO : public LogGridPageVo {
 public:
  QSOPREVQSO_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;
  framework::BRWBBROWSER* QSOPREVQSOBROWSER() const { return grid(); }
};

class QSOPOSTPONE_VO : public LogGridPageVo {
 public:
  QSOPOSTPONE_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                 xbase::Value extra = {});
  xbase::Symbol className() const override;
  framework::BRWBBROWSER* QSOPOSTPONEBROWSER() const { return grid(); }
};

// The QSL-manager page: its grid gets the entry window's manager table from the behaviour.
class QSOQSLMGR_VO : public LogGridPageVo {
 public:
  QSOQSLMGR_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
               xbase::Value extra = {});
  xbase::Symbol className() const override;
  framework::BRWBBROWSER* QSOQSLMGRBROWSER() const { return grid(); }
};

// The additional-entity page: a read-only grid over its own view of the special-prefix table
// when no server is handed in.
class QSOADDDXCC_VO : public LogGridPageVo {
 public:
  QSOADDDXCC_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  ~QSOADDDXCC_VO() override;
  xbase::Symbol className() const override;
  framework::BRWBBROWSER* QSOADDDXCCBROWSER() const { return grid(); }

 private:
  std::shared_ptr<data::LA1_ADDDXCC> ownList_;
};

// Registers the five layouts and their classes by name.
void defineGridPageLayouts();

}  // namespace qso

// The layouts of the log editor: the window (LOGEDIT_VO: the tab control and the four push
// buttons below it), its grid page (TABLOGFILEBROWSE_VO: one editable grid filling the page) and
// its form page (TABLOGFILEFORM_VO: a label and an edit field for every log field but BAND,
// SQSL, QSONBR and QSLRDATE, spreading with the page's width). No behaviour. GUI thread only.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"

namespace table {
class DbServer;
}

namespace logbook {

const gui::LayoutSpec& logEditLayout();
const gui::LayoutSpec& logFileBrowseLayout();
const gui::LayoutSpec& logFileFormLayout();
// The form's controls: a label and an edit field for every log field but BAND, SQSL, QSONBR and
// QSLRDATE, for the other forms over log records.
std::span<const gui::ControlSpec> logFileFormControls();
// What a page built from logFileFormControls() adds to its layout: the county menus of the US
// fields, the empty caption, the hyperlabel `hyperLabel`, the form keys, the binding to `server`
// (none: unbound) and the layout's text limits.
void prepareLogForm(framework::TABWINDOW& page, std::string_view hyperLabel,
                    table::DbServer* server);
// A page's server: `server`, or without one, that of the data window the page lies in.
table::DbServer* pageServer(gui::Window* owner, table::DbServer* server);

class LOGEDIT_VO : public framework::DTAWINDOW {
 public:
  // Without `server` the window opens the active log itself (shared, order log1) and owns it;
  // a given server must outlive the window.
  explicit LOGEDIT_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  ~LOGEDIT_VO() override;
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  gui::TabControl* tabControl() const override;

 private:
  std::unique_ptr<table::DbServer> ownLog_;  // opened here when no server was handed in
};

// The grid page; bound to `server` or, without one, to its owner's.
class TABLOGFILEBROWSE_VO : public framework::TABWINDOW {
 public:
  explicit TABLOGFILEBROWSE_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  framework::BRWBBROWSER* LOGFILEBROWSER() const;
};

// The form page; bound to `server` or, without one, to its owner's.
class TABLOGFILEFORM_VO : public framework::TABWINDOW {
 public:
  explicit TABLOGFILEFORM_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

}  // namespace logbook

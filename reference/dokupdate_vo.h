// The layouts of the DOK table editor: the window (DOKUPDATE_VO: the tab control with New and
// Delete below it), its grid page (TABDOKBROWSE_VO: one editable grid) and its form page
// (TABDOKFORM_VO: the five fields of the DOK table with their labels). No behaviour. GUI thread
// only.
#pragma once

#include <memory>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"

namespace reference {

class DOKUPDATE_VO : public framework::DTAWINDOW {
 public:
  // Without `server` the window opens dok.dbf itself (shared) and owns it; a given server must
  // outlive the window.
  explicit DOKUPDATE_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  ~DOKUPDATE_VO() override;
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  gui::TabControl* tabControl() const override;

 private:
  std::unique_ptr<table::DbServer> ownTable_;  // opened here when no server was handed in
};

class TABDOKBROWSE_VO : public framework::TABWINDOW {
 public:
  explicit TABDOKBROWSE_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  framework::BRWBBROWSER* DOKBROWSER() const;
};

class TABDOKFORM_VO : public framework::TABWINDOW {
 public:
  explicit TABDOKFORM_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

// The server of the data window `owner` lies in, for a page built without one; null when none.
table::DbServer* formServer(gui::Window* owner);

}  // namespace reference

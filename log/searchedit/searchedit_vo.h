// The layouts of the search result editor: the window (SEARCHEDIT_VO: the tab control and five
// push buttons below it), its grid page (TABSEARCHEDITBROWSE_VO: one editable grid filling the
// page), its form page (TABSEARCHEDITFORM_VO: the log editor's form fields) and the notes window
// (SENOTIZ_VO: the note and two buttons). No behaviour. GUI thread only.
#pragma once

#include <memory>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"

namespace table {
class DbServer;
}

namespace logbook {

const gui::LayoutSpec& searchEditLayout();
const gui::LayoutSpec& searchEditBrowseLayout();
const gui::LayoutSpec& searchEditFormLayout();
const gui::LayoutSpec& searchNotesLayout();

class SEARCHEDIT_VO : public framework::DTAWINDOW {
 public:
  // Without `server` the window opens the search result table itself and owns it; a given
  // server must outlive the window.
  explicit SEARCHEDIT_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  ~SEARCHEDIT_VO() override;
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  gui::TabControl* tabControl() const override;

 protected:
  // Closes the result table when the window opened it.
  void closeOwnServer();

 private:
  std::unique_ptr<table::DbServer> ownResult_;
};

// The grid page; bound to `server` or, without one, to its owner's.
class TABSEARCHEDITBROWSE_VO : public framework::TABWINDOW {
 public:
  explicit TABSEARCHEDITBROWSE_VO(gui::Window* owner, int id = 0,
                                  table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  framework::BRWBBROWSER* SEARCHEDITBROWSER() const;
};

// The form page; bound to `server` or, without one, to its owner's.
class TABSEARCHEDITFORM_VO : public framework::TABWINDOW {
 public:
  explicit TABSEARCHEDITFORM_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

// The notes window; bound only to a server it is given.
class SENOTIZ_VO : public framework::DTAWINDOW {
 public:
  explicit SENOTIZ_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

}  // namespace logbook

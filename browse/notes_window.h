// QSONOTIZUPDATE: the QSO-notes table in an editable grid (callsign and note), with new and
// delete, a toolbar search box that jumps to the first callsign beginning with the typed text,
// and the grid's column layout kept in the section BrowserQsoNotiz of the configuration's grid
// file. Deleted notes are hidden on the window's own server only and removed by one pack when
// the window closes; new records left without a callsign are removed then too. GUI thread only.
#pragma once

#include <memory>

#include "browse/grid_only_editor.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"

namespace table {
class DbServer;
}

namespace browse {

class QSONOTIZUPDATE_VO : public framework::DTAWINDOW {
 public:
  explicit QSONOTIZUPDATE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  framework::BRWBBROWSER* grid() const;
};

class QSONOTIZUPDATE : public GridOnlyEditor<QSONOTIZUPDATE_VO> {
 public:
  // Opens its own shared QSONOTIZ unless `server` is given (the caller keeps it then).
  explicit QSONOTIZUPDATE(gui::Window* owner, table::DbServer* server = nullptr);
  ~QSONOTIZUPDATE() override;
  xbase::Symbol className() const override;

  // Asks first.
  void PUSH_NEW();

 private:
  void packAtClose() override;

  std::unique_ptr<table::DbServer> ownServer_;  // opened here when none was handed in
};

}  // namespace browse

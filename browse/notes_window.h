// QSONOTIZUPDATE: the QSO-notes table in an editable grid (callsign and note), with new and
// delete, a toolbar search box that jumps to the first callsign beginning with the typed text,
// and the grid's column layout kept in the section BrowserQsoNotiz of the configuration's grid
// file. Deleted notes are hidden on the window's own server only and removed by one pack when
// the window closes; new records left without a callsign are removed then too. GUI thread only.
#pragma once

#include <memory>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/toolbar.h"

namespace table {
class DbServer;
}

namespace browse {

class SUCHE_SINGLELINEEDIT;

class QSONOTIZUPDATE_VO : public framework::DTAWINDOW {
 public:
  explicit QSONOTIZUPDATE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  framework::BRWBBROWSER* grid() const;
};

class QSONOTIZUPDATE : public QSONOTIZUPDATE_VO {
 public:
  // Opens its own shared QSONOTIZ unless `server` is given (the caller keeps it then).
  explicit QSONOTIZUPDATE(gui::Window* owner, table::DbServer* server = nullptr);
  ~QSONOTIZUPDATE() override;
  xbase::Symbol className() const override;

  gui::ToolBar* toolBar() const { return toolBar_.get(); }
  SUCHE_SINGLELINEEDIT* searchBox() const { return search_; }
  bool packNeeded() const { return packNeeded_; }

  void _BROWSERCOLOR();
  void CREATETOOLBARCONTROLS();
  void PUSH_DELETE();
  void PUSH_NEW();
  void DATENSATZSUCHE();
  void SAVEBROWSERSETTINGS();
  void SETBBFONT();

  void editChange(gui::Window& edit) override;
  bool queryClose() override;
  void resized() override;

 private:
  // The toolbar's question boxes: caption text 2278, Yes and No; true on Yes.
  bool ask(int textNumber);
  void packAtClose();

  std::unique_ptr<table::DbServer> ownServer_;  // opened here when none was handed in
  std::shared_ptr<gui::ToolBar> toolBar_;
  SUCHE_SINGLELINEEDIT* search_ = nullptr;  // owned by the toolbar
  bool packNeeded_ = false;                 // a record was deleted in this window
};

}  // namespace browse

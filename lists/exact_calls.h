// SPECIALCALLSIGN: the editor of the special-callsign table LAS.DBF in the program folder (a
// callsign and the DXCC prefix credited for it), a grid with New and Delete and a toolbar search
// box that jumps to the first callsign beginning with the typed text. The table is created when
// missing and held exclusively while the window is open; its index LAS.CDX is rebuilt at every
// opening. Deleted records are hidden on the window's own server only. At the close records left
// without a callsign are removed and deleted ones packed away; an emptied table stays as an empty
// file (the start-up would refill an erased one from the shipped data), which the readers take
// as no special callsigns. GUI thread only.
#pragma once

#include <memory>

#include "lists/layouts/exact_calls_vo.h"
#include "platform/gui/toolbar.h"

namespace browse {
class SUCHE_SINGLELINEEDIT;
}
namespace table {
class DbServer;
}

namespace lists {

class SPECIALCALLSIGN : public SPECIALCALLSIGN_VO {
 public:
  explicit SPECIALCALLSIGN(gui::Window* owner);
  ~SPECIALCALLSIGN() override;
  xbase::Symbol className() const override;

  browse::SUCHE_SINGLELINEEDIT* searchBox() const { return search_; }
  bool packNeeded() const { return deleted_; }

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
  bool ask(int textNumber);
  void packAtClose();

  std::unique_ptr<table::DbServer> server_;
  std::shared_ptr<gui::ToolBar> toolBar_;
  browse::SUCHE_SINGLELINEEDIT* search_ = nullptr;  // owned by the toolbar
  bool deleted_ = false;                            // a record was deleted in this window
};

}  // namespace lists

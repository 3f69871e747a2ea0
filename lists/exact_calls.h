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

#include "browse/grid_only_editor.h"
#include "lists/layouts/exact_calls_vo.h"

namespace table {
class DbServer;
}

namespace lists {

class SPECIALCALLSIGN : public browse::GridOnlyEditor<SPECIALCALLSIGN_VO> {
 public:
  explicit SPECIALCALLSIGN(gui::Window* owner);
  ~SPECIALCALLSIGN() override;
  xbase::Symbol className() const override;

 private:
  void packAtClose() override;

  std::unique_ptr<table::DbServer> server_;
};

}  // namespace lists

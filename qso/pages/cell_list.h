// The list of the QSOs behind one cell of the data page's worked/confirmed matrix, as the page
// opens it and hands it the cell.
#pragma once

#include <string>

#include "platform/gui/window.h"
#include "qso/window_maker.h"

namespace qso {

class CellList {
 public:
  virtual ~CellList() = default;
  virtual gui::Window& window() = 0;
  // Lists the QSOs of reference `key` of kind `kind` (the matrix row's word) on band `band`, in
  // mode `mode` where the searches tell modes apart; `bandText` is the column's heading.
  virtual void SET_INDEX(const std::string& kind, const std::string& key, int band,
                         const std::string& mode, const std::string& bandText) = 0;
  // Closes its log view, then the window.
  virtual void endList() = 0;
};

// Makes the list window by default.
WindowMaker<CellList>& cellListMaker();

}  // namespace qso

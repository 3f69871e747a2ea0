// The context menus of the grids. Each is one pop-up "Main" of items whose events go to the
// window that shows the grid (for a grid on a tab page, the page's owner); every one offers a
// colour dialog: _BROWSERCOLOR the grid colours, _BRWQSLMATRIXCOLOR the matrix colours.
//
//   BBROWSERMENU            most grids
//   BBROWSERCOUNTYMENU      grids of log records that look up US counties
//   BBROWSERPOSTPONEMENU    the grid of postponed QSOs
//   BBROWSERMATRIXMENU      the worked/confirmed grid of the QSO data page
//   BBROWSERMATRIXMODEMENU  the QSL matrix and DXCC matrix grids (with their mode dialog)
#pragma once

#include <memory>

#include "platform/grid/grid.h"
#include "platform/gui/menus.h"

namespace browse {

class BBROWSERMENU : public gui::Menu {
 public:
  BBROWSERMENU();
  xbase::Symbol className() const override;
};

class BBROWSERCOUNTYMENU : public gui::Menu {
 public:
  BBROWSERCOUNTYMENU();
  xbase::Symbol className() const override;
};

class BBROWSERPOSTPONEMENU : public gui::Menu {
 public:
  BBROWSERPOSTPONEMENU();
  xbase::Symbol className() const override;
};

class BBROWSERMATRIXMENU : public gui::Menu {
 public:
  BBROWSERMATRIXMENU();
  xbase::Symbol className() const override;
};

class BBROWSERMATRIXMODEMENU : public gui::Menu {
 public:
  BBROWSERMATRIXMODEMENU();
  xbase::Symbol className() const override;
};

// Gives the four places of `grid` (data, caption, frozen columns, empty area) each its own
// instance of `Menu`, as every grid window does.
template <typename Menu>
void setGridContextMenus(grid::Grid& grid) {
  for (auto place : {grid::Grid::MenuPlace::kData, grid::Grid::MenuPlace::kCaption,
                     grid::Grid::MenuPlace::kFrozen, grid::Grid::MenuPlace::kEmpty})
    grid.setContextMenu(place, std::make_shared<Menu>());
}

}  // namespace browse

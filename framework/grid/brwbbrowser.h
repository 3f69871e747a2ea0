// BRWBBROWSER: the grid of the grid windows. It notes when the user moved or resized a column,
// and writes the shown columns' order and widths back into the grid's layout section.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/grid/grid.h"

namespace framework {

class BRWBBROWSER : public grid::Grid {
 public:
  BRWBBROWSER(gui::Window* owner, int id, gui::Rect rect = {}, std::uint32_t style = 0);
  xbase::Symbol className() const override;

  // The property SAVESETTINGS: true after a column move or resize since construction or the
  // last save.
  bool layoutChanged() const { return layoutChanged_; }
  void setLayoutChanged(bool changed) { layoutChanged_ = changed; }

  // The method SAVESETTINGS: rewrites the "Spalte" keys of `section` in `layoutFile` in display
  // order, each entry keeping its caption and field and taking the column's width (at least 5);
  // "Spalten", "Freeze" and the colours stay. A section without a column count is first taken
  // over whole from the standard configuration's layout; the file's other sections are never
  // touched. Clears the flag.
  void saveSettings(std::string_view layoutFile, std::string_view section);

  void columnMoved(grid::Column& column, int from, int to) override;
  void columnResized(grid::Column& column, int oldWidth, int newWidth) override;

 private:
  bool layoutChanged_ = false;  // a column moved or was resized since the last save
};

// Registers BRWBBROWSER (after the grid pack's classes) for creation and calls by name:
// SAVESETTINGS reads and sets the flag as a property and saves when called with a layout file
// and a section.
void registerBrwBBrowserClass();

}  // namespace framework

// What the grids that show log records share: the captions of the log fields, the grid built
// from its section of the configuration's layout file, the offer to save a moved layout and the
// award titles on the award columns.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "framework/grid/brwbbrowser.h"
#include "framework/grid/grid_build.h"

namespace gui {
class Window;
}

namespace browse {

// The 35 log fields whose column captions come from the language library.
std::span<const framework::CaptionNumber> logCaptionTable();

// The captions of the two columns that give a log grid its order: red for the one in force
// (CALLSIGN in callsign order, DATUM in record order), blue for the other. Redraws the grid.
void colourOrderCaptions(grid::Grid& grid, bool byCallsign);

// One grid page's log grid. `grid` returns the page's grid, null once it is gone.
class LogGrid {
 public:
  // `section` is the grid's section of the layout file; `saveCaption` the caption text of the
  // layout-save question. REQUIRES: `page` outlives this object.
  LogGrid(gui::Window& page, std::function<framework::BRWBBROWSER*()> grid,
          std::string_view section, int saveCaption)
      : page_(page), grid_(std::move(grid)), section_(section), saveCaption_(saveCaption) {}

  // Binds the grid to `server` and builds its columns from the layout section, the captions
  // of the log fields and the award titles; the grid mode, deleted rows in red, editing by
  // typing when EnterEditMode is "2", and `menu` (a registered menu class) in the four menu
  // places. Remembers the frozen-column count.
  void buildGrid(table::DbServer& server, const char* menu);
  // The same for a grid over another table: `captions` for its fields, `fallbackFields` shown
  // when the layout section is missing.
  void buildGrid(table::DbServer& server, const char* menu,
                 std::span<const framework::CaptionNumber> captions,
                 std::span<const char* const> fallbackFields);
  int GETFREEZE() const { return freeze_; }
  // Asks (Yes/No) whether to save the column layout, only when the operator moved or resized a
  // column; Yes writes it into the section.
  void SAVEBROWSERSETTINGS();
  void SETAWARDTITLE();
  framework::BRWBBROWSER* grid() const { return grid_(); }

 private:
  gui::Window& page_;
  std::function<framework::BRWBBROWSER*()> grid_;
  std::string_view section_;
  int saveCaption_;
  int freeze_ = 0;
};

}  // namespace browse

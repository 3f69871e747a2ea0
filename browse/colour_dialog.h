// K_BROWSERCOLOR: the dialog in which the user sets the twelve colours of one grid, six pairs of
// text and background colour shown as samples, each changed through the colour-pair dialog.
// OK writes all twelve keys into the grid's section of the layout file (the QSL rows too, also
// while they are disabled) and applies them to the open grid at once; any other way out
// changes nothing. Modal: the caller's target window outlives it. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browse/colour_dialog_vo.h"
#include "browse/colour_rows.h"
#include "platform/gui/window_handle.h"

namespace framework {
class INIFILE;
}

namespace browse {

class K_BROWSERCOLOR : public K_BROWSERCOLOR_VO {
 public:
  explicit K_BROWSERCOLOR(gui::Window* owner);
  ~K_BROWSERCOLOR() override;
  xbase::Symbol className() const override;

  // The opening protocol's settings: layout file name, section, the data window whose BROWSER
  // is the grid, and its frozen-column count.
  void SETINI(std::string file) { file_ = std::move(file); }
  void SETSECTION(std::string section) { section_ = std::move(section); }
  void SETWINDOW(gui::Window* window);
  void SETFREEZE(std::uint32_t frozen) { frozen_ = frozen; }
  // Opens the layout file and loads the section's colours (framework::GETBROWSERCOLOR); a
  // frozen-column pair stored as black on black gives the dialog's start colours instead.
  void READINI();
  // Lets the user change the two QSL rows (grids of log records).
  void ENABLEQSLCONTROLS();

  // The colour buttons, rows 1 to 6.
  void KFREEZEPB() { editRow(1); }
  void KNORMALPB() { editRow(2); }
  void KCURSORPB() { editRow(3); }
  void KSELCELLPB() { editRow(4); }
  void KRECEIVEDQSLPB() { editRow(5); }
  void KNORECEIVEDQSLPB() { editRow(6); }
  // From the colour-pair dialog's OK, interleaved (text red, background red, text green, ...).
  void SETFBCOLOR(const std::array<std::uint32_t, 6>& pair) { rows_.setPair(pair); }
  // OK: write, apply, close.
  void KFCSAVEPB();

  const ColourRows& rows() const { return rows_; }
  const std::string& section() const { return section_; }
  std::uint32_t frozen() const { return frozen_; }

  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  void editRow(int row) { rows_.edit(*this, layout(), row); }

  ColourRows rows_;
  std::string file_;                         // layout file, from SETINI
  std::string section_;                      // grid section, from SETSECTION
  std::unique_ptr<framework::INIFILE> ini_;  // opened by READINI, kept for OK
  gui::Handle window_ = gui::kNoHandle;      // the window whose grid OK colours
  std::uint32_t frozen_ = 0;                 // frozen columns of that grid
};

// The opening protocol of a grid window's _BROWSERCOLOR: the dialog on the active
// configuration's layout file for `section`, colouring the grid of `target` (whose first
// `frozen` columns are frozen), the QSL rows enabled when `qslRows`; shown modally. Returns
// when the dialog has closed.
void OPENBROWSERCOLOR(gui::Window& owner, std::string_view section, gui::Window& target,
                      std::uint32_t frozen, bool qslRows);

}  // namespace browse

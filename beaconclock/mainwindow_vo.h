// MAINWINDOW_VO: the layout of the beacon clock's one window: the frequency buttons, the clock
// and the table of 18 beacons by callsign, location, short-path bearing, distance and long-path
// bearing. Closing the window ends the program.
#pragma once

#include <span>

#include "platform/gui/data_window.h"
#include "platform/gui/fixed_text.h"

namespace beaconclock {

// The layout table: controls 100 to 198 in creation order.
std::span<const gui::ControlSpec> mainWindowControls();
const gui::LayoutSpec& mainWindowLayout();

// The caption, with two blanks before the version.
inline constexpr const char* kCaption = "Velmar NCDXF Beacon Clock  1.05";

class MAINWINDOW_VO : public gui::DataWindow {
 public:
  explicit MAINWINDOW_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  // The control of that name; null once the window has ended.
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  // Cell `column` (0 callsign, 1 location, 2 SP, 3 distance, 4 LP) of table row `row` (1-18).
  gui::FixedText* cell(int row, int column) const;

  // Quit on close: ends the program's loop.
  void close() override;
};

}  // namespace beaconclock

// MAINWINDOW: the beacon clock's window. It fills the beacon table once from the station's
// position, and on every tick of its 500 ms timer shows the UTC time and, whenever the slot of the
// three-minute cycle is another than the one shown (or at once after a frequency button),
// highlights the beacon on the air on the chosen frequency.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "beaconclock/mainwindow_vo.h"
#include "beaconclock/station_setup.h"
#include "framework/veltimer.h"

namespace beaconclock {

class MAINWINDOW : public MAINWINDOW_VO {
 public:
  // Reads the station's set-up from velmar's program folder `programFolder` and fills the table;
  // tells the user once when velmar.ini or the configuration is missing there.
  MAINWINDOW(gui::Window* owner, const std::string& programFolder);
  xbase::Symbol className() const override;

  std::int64_t dispatch(const gui::Message& m) override;
  void buttonClick(gui::Window& button) override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;
  void close() override;

  // The beat: the clock text, and the highlighted beacon when the slot changed or when forced.
  void SETUTC();

  // The beacon whose row is highlighted (1-18); 0 before the first slot was worked out.
  int activeRow() const { return activeRow_; }
  const StationSetup& setup() const { return setup_; }
  // The window's timer event stays callable beside the accessor.
  using gui::Window::timer;
  const framework::VELTIMER& timer() const { return *timer_; }
  std::uint32_t highlightColour() const { return highlight_; }

 private:
  // The frequency (0-4) of the pressed button; 14.100 when none is.
  int chosenFrequency() const;
  // Every cell its normal background, the active row's the highlight.
  void paintRows();

  StationSetup setup_;
  std::unique_ptr<framework::VELTIMER> timer_;
  bool forceRedraw_ = true;
  int activeRow_ = 0;
  int shownSlot_ = 0;                    // the slot (1-18) activeRow_ was worked out for; 0 none
  std::uint32_t highlight_ = 0;          // packed colour
  std::optional<std::uint32_t> normal_;  // FTCALL1's background; none: the system's
};

}  // namespace beaconclock

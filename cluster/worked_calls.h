// PKTWORKEDCALLUPDATE: the log's QSOs of the selected spot's callsign, on all bands or, with
// "Check Band" ticked, on the spot's band alone, in a grid over the window's own log server in
// the order "log12" (CALLSIGN + STR(BAND)). Opened from the spot list with "&Worked Call". The
// window changes no QSO. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browse/log_grid.h"
#include "framework/windows/dtawindow.h"

namespace data {
class LOG_FILE;
}
namespace gui {
class CheckBox;
class ToolBar;
}  // namespace gui

namespace cluster {

// The scope of a spot: the call without prefix and suffix padded or cut to 10 characters, and
// the band of the frequency (MHz) as STR(BAND) ("  0" when it lies in no band).
struct WorkedCallScope {
  std::string call;
  std::string band;
};
WorkedCallScope workedCallScope(std::string_view spotCall, std::string_view spotQrg);

class PKTWORKEDCALLUPDATE : public framework::DTAWINDOW {
 public:
  // The whole log in the order "log12", "Check Band" as stored.
  explicit PKTWORKEDCALLUPDATE(gui::Window* owner);
  ~PKTWORKEDCALLUPDATE() override;
  xbase::Symbol className() const override;

  // Limits the grid to `call` (+ `band` when "Check Band" is ticked) and shows the number of
  // QSOs in the caption.
  void SETSCOPE(const std::string& call, const std::string& band);
  // Asks once per moved or resized column whether to store the layout.
  void SAVEBROWSERSETTINGS();
  void _BROWSERCOLOR();

  std::int64_t dispatch(const gui::Message& m) override;
  void resized() override;
  // Both run the closing steps once; the window always closes.
  bool queryClose() override;
  void close() override;

  framework::BRWBBROWSER* grid() const;
  gui::CheckBox* bandCheck() const;
  data::LOG_FILE* log() const { return log_.get(); }
  int NFREEZECOLS() const { return grid_.GETFREEZE(); }

 private:
  void closing();

  std::unique_ptr<data::LOG_FILE> log_;
  browse::LogGrid grid_;
  std::shared_ptr<gui::ToolBar> toolBar_;
  bool closed_ = false;
};

// Registers PKTWORKEDCALLUPDATE by name.
void registerWorkedCallClasses();

}  // namespace cluster

// K_ALLG: the general station settings. It shows the own station, its validity, the log and the
// general switches of the settings object; leaving a field checks it (locator, coordinates, time
// difference, log folder and name: log_choice.h); Save stores everything, writes both sections
// of the configuration, rebuilds the home-QTH table and applies language, date format, status
// bar and entry colours at once. A writer's failure is reported and the dialog stays open.
// While the QSO entry window or a packet monitor is open, the log cannot be changed.
#pragma once

#include <string>

#include "config/k_allg_vo.h"
#include "platform/xbase/value.h"

namespace config {

class K_ALLG : public K_ALLG_VO {
 public:
  explicit K_ALLG(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_ALLG_SAVE_PB();
  // Rebuilds the home-QTH table and shows its list (K_ALLG_LIST), then focuses 102.
  void K_ALLG_LIST_PB();
  void K_ALLG_LOGFILE_PB();
  // Puts a home QTH of the list into the fields: number, callsign, time difference, DOK,
  // longitude, latitude, locator, name, QTH, DXCC and continent. Nothing is checked or stored.
  void K_ALLG_SETVAL(const xbase::Array& values);

  void editFocusChange(gui::Window& edit, bool gained) override;
  std::int64_t dispatch(const gui::Message& m) override;
  // Ended without a save, the own position the field checks set goes back to what it was.
  void destroy() override;

  // The text of the edit or box `name` without trailing blanks; "" when there is none.
  std::string text(const char* name) const;
  void setText(const char* name, const std::string& text);
  bool checked(const char* name) const;

 private:
  void fill();
  void continentColours(bool focus);
  // The checks of the position fields and the time difference when one is left; false when the
  // text is refused (the focus stays in the field).
  bool checkField(gui::Window& edit);
  bool leaveLocator(gui::Window& edit);
  bool leaveCoordinate(gui::Window& edit, bool longitude);
  void leaveLogName(gui::Window& edit);
  void leaveLogFolder(gui::Window& edit);
  void focus(const char* name);

  std::string nameAtOpening_;    // the log name when the dialog opened
  std::string folderAtOpening_;  // the log folder when the dialog opened
  bool saving_ = false;          // the save runs: windows it opens take the focus from a field
  // The own position when the dialog opened: numbers and texts as typed.
  double longitudeAtOpening_ = 0, latitudeAtOpening_ = 0;
  std::string longitudeTextAtOpening_, latitudeTextAtOpening_;
};

// The coordinate as the dialog shows a stored number: four decimals, left-trimmed.
std::string coordinateText(double degrees);

}  // namespace config

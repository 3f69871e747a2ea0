// K_CALLBOOK: where the look-ups find a callsign's data and what they take over. Shows the
// settings object's callbook fields, the two CD folders of the named global store and the
// password, which it never shows in clear. Save puts the controls into the settings object,
// writes velmar_cd_mgr_config and the folders (the password to the secrets file) and closes;
// look-ups started afterwards follow it. Closing otherwise changes nothing, not even the default
// server and port shown. A writer's failure is reported naming the file and the dialog stays open
// with everything typed.
#pragma once

#include "config/k_callbook_vo.h"
#include "platform/gui/listview.h"
#include "settings/settings.h"

namespace config {

class K_CALLBOOK : public K_CALLBOOK_VO {
 public:
  explicit K_CALLBOOK(gui::Window* owner);
  xbase::Symbol className() const override;

  // "Kein Callbook" enables or greys the twelve controls of the callbooks.
  void buttonClick(gui::Window& button) override;
  // A folder edit that loses the focus ends with a separator (texts of two or more characters).
  void editFocusChange(gui::Window& edit, bool gained) override;

  void K_CD_PATH_PB();
  void K_CD1_PATH_PB();
  // Move the selected callbook up or down the search order; a beep at the ends or without one.
  void PBUP();
  void PBDOWN();
  void K_CD_QSL_SAVE();

 private:
  void fill();
  void fillOrder(const std::string& stored);
  void enableCallbooks(bool on);
  void move(int step);
  gui::ListView* order() const;
  std::string orderValue(const settings::VEL_DEFINITIONS& record) const;
  void store(settings::VEL_DEFINITIONS& record) const;
};

// The online callbook's server when none is set.
inline constexpr const char* kDefaultCallbookServer = "www.qrz.com";

}  // namespace config

// K_ROTOR: how the antenna rotor is turned: not at all, through ARSWIN, SARtek or WinRotor, or by
// the BigBoy or ProSisTel controller on a serial port. The serial controls show the chosen
// controller's stored settings; choosing a controller loads them again, so edits for the other
// one are lost. A list or bit group without a selection keeps the stored value. OK writes
// velmar_Rotor (both controllers), has the shell make the bearing server for WinRotor or end one
// made earlier for any other choice, and enables or disables the rotor buttons of an open QSO
// entry window. It starts no other rotor link. A writer's failure is reported and the dialog
// stays open; closing otherwise changes nothing.
#pragma once

#include "config/k_rotor_vo.h"
#include "settings/settings.h"

namespace config {

class K_ROTOR : public K_ROTOR_VO {
 public:
  explicit K_ROTOR(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_ROTOR_OKPB();
  void K_ROTOR_PATH_PB();
  void buttonClick(gui::Window& button) override;

 private:
  // Loads controller `code`'s (4 or 5) stored settings into the serial controls.
  void showController(int code);
  void enableSerial(bool on);
  void enablePath(bool on);
  int chosenCode() const;
  void store(settings::VEL_DEFINITIONS& def) const;
};

}  // namespace config

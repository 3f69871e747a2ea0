// K_CAT: how the program talks to the transceiver: over a serial port with its own controller,
// or through TRX-Manager, Ham Radio Deluxe or the rigctld daemon. The link boxes exclude each
// other in that order (TRX-Manager first); the serial settings are editable only without one.
// The transceiver table (transceiver_list.h) supplies each model's Icom address and S-meter
// scaling (a model it lacks shows the configuration's own), and Save writes the edited values
// back into the model's record. Save then restarts the shell's CAT link with the new settings,
// writes velmar_cat (CatActive as the restart left it) and closes; a writer's failure is
// reported and the dialog stays open. Closing otherwise changes nothing, except mode
// substitutions confirmed in K_CAT_XLT, which are in the settings at once and reach the file
// with the next save.
#pragma once

#include <vector>

#include "config/k_cat_vo.h"
#include "config/transceiver_list.h"
#include "settings/settings.h"

namespace config {

// The link the boxes choose.
enum class CatLinkMode { kTrxManager, kHamRadioDeluxe, kRigctld, kSerial };

class K_CAT : public K_CAT_VO {
 public:
  explicit K_CAT(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_CAT_SAVE_PB();
  void K_CAT_XLT_PB();
  void K_CAT_HRDBROWSEPB();
  void listBoxSelect(gui::Window& list) override;
  void buttonClick(gui::Window& button) override;

  const std::vector<TransceiverEntry>& TRANSCEIVERLIST() const { return transceivers_; }
  // The mode the link boxes choose now.
  CatLinkMode linkMode() const;

 private:
  void fill();
  void fillTransceivers();
  void showModel(int number);
  // Enables and ticks the controls as `mode` wants; `model` decides the Icom address and the
  // Yaesu poll in serial mode.
  void applyMode(CatLinkMode mode, int model);
  // The chosen model's number, the stored one when none is chosen.
  int chosenModel() const;
  void store(settings::VEL_DEFINITIONS& def) const;
  void restartLink();

  std::vector<TransceiverEntry> transceivers_;
};

}  // namespace config

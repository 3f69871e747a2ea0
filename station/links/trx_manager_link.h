// TRXMANAGEROLE: the CAT link through TRX-Manager, an outside rig-control program reached by
// automation ("FTLink.FTConnector", whose rig object is "FTLink.FTMan"). It polls mode and
// frequency on its timer, reads the S-meter on request and sets frequency and mode. Every read
// and send does nothing while it is not connected (state 0). GUI thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/ipc/automation.h"
#include "station/cat/cat_conversions.h"
#include "station/links/rig_program_link.h"

namespace station::links {

// The mode family of TRX-Manager's mode code; nullopt outside 0 to 11.
std::optional<cat::CatMode> trxManagerMode(int code);
// XLT_MODE: the code SetMode takes for the logbook's mode at the frequency `qrg` (MHz text);
// nullopt for a mode no row matches (nothing is sent then).
std::optional<int> trxManagerModeCode(std::string_view mode, std::string_view qrg);
// The frequency pair of a reading in MHz (entry text shortened by DEF_UQRG, no rounding up).
cat::QrgPair trxManagerQrg(double mhz, const settings::VEL_DEFINITIONS& d);
// GENSMETER of TRX-Manager's S-meter (0 to 255, S9 at 127, +60 dB at 255).
std::string trxManagerReport(int smeter, std::string_view qsoMode,
                             const settings::VEL_DEFINITIONS& d);

class TRXMANAGEROLE final : public RigProgramLink {
 public:
  // Connects: the connector and its rig object are made; without them an error box and state
  // 0. The rig's CAT state may add an information box; the link stays connected then.
  explicit TRXMANAGEROLE(gui::Window* owner);
  ~TRXMANAGEROLE() override;
  xbase::Symbol className() const override;

  int GETTRXSTATE() const { return state_; }
  // State 0, the rig object and the connector released; window and timer stay.
  void DESTROYTRX();
  void READQRGFROMRIG();
  void READMODEFROMRIG();
  void READSMETERFROMRIG(std::string_view qsoMode);
  void SENDQRGTORIG(std::string_view qrg);
  void SENDMODETORIG(std::string_view mode, std::string_view qrg);

  // --- shell::CatLink ---
  bool connected() const override { return state_ == 1; }
  // DESTROYTRX, then the hidden window ends.
  void end() override;
  bool readMode() override;
  void readQrg() override { READQRGFROMRIG(); }
  void readSmeter(const xbase::Value& mode) override;
  void sendQrg(const xbase::Value& qrg) override;
  void sendMode(const xbase::Value& mode, const xbase::Value& qrg) override;

 private:
  int number(std::string_view property);
  void showCatState();

  std::unique_ptr<ipc::AutomationObject> rig_;
  std::unique_ptr<ipc::AutomationObject> connector_;
  int state_ = 0;
};

void registerTrxManagerClass();

}  // namespace station::links

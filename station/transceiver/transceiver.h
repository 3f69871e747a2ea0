// TRANSCEIVER: the manual transceiver window. The operator tunes by the two spin controls or by
// typing digits and sends with "&Set QRG" (or on every 100 Hz with automatic update); a mode
// button sends its mode at once. The CAT link shows what it reads through PUTQRGVALUE and
// PUTMODEVALUE. It reaches the link only through its owner, the shell, by name
// (PUTCATSENDQRG, PUTCATSENDMODE, the timer operations, REMOVETRANSCEIVERFROMCAT), and greys
// the owner's menu item of _TRANSCEIVERCONTROL while it is open. GUI thread only.
#pragma once

#include <string>

#include "station/transceiver/transceiver_vo.h"

namespace station::transceiver {

class TRANSCEIVER : public TRANSCEIVER_VO {
 public:
  explicit TRANSCEIVER(gui::Window* owner);
  xbase::Symbol className() const override;

  // The link's reading: shown and taken as the current text, both spin controls follow it;
  // passed by while the field holds digits typed or a frequency spun and not yet sent. Sends
  // nothing.
  void PUTQRGVALUE(const std::string& qrg);
  // Shows the mode of DEF_VMODE 1 to 6 (any other value changes nothing), then the focus goes
  // to the frequency field when it is in this window. Sends nothing.
  void PUTMODEVALUE();
  void FOCUS2QRGSLE();
  // Sends the text in the field (typed or not), then the focus goes back to it.
  void PB_SETQRG();

  const std::string& qrg() const { return qrg_; }

  std::int64_t dispatch(const gui::Message& m) override;
  void editChange(gui::Window& edit) override;
  void buttonClick(gui::Window& button) override;
  bool queryClose() override;

 private:
  void verticalSpin(gui::Window& spinner);
  void showFrequency(const std::string& text);
  void enableOwnerItem(bool on);
  void toShell(std::string_view operation, std::initializer_list<xbase::Value> args = {});

  std::string qrg_;  // the current frequency text, 10 characters "9999.99999"
};

// Registers TRANSCEIVER (made by name with its owner) and the field's class QRGSLE.
void registerTransceiverClasses();

}  // namespace station::transceiver

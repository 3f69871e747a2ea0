// HAMRADIODELUXECLIENT: the CAT link through Ham Radio Deluxe over DDE (topic "HRD_CAT"). It
// does not poll: Ham Radio Deluxe sends every change of frequency, mode and S-meter on hot links,
// and each goes to the registered windows at once; the shell's read requests deliver the last
// values again. Frequency and mode are set by execute commands. A program that is not running is
// started from HamRadioDeluxeExe. GUI thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ipc/dde_client.h"
#include "shell/winshell_cat.h"
#include "station/cat/cat_windows.h"

namespace station::links {

// XLT_HRD_MODE: the family of a Ham Radio Deluxe mode word (the whole word); nullopt outside
// the table.
std::optional<cat::CatMode> hrdMode(std::string_view word);
// XLT_MODE: the word for "mode "; empty for a mode no row matches.
std::string hrdModeWord(std::string_view mode, std::string_view qrg);
// The hertz digits "freq " takes for a frequency text in MHz ("." or "," as separator, the
// fraction cut or padded to 6 digits); nullopt without a separator.
std::optional<std::string> hrdHertz(std::string_view qrg);
// GENSMETER of an S-meter text ("S7", "S9+20dB") for the mode name; empty for a text that does
// not begin with "S" or has nothing after it.
std::string hrdReport(std::string_view smeter, std::string_view modeName,
                      const settings::VEL_DEFINITIONS& d);

class HAMRADIODELUXECLIENT final : public xbase::Object, public shell::CatLink {
 public:
  static constexpr std::string_view kTopic = "HRD_CAT";

  // Starts Ham Radio Deluxe when it does not run, waits for it and sets up the hot links. A
  // failed start tells the owner to drop the link (RESETDDE).
  HAMRADIODELUXECLIENT(gui::Window* owner, std::string service);
  ~HAMRADIODELUXECLIENT() override;
  xbase::Symbol className() const override;

  void INITTOPICS();
  void DATAUPDATE(const std::string& topic, const std::string& item, const std::string& data);
  // Kinds 0 to 3: a box, then the owner's RESETDDE; FALSE. Other kinds: TRUE.
  bool CLIENTERROR(int kind);

  // --- shell::CatLink ---
  // Whether the program came up and the hot links were asked for.
  bool connected() const override { return ready_; }
  void end() override;
  void putCallInput(gui::Window* window) override { windows_.putCallInput(window); }
  void removeCallInput() override { windows_.removeCallInput(); }
  void putTransceiver(gui::Window* window) override { windows_.putTransceiver(window); }
  void removeTransceiver() override { windows_.removeTransceiver(); }
  bool readMode() override;
  void readQrg() override;
  void readSmeter(const xbase::Value& mode) override;
  void sendQrg(const xbase::Value& qrg) override;
  void sendMode(const xbase::Value& mode, const xbase::Value& qrg) override;

 private:
  bool startProgram();
  void resetOwner();
  void deliverMode();

  xbase::Value owner_;  // checked: the shell
  std::unique_ptr<ipc::DdeClient> client_;
  cat::CatWindows windows_;
  std::string service_;
  std::optional<cat::CatMode> mode_;  // of the last HRD_MODE word; none for an unknown word
  std::string qrg_;                   // the last HRD_HERTZ value
  std::string smeter_;                // the last HRD_SMETER value
  bool ready_ = false;
};

void registerHamRadioDeluxeClass();

}  // namespace station::links

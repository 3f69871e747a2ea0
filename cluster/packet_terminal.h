// PACKET: the packet terminal on a TNC at a serial port. It shows what the TNC sends, runs every
// complete line through the spot pipeline into its spot pane, sends the set-up file and what the
// operator types, and captures the received data on request. The port object is VELSERIAL,
// made by name. A terminal whose port did not open is ended by its creator (COMMPORTVALID).
// GUI thread only.
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cluster/keyboard_line.h"
#include "cluster/spot_pipeline.h"
#include "cluster/spot_reference.h"
#include "cluster/terminal_line.h"
#include "cluster/terminal_receive.h"
#include "cluster/terminal_setup.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/multiline_edit.h"
#include "platform/xbase/value.h"

namespace cluster {

class PKTNEWDXCC;

class PACKET : public framework::DTAWINDOW, public TerminalLine, private SpotWindow {
 public:
  explicit PACKET(gui::Window* owner);
  ~PACKET() override;
  xbase::Symbol className() const override;

  bool COMMPORTVALID() const { return portOpen_; }
  // The text to the TNC in Windows-1252, as the stations behind it read it; no CR is added. A TNC
  // that takes nothing within the port's write time-out is said once per window.
  void WRITETOCOMM(const std::string& text) override;
  // Asks, then sends the set-up file's command lines each with CR, 200 ms apart, when `mode`
  // is 1. A file that cannot be read is reported.
  bool SENDINI(int mode);
  void READINITEXT();
  bool CUTDXMSG();
  void PR_INI_PB();
  void PR_FILE_PB();
  void PR_DISPLAY_PB();
  void PR_ENTERKEY_PB();
  void PR_NEWDXCC_PB();
  void DELNEWDXCC();
  void PUTTEXTTOMLE(const std::string& text) override;
  void PUTRETRIEVE(const std::string& text);
  // The lines sent, newest preselected, in the text dialog; a beep when there are none.
  void SHOWRETRIEVE();
  // The text blocks, first preselected, in the text dialog; a beep when there are none.
  void PR_TEXT_PB();
  const std::vector<terminal::FunctionKey>& keys() const { return keys_; }
  const std::vector<std::string>& textBlocks() const { return textBlocks_; }
  const std::vector<std::string>& retrieveList() const { return retrieve_; }

  // The stored packet font to the keyboard line and both panes.
  void SETPACKETFONT();
  void SETKEYRTTY(int key, const std::string& text, bool sendAtOnce) {
    keys_.push_back({key, text, sendAtOnce});
  }
  // Opens or creates the capture file, appending; false when it cannot be had.
  bool IS_PRFILE();
  // The panes never keep the focus: it goes back to the keyboard line.
  void editFocusChange(gui::Window& edit, bool gained) override;

  // A key stroke in the keyboard line (its text before the stroke).
  void keyStroke(int key, int character);

  std::int64_t dispatch(const gui::Message& m) override;
  bool queryClose() override;

  gui::MultiLineEdit* inputPane() const { return input_; }
  gui::MultiLineEdit* receivePane() const { return receive_; }
  gui::MultiLineEdit* spotPane() const { return spots_; }
  xbase::Object* port() const { return serial_.asObject(); }

  // $$DXSPOT.TXT of the program folder.
  static std::string spotFilePath();
  // The received bytes not yet taken out as lines, for the whole program run.
  static terminal::ReceiveBuffer& receiveBuffer();

 private:
  // SpotWindow
  std::string spotterEntity(std::string_view spotter) override;
  SpotLookup lookUpCall(const radio::SplitCall& call, int band, std::string_view mhz) override;
  bool isSearchBand(int band) override;
  int monitorCount() override;
  void removeOldestLine() override;
  void appendLine(std::string_view text) override;
  bool hasSpotList() override;
  void handSpot(const SpotRecord& record) override;
  void beep(std::uint32_t sound) override;

  void received();
  void limitWrites();
  void showTexts(const std::vector<std::string>& entries, bool newestFirst);
  void showLine(const std::string& line);
  void setPane(gui::MultiLineEdit& pane, const std::string& text);
  void showCaptions();
  // The three switches into the configuration; a failure is reported.
  void saveSwitches();
  bool openCapture();
  void closeCapture();
  void toInput();
  std::string setupFilePath() const;
  gui::Window* qsoEntry() const;
  PKTNEWDXCC* spotList() const;

  gui::MultiLineEdit* input_ = nullptr;
  gui::MultiLineEdit* receive_ = nullptr;
  gui::MultiLineEdit* spots_ = nullptr;
  xbase::Value serial_;  // OSERIAL
  bool portOpen_ = false;
  std::ofstream capture_;   // HCAPTURE, open exactly while capturing
  bool dropTold_ = false;   // a dropped run-away stream was said, once per window
  bool lostTold_ = false;   // the port went away under the window; said once
  bool stallTold_ = false;  // a write the TNC did not take was said, once per window
  std::string rttyCarry_;   // RTTY: the first bytes of a letter whose rest has not come yet
  std::unique_ptr<SpotReference> reference_;
  std::unique_ptr<SpotPipeline> pipeline_;
  xbase::Value spotList_;  // OPKTNEWDXCC, checked
  radio::SplitCall call_;
  SpotLookup found_;
  std::vector<terminal::FunctionKey> keys_;  // AKEYRTTY
  std::vector<std::string> textBlocks_;      // ATEXTBLOCKS
  std::vector<std::string> retrieve_;        // ARETRIEVE
  std::optional<gui::SharedFont> font_;      // OPACKETFONT
};

// Registers PACKET_VO and PACKET by name.
void registerPacketTerminalClasses();

}  // namespace cluster

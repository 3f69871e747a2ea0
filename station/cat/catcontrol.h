// CATCONTROL: the serial CAT link. A hidden window owned by the shell, so that the port's
// watcher and the poll timer reach it on the GUI thread. It holds the port, the protocol family
// the maker selects (cat_family.h) and the two windows readings go to: the QSO entry window
// and the manual transceiver window, both only referred to. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/veltimer.h"
#include "framework/windows/dtawindow.h"
#include "platform/serial/serial.h"
#include "platform/xbase/value.h"
#include "shell/winshell_cat.h"
#include "station/cat/cat_family.h"
#include "station/cat/cat_windows.h"

namespace station::cat {

class CATCONTROL final : public framework::DTAWINDOW, public shell::CatLink, private CatSession {
 public:
  static constexpr std::uint32_t kPollIntervalMs = 3000;  // until a window sets its own
  static constexpr std::uint32_t kAnswerWaitMs = 5000;
  static constexpr std::uint32_t kPendingStepMs = 10;  // between looks at the pending count

  // The family is chosen here from the maker; nothing is opened until start().
  explicit CATCONTROL(gui::Window* owner);
  ~CATCONTROL() override;
  xbase::Symbol className() const override;

  // Opens the port of the CAT settings, applies the line settings and DTR/RTS, starts the
  // watcher and makes the (stopped) poll timer. On failure: one error box owned by the
  // controller, DEF_COMRIG FALSE, no timer; the port is left for BEENDEN.
  bool start();

  // --- The operations of the link contract, by their names ---
  bool STARTTIMER();
  // Without force the timer keeps running while the shell reports a QSO entry window or a
  // manual transceiver window as active. Always TRUE.
  bool STOPTIMER(bool force);
  void PUTINTERVAL(std::uint16_t milliseconds);
  // Closes port and timer, leaves the shell's child registry and forgets the QSO entry window.
  void BEENDEN();
  bool GETMODEFROMXCVR();
  bool GETQRGFROMXCVR();
  bool GETSMETERFROMXCVR(std::string_view qsoMode);
  bool PUTQRGTOXCVR(std::string_view qrg);
  // A mode that matches no row of the family's table sends nothing and answers TRUE.
  bool PUTMODETOXCVR(std::string_view mode, std::string_view qrg);
  bool SWITCHKENWOODAUTOINFO(bool on);
  void SETDTRFLOW(bool on) { port_.setDtr(on); }
  void SETRTSFLOW(bool on) { port_.setRts(on); }
  void PUTCALLINPUTOBJECT(gui::Window* window);
  void REMOVECALLINPUTOBJECT();
  void PUTTRANSCEIVEROBJECT(gui::Window* window);
  void REMOVETRANSCEIVEROBJECT();
  // Writes the bytes one character per port write.
  void CATWRITE(std::string_view bytes);
  // The information reads of the ASCII families: true when the answer came; it is kept as the
  // current answer for the checks by name. Another family sends nothing and answers TRUE.
  bool PUTIFTOKENWOOD();
  bool PUTIFTOYAESU();
  const std::string& currentAnswer() const { return currentAnswer_; }
  // Writes a fixed block after a flush when the five-byte family is spoken; TRUE.
  bool sendBlock(std::string_view block);
  // Appends `text` and CR LF to CATTRACE.TXT in the program folder; false when it cannot.
  bool WRITETRACE(std::string_view text);

  // The registered windows; null when none or gone.
  gui::Window* callInput() const;
  gui::Window* transceiver() const;
  framework::VELTIMER* timer() const { return timer_.get(); }
  serial::Serial& port() { return port_; }
  // Hands a reading to the registered windows (CatWindows::deliver).
  void deliver(const CatReading& reading) override;

  // --- shell::CatLink ---
  void end() override;
  void switchKenwoodAutoInfo(bool on) override { SWITCHKENWOODAUTOINFO(on); }
  void putCallInput(gui::Window* window) override { PUTCALLINPUTOBJECT(window); }
  void removeCallInput() override { REMOVECALLINPUTOBJECT(); }
  void putTransceiver(gui::Window* window) override { PUTTRANSCEIVEROBJECT(window); }
  void removeTransceiver() override { REMOVETRANSCEIVEROBJECT(); }
  bool readMode() override { return GETMODEFROMXCVR(); }
  void readQrg() override { GETQRGFROMXCVR(); }
  void readSmeter(const xbase::Value& mode) override;
  void sendQrg(const xbase::Value& qrg) override;
  void sendMode(const xbase::Value& mode, const xbase::Value& qrg) override;
  void startTimer() override { STARTTIMER(); }
  void stopTimer(bool force) override { STOPTIMER(force); }
  void putInterval(std::uint16_t milliseconds) override { PUTINTERVAL(milliseconds); }
  void setDtrFlow(bool on) override { SETDTRFLOW(on); }
  void setRtsFlow(bool on) override { SETRTSFLOW(on); }

  // --- Window ---
  std::int64_t dispatch(const gui::Message& m) override;
  bool queryClose() override;

 private:
  // --- CatSession ---
  const settings::VEL_DEFINITIONS& settings() const override;
  bool request(std::string_view bytes, int awaited, std::uint32_t pauseMs) override;
  void send(std::string_view bytes) override;
  void pause(std::uint32_t ms) override;
  bool await(int awaited) override;
  std::optional<unsigned char> take() override;
  void showError(std::string_view text) override;

  // WM_COMMNOTIFY: takes what is pending into the program's receive list for the family.
  void charactersArrived();
  // A tick of the poll timer: one read cycle; a transceiver that did not answer stops the
  // polling until a window starts it again.
  void poll();

  std::unique_ptr<CatFamily> family_;  // null: a maker the controller does not speak to
  serial::Serial port_;
  std::shared_ptr<framework::VELTIMER> timer_;  // made by a successful start
  CatWindows windows_;
  bool watchFailureShown_ = false;  // the port's watcher failure is told once
  std::string currentAnswer_;       // the last information answer read by name
};

// The characters received by notification and not yet taken as an answer; one list for the
// program, kept across controllers as the transceiver's line is one.
std::string& receivedCharacters();

// Registers CATCONTROL by name with every operation of its slot list.
void registerCatControlClass();

}  // namespace station::cat

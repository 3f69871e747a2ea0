// CATCONTROL: the serial CAT link. A hidden window owned by the shell, so that the port's
// watcher and the poll timer reach it on the GUI thread. It holds the port, the protocol family
// the maker selects (cat_family.h) and the two windows readings go to: the QSO entry window
// and the manual transceiver window, both only referred to.
//
// Every request to the transceiver (reads, settings, writes) is queued to the link's thread
// (catcontrol_worker.h), in the order asked; an operation waits for it at most kAnswerBudget,
// so a transceiver that answers at once is read within the call, and a slow or silent one is
// not waited for again until it has caught up. Its readings and boxes reach the windows on the
// GUI thread in the order they came. What the transceiver sends by itself is taken on the GUI
// thread while no request is under way, at most kReadBudget per message. GUI thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/veltimer.h"
#include "framework/windows/dtawindow.h"
#include "platform/serial/serial.h"
#include "platform/xbase/value.h"
#include "shell/winshell_cat.h"
#include "station/cat/cat_family.h"
#include "station/cat/cat_windows.h"
#include "station/cat/catcontrol_worker.h"

namespace station::cat {

class CATCONTROL final : public framework::DTAWINDOW, public shell::CatLink, private CatSink {
 public:
  static constexpr std::uint32_t kPollIntervalMs = 3000;  // until a window sets its own
  static constexpr std::uint32_t kAnswerWaitMs = CatWorker::kAnswerWaitMs;
  static constexpr std::uint32_t kPendingStepMs = CatWorker::kPendingStepMs;
  // The longest one operation waits on the GUI thread for the transceiver's answer.
  static constexpr std::chrono::milliseconds kAnswerBudget{20};
  // The longest an action that goes on with the reading of now waits for it (AWAITREADINGS).
  static constexpr std::chrono::milliseconds kReadingWait{1000};
  // The longest one notification reads what the transceiver sent by itself; the rest follows
  // in the next.
  static constexpr std::chrono::milliseconds kReadBudget{20};
  // The longest the end waits to close the port between two port calls of the link's thread.
  static constexpr std::chrono::milliseconds kCloseBudget{40};
  // Posted by the link's thread when answers wait.
  static constexpr std::uint32_t kAnswerMessage = 0x8000 + 0x53;

  // The family is chosen here from the maker; nothing is opened until start().
  explicit CATCONTROL(gui::Window* owner);
  ~CATCONTROL() override;
  xbase::Symbol className() const override;

  // Opens the port of the CAT settings, applies the line settings and DTR/RTS, starts the
  // watcher and makes the (stopped) poll timer. On failure: one error box owned by the
  // controller, DEF_COMRIG FALSE, no timer; the port is left for BEENDEN.
  bool start();

  // --- The operations of the link contract, by their names ---
  // The requests to the transceiver answer what the transceiver answered when that came within
  // kAnswerBudget, else TRUE (queued; a maker the controller does not speak to answers TRUE at
  // once); FALSE also when the link has ended or the queue was full. What the transceiver
  // answered later shows as ever: the readings, the boxes, the poll stopped after a cycle
  // without answer, and the rest of a read cycle is not sent after a failed mode read.
  bool STARTTIMER();
  // Without force the timer keeps running while the shell reports a QSO entry window or a
  // manual transceiver window as active. Always TRUE.
  bool STOPTIMER(bool force);
  void PUTINTERVAL(std::uint16_t milliseconds);
  // Closes port and timer, leaves the shell's child registry and forgets the QSO entry window.
  // The request under way ends at its next step, what is queued is dropped; a thread stuck in
  // a write to the port closes it itself when it comes back.
  void BEENDEN();
  bool GETMODEFROMXCVR();
  bool GETQRGFROMXCVR();
  // Waits at most kReadingWait until everything asked so far is answered, and delivers it; an
  // action taking the transceiver's frequency of now (a spot) goes on with that, not an older
  // reading. FALSE when it did not come in time, failed, or the link has ended.
  bool AWAITREADINGS();
  bool GETSMETERFROMXCVR(std::string_view qsoMode);
  bool PUTQRGTOXCVR(std::string_view qrg);
  // A mode that matches no row of the family's table sends nothing and answers TRUE.
  bool PUTMODETOXCVR(std::string_view mode, std::string_view qrg);
  bool SWITCHKENWOODAUTOINFO(bool on);
  void SETDTRFLOW(bool on);
  void SETRTSFLOW(bool on);
  void PUTCALLINPUTOBJECT(gui::Window* window);
  void REMOVECALLINPUTOBJECT();
  void PUTTRANSCEIVEROBJECT(gui::Window* window);
  void REMOVETRANSCEIVEROBJECT();
  // Writes the bytes one character per port write (queued like every request).
  void CATWRITE(std::string_view bytes);
  // The information reads of the ASCII families: the answer, once it came, is kept as the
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
  // The window's timer event stays callable beside the accessor.
  using gui::Window::timer;
  framework::VELTIMER* timer() const { return timer_.get(); }
  // The port; only while no request is under way (settled()), or after the end.
  serial::Serial& port() { return port_->port; }
  // The port as the link's thread shares it; null without a thread. For tests, which wait for
  // the thread to end (SharedPort::threadEnded) before they change what it might see.
  std::shared_ptr<SharedPort> threadPort() const { return worker_ ? port_ : nullptr; }
  // Whether everything asked has been answered and delivered (what tests wait for).
  bool settled() const { return !worker_ || worker_->idle(); }
  // Waits up to `budget` for the link's thread to finish what is queued, without handling
  // messages; what it answered is delivered by the next message loop. For tests.
  bool waitQuiet(std::chrono::milliseconds budget) const {
    return !worker_ || worker_->waitAnswered(budget);
  }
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
  // --- CatSink ---
  const settings::VEL_DEFINITIONS& settings() const override;
  void showError(std::string_view text) override;

  // Queues `r` with the settings of now and waits for the answers within the budget, unless
  // the transceiver is behind. The result of the request when it came within the budget, else
  // true; false when nothing was queued.
  bool ask(CatRequest r);
  // Takes what the link's thread answered and hands it on, oldest first.
  void answered();
  void handOn(const CatAnswer& a);
  // WM_COMMNOTIFY: takes what is pending into the program's receive list for the family, for
  // at most kReadBudget; nothing while a request is under way, which takes it itself.
  void charactersArrived();
  // Dropped characters are told once per controller.
  void tellFlood();
  // The device went away under the open port: it is given back at once, so that the device
  // that comes back gets its old name, and the operator is told.
  void portLost();
  // Closes the port between two port calls of the link's thread, waiting at most
  // kCloseBudget; false when the thread held it that long.
  bool closePort();
  // A tick of the poll timer: one read cycle; a transceiver that did not answer stops the
  // polling until a window starts it again.
  void poll();

  std::unique_ptr<CatFamily> family_;           // null: a maker the controller does not speak to
  std::shared_ptr<SharedPort> port_;            // shared with the link's thread
  std::unique_ptr<CatWorker> worker_;           // made by a successful start, null once ended
  std::shared_ptr<framework::VELTIMER> timer_;  // made by a successful start
  CatWindows windows_;
  std::deque<CatAnswer> answers_;  // taken from the thread, not yet handed on
  std::string chunk_;              // read from the port for the notification handler
  std::size_t chunkAt_ = 0;        // the next character of chunk_ to hand on
  bool dropped_ = false;           // the receive list lost characters
  bool behind_ = false;            // an answer took longer than the budget and has not all come yet
  CatRequestKind asked_ = CatRequestKind::kMode;  // what the operation under way asked
  std::optional<bool> verdict_;                   // its result, when it came within the budget
  bool ended_ = false;                            // BEENDEN ran: the port is the thread's or closed
  bool watchFailureShown_ = false;                // the port's watcher failure is told once
  bool floodTold_ = false;                        // dropped characters were told
  std::string currentAnswer_;                     // the last information answer read by name
  std::string portName_;                          // as the settings named it at the start
};

// The characters received by notification and not yet taken as an answer; one list for the
// program, kept across controllers as the transceiver's line is one.
std::string& receivedCharacters();

// Registers CATCONTROL by name with every operation of its slot list.
void registerCatControlClass();

}  // namespace station::cat

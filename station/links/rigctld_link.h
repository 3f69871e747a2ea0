// RIGCTLDLINK: the CAT link to a running rig daemon (Hamlib's rigctld) over TCP, at the host and
// port of the CAT settings. It polls mode, then frequency, on its timer while CAT runs and the
// poll time is above 0, reads the S-meter on request and sets frequency and mode. Every read
// and setting is queued to the daemon's own thread (rigctld_worker.h), in the order asked. The
// call waits for the answer at most kAnswerBudget, so a daemon that answers at once is read
// within the call as the windows expect; a slower one is not waited for again until it has
// caught up, and its readings reach the windows when they come; an action that goes on at once
// with a reading waits for it longer, bounded (AWAITREADINGS). Connecting and each answer wait
// at most 1 s on that thread; a daemon that does not answer is told once (naming host and port)
// until it answers again, and is tried again at most every 10 s. GUI thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/clock.h"
#include "station/cat/cat_conversions.h"
#include "station/links/rig_program_link.h"
#include "station/links/rigctld_worker.h"

namespace station::links {

// The mode family of a daemon's mode word; nullopt for a word no family holds.
std::optional<cat::CatMode> rigctldMode(std::string_view word);
// The word the daemon takes for a family.
std::string_view rigctldModeWord(cat::CatMode mode);
// The report of the strength in dB over S9 (negative below S9): S digit 9 + dB/6, at least 1;
// "+dB" above S9.
std::string rigctldReport(int dbOverS9, std::string_view qsoMode,
                          const settings::VEL_DEFINITIONS& d);

class RIGCTLDLINK final : public RigProgramLink {
 public:
  static constexpr std::chrono::milliseconds kAnswerWait = RigctldWorker::kAnswerWait;
  static constexpr std::chrono::seconds kRetryAfter{10};
  // The longest one call waits on the GUI thread for the daemon's answer.
  static constexpr std::chrono::milliseconds kAnswerBudget{20};
  // The longest AWAITREADINGS waits on the GUI thread: one answer's wait on the daemon's thread.
  static constexpr std::chrono::milliseconds kReadingWait = kAnswerWait;
  // Posted by the daemon's thread when answers wait.
  static constexpr std::uint32_t kAnswerMessage = 0x8000 + 0x52;

  // Connects and, with a poll time, starts polling. A daemon that is not there is told when
  // that is known; the link stays and tries again.
  explicit RIGCTLDLINK(gui::Window* owner);
  ~RIGCTLDLINK() override;
  xbase::Symbol className() const override;

  // Whether everything asked has been answered and delivered (what tests wait for).
  bool settled() const { return !worker_ || worker_->idle(); }
  // Requests waiting for the daemon's thread; a few, however often the link is asked.
  std::size_t queued() const { return worker_ ? worker_->queued() : 0; }

  // AWAITREADINGS: waits at most kReadingWait until everything asked so far is answered, and
  // delivers it, for an action that goes on at once with what it read (a spot handed to the
  // entry window after the frequency read): it then has the daemon's reading of now, not the
  // one before. False when the answers did not all come in time, the daemon failed or is left
  // alone after a failure, the last read gave no reading (an error report, a frequency of 0), or
  // the link has ended; the late answers still come as ever.
  bool AWAITREADINGS();

  // --- shell::CatLink ---
  void end() override;
  // True when the read was queued (false while the daemon is not tried again).
  bool readMode() override;
  void readQrg() override;
  void readSmeter(const xbase::Value& mode) override;
  void sendQrg(const xbase::Value& qrg) override;
  void sendMode(const xbase::Value& mode, const xbase::Value& qrg) override;
  // The poll runs while CAT runs: only a forced stop (a tick) stops it.
  void stopTimer(bool force) override;

  std::int64_t dispatch(const gui::Message& m) override;

 private:
  // Queues `command`, awaiting `lines` answer lines, and awaits the answers; nothing while a
  // failed daemon is not to be tried again yet. False when nothing was queued.
  bool ask(RigctldWorker::Kind kind, std::string command, int lines, std::string qsoMode = {});
  // Waits for the answers within the budget, unless the daemon is behind, and delivers them.
  void awaitAnswers();
  // Delivers what the daemon's thread has answered.
  void answered();
  // What a window takes of the answer; nullopt for a setting's and for one that reads nothing.
  static std::optional<cat::CatReading> readingOf(const RigctldWorker::Answer& answer);
  void away(net::LineClient::Failure why);
  // A setting the daemon answered with an error report.
  void refused(const RigctldWorker::Answer& a);

  std::unique_ptr<RigctldWorker> worker_;           // null once ended
  std::optional<xbase::Clock::TimePoint> lastTry_;  // when the last failure was seen
  bool told_ = false;                               // the outage was told
  bool behind_ = false;  // an answer took longer than the budget and has not all come yet
  RigctldWorker::Kind asked_ = RigctldWorker::Kind::kConnect;  // the last request asked
  std::optional<bool> verdict_;  // whether it gave what it asked for, once its answer came
};

void registerRigctldClass();

}  // namespace station::links

// RIGCTLDLINK: the CAT link to a running rig daemon (Hamlib's rigctld) over TCP, at the host and
// port of the CAT settings. It polls mode, then frequency, on its timer while CAT runs and the
// poll time is above 0, reads the S-meter on request and sets frequency and mode. Connecting
// and each answer wait at most 1 s; a daemon that does not answer is told once (naming host and
// port) until it answers again, and is tried again at most every 10 s, so the program never
// hangs on it. GUI thread only.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/line_client.h"
#include "platform/xbase/clock.h"
#include "station/cat/cat_conversions.h"
#include "station/links/rig_program_link.h"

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
  static constexpr std::chrono::milliseconds kAnswerWait{1000};
  static constexpr std::chrono::seconds kRetryAfter{10};

  // Connects and, with a poll time, starts polling. A daemon that is not there is told; the
  // link stays and tries again.
  explicit RIGCTLDLINK(gui::Window* owner);
  ~RIGCTLDLINK() override;
  xbase::Symbol className() const override;

  // --- shell::CatLink ---
  void end() override;
  bool readMode() override;
  void readQrg() override;
  void readSmeter(const xbase::Value& mode) override;
  void sendQrg(const xbase::Value& qrg) override;
  void sendMode(const xbase::Value& mode, const xbase::Value& qrg) override;
  // The poll runs while CAT runs: only a forced stop (a tick) stops it.
  void stopTimer(bool force) override;

 private:
  // The answer lines of `command`; nullopt when the daemon is away, silent or reports an error
  // ("RPRT -n").
  std::optional<std::vector<std::string>> ask(const std::string& command, int lines);
  bool reachable();
  void away();

  net::LineClient client_;
  std::optional<xbase::Clock::TimePoint> lastTry_;  // the last connection attempt that failed
  bool told_ = false;                               // the outage was told
};

void registerRigctldClass();

}  // namespace station::links

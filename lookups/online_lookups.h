// The online callbook asked beside the GUI thread, so nobody typing waits on the network. Each
// engine runs at most one look-up at a time on a worker thread; a call asked meanwhile waits
// behind it (only the newest), and the finished answer is posted to a window as a message. A
// server that gave no answer is remembered per settings for five minutes from when it is next
// asked for: it is not asked again in that time, and it is reported once.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/window_handle.h"
#include "radio/callbook_online.h"

namespace lookups {

class OnlineLookups {
 public:
  // Connects to nothing yet. `xmlBase` as for radio::OnlineCallbook.
  OnlineLookups(radio::OnlineCallbookSettings settings, std::string xmlBase);
  // Ends like end().
  ~OnlineLookups();
  OnlineLookups(const OnlineLookups&) = delete;
  OnlineLookups& operator=(const OnlineLookups&) = delete;

  // Looks `call` up on a worker thread; when the answer is ready, `message` (wParam and lParam
  // 0) is posted to `window`. While a look-up runs, `call` waits behind it in place of any call
  // that waited before, and the running one's answer is dropped. False when none will start:
  // ended, or the server is remembered as not answering.
  bool start(std::string call, gui::Handle window, std::uint32_t message);
  // The finished answer, taken, when it belongs to `call`; nothing otherwise (an answer for
  // another call is dropped).
  std::optional<radio::OnlineAnswer> take(std::string_view call);
  // Whether a look-up runs or waits.
  bool busy() const;
  // The look-up done on the calling thread, within the look-up's budget (after a running one).
  // Empty when ended or the server is remembered as not answering.
  radio::OnlineAnswer lookUpNow(std::string_view call);

  // Why this server gave no answer, the first time it is asked after the failure was noted; ""
  // otherwise. The one report of an outage belongs to whoever gets the text.
  std::string takeOutageReport() const;
  // Why this server gave no answer; "" when it has not failed or the pause after it is over.
  std::string outage() const;

  std::string hostAddress() const;
  // Gives up a running look-up (its worker ends soon on its own, its answer dropped) and makes
  // no more. Never waits. Harmless twice.
  void end();

 private:
  struct Shared;
  static void run(std::shared_ptr<Shared> shared, std::string call);

  std::size_t settingsKey_;  // names the settings in the session's outage memory
  std::string host_;
  std::shared_ptr<Shared> shared_;  // also held by a running worker; null after end()
};

// Forgets every remembered outage (tests).
void forgetOnlineOutages();

// The budget of each online look-up for engines made while the guard lives (tests shorten it).
class OnlineBudgetGuard {
 public:
  explicit OnlineBudgetGuard(std::chrono::milliseconds budget);
  ~OnlineBudgetGuard();
  OnlineBudgetGuard(const OnlineBudgetGuard&) = delete;
  OnlineBudgetGuard& operator=(const OnlineBudgetGuard&) = delete;

 private:
  std::chrono::milliseconds previous_;
};
// The budget engines take now.
std::chrono::milliseconds onlineBudget();

}  // namespace lookups

// One CAT protocol family: the bytes it sends for each operation of the controller, how it reads
// the answers, and what it takes from what the transceiver sends by itself. The controller owns
// the port, the pauses and the windows; a family only speaks through CatSession. A new family is
// a CatFamily in a file of its own and a case in makeCatFamily; the mode translation
// (translateMode with its modeOrder) is the controller's, so no family sends a mode that
// matches no row. A family holds no state: the requests run on the link's thread, what the
// transceiver sends by itself is taken on the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "station/cat/cat_conversions.h"

namespace station::cat {

// The order a reading reaches the windows in.
enum class DeliveryOrder {
  // Mode to the QSO entry window, then the manual window; frequency the same way.
  kEntryFirst,
  // The manual window (mode, frequency), then the QSO entry window, whose focus is noted first
  // and given back afterwards when the manual window is registered.
  kManualFirst,
};

// What one answer check found; the controller hands it to the registered windows, mode before
// frequency, the report last.
struct CatReading {
  std::optional<CatMode> mode = {};
  // A mode code no family holds: the entry window gets an empty mode text, DEF_VMODE is kept.
  bool modeUnknown = false;
  std::optional<QrgPair> qrg = {};
  std::optional<std::string> report = {};  // 7 characters
  DeliveryOrder order = DeliveryOrder::kEntryFirst;
  // The mode reaches the entry window even with CatNoModeXfer on.
  bool modeAlways = false;
  bool empty() const { return !mode && !modeUnknown && !qrg && !report; }
};

// What every family speaks to: the settings, the registered windows and the error box. On the
// GUI thread it is the controller, for what the transceiver sends by itself; on the link's
// thread it is the conversation, which hands readings and boxes to the GUI thread in order.
class CatSink {
 public:
  virtual const settings::VEL_DEFINITIONS& settings() const = 0;
  // Hands a reading to the registered windows.
  virtual void deliver(const CatReading& reading) = 0;
  // An error box owned by the controller.
  virtual void showError(std::string_view text) = 0;
  // The "Transceiver does not respond!" box, German when the interface is.
  void reportNoResponse();

 protected:
  ~CatSink() = default;
};

// The port as a family's requests see it, on the link's thread (catcontrol_worker.h).
class CatSession : public CatSink {
 public:
  // The synchronous request: send(bytes), pause(pauseMs), await(awaited).
  virtual bool request(std::string_view bytes, int awaited, std::uint32_t pauseMs) = 0;
  // Discards what is pending from the transceiver, then writes `bytes` one character at a
  // time; nothing awaited. What was written before still goes out whole.
  virtual void send(std::string_view bytes) = 0;
  // Sleeps `ms`.
  virtual void pause(std::uint32_t ms) = 0;
  // Waits up to 5 seconds until at least `awaited` characters are pending; true when they
  // came.
  virtual bool await(int awaited) = 0;
  // The next pending character; nullopt when none is waiting, and once a request has taken
  // kLongestKept characters (what a flooding transceiver sends beyond is dropped).
  virtual std::optional<unsigned char> take() = 0;

 protected:
  ~CatSession() = default;
};

// What a reader keeps of a line that never ends an answer (a maker the controller does not
// speak to, a wrong baud rate, a flood), and takes for one request: more than the longest
// answer of any family.
inline constexpr std::size_t kLongestKept = 4096;

class CatFamily {
 public:
  virtual ~CatFamily() = default;

  // GETMODEFROMXCVR: one read cycle; true when the transceiver answered in time.
  virtual bool readMode(CatSession& s) = 0;
  // GETQRGFROMXCVR.
  virtual bool readQrg(CatSession& /*s*/) { return true; }
  // GETSMETERFROMXCVR: `qsoMode` decides the report's form.
  virtual bool readSmeter(CatSession& /*s*/, std::string_view /*qsoMode*/) { return true; }
  // PUTQRGTOXCVR with the offset already taken off.
  virtual bool sendQrg(CatSession& s, std::int64_t hz) = 0;
  // PUTMODETOXCVR with the mode already translated (translateMode with modeOrder()).
  virtual bool sendMode(CatSession& s, CatMode mode) = 0;
  // SWITCHKENWOODAUTOINFO.
  virtual void switchAutoInfo(CatSession& /*s*/, bool /*on*/) {}
  // A character the transceiver sent by itself was appended to `received`; at the end of an
  // answer the family checks it and empties `received`.
  virtual void received(CatSink& s, std::string& received) = 0;
  // The family's order of the modes after the sidebands (translateMode).
  virtual std::span<const CatMode> modeOrder() const = 0;
};

// Reads every pending character and hands each answer that ends in `end` to `answer`, the
// terminator included; characters after the last terminator are dropped.
void drainAnswers(CatSession& s, char end, const std::function<void(std::string_view)>& answer);

// The family the first character of the maker selects ("I" Icom, "K" and "E" Kenwood, "Y"
// Yaesu: ASCII for the models 450, 950 and 2000, five-byte blocks otherwise); null for a maker the
// controller does not speak to, which then sends nothing and answers TRUE everywhere.
std::unique_ptr<CatFamily> makeCatFamily(const settings::VEL_DEFINITIONS& d);

// Whether the maker's family is polled by the controller's timer ("Y").
bool polledFamily(const settings::VEL_DEFINITIONS& d);

}  // namespace station::cat

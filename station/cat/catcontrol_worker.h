// The serial CAT controller's conversation with the transceiver, held on a thread of its own
// (request_worker.h) so that a transceiver that is silent, slow, floods or sends junk never
// holds the GUI thread: each request runs one operation of the family, with the family's
// bytes, pauses and answer waits, on the port the controller opened. Readings and boxes come
// back as answers in the order they arose, and the end of each request with its result. A
// failed mode read drops the reads queued after it, as a read cycle stops there.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/serial/serial.h"
#include "settings/settings.h"
#include "station/cat/cat_family.h"
#include "station/cat/request_worker.h"

namespace station::cat {

// The port the controller opened, shared with the link's thread. Whoever uses it holds the
// lock, which the thread takes only for a port call, never across a pause or a wait: so the
// GUI thread can close the port at the end while the thread sleeps, and a new controller can
// open it at once. Once the link has ended, the thread closes it when the GUI thread could not.
struct SharedPort {
  explicit SharedPort(gui::Handle notify) : port(notify) {}
  std::mutex mutex;
  serial::Serial port;
  bool threadEnded = false;          // the link's thread has let go of it (under the lock)
  std::condition_variable released;  // threadEnded turned true
};

enum class CatRequestKind {
  kMode,      // GETMODEFROMXCVR
  kPoll,      // the same for the poll timer, whose restart waits for the result
  kQrg,       // GETQRGFROMXCVR
  kSmeter,    // GETSMETERFROMXCVR
  kInfo,      // PUTIFTOKENWOOD / PUTIFTOYAESU
  kSetQrg,    // PUTQRGTOXCVR
  kSetMode,   // PUTMODETOXCVR
  kAutoInfo,  // SWITCHKENWOODAUTOINFO
  kWrite,     // CATWRITE, and the fixed blocks by name
};

struct CatRequest {
  CatRequestKind kind = CatRequestKind::kMode;
  // The settings as they were when asked; never null.
  std::shared_ptr<const settings::VEL_DEFINITIONS> settings = {};
  std::string text = {};         // kSmeter: the QSO's mode; kWrite: the bytes
  std::int64_t hz = 0;           // kSetQrg, the offset taken off
  CatMode mode = CatMode::kUsb;  // kSetMode, translated
  bool on = false;               // kAutoInfo; kWrite: the pending input is flushed first

  bool isRead() const;
  // Writes are never merged: each one's bytes go out.
  bool merges() const { return kind != CatRequestKind::kWrite; }
};

struct CatAnswer {
  enum class What {
    kReading,  // `reading` for the registered windows
    kError,    // the error box with `text`
    kFlood,    // the transceiver sent more than one request takes; the rest was dropped
    kDone,     // the request of `kind` ended with `ok`; kInfo: `text` is the answer
  };
  What what = What::kDone;
  CatRequestKind kind = CatRequestKind::kMode;
  bool ok = true;
  CatReading reading = {};
  std::string text = {};
};

class CatWorker : public RequestWorker<CatRequest, CatAnswer> {
 public:
  static constexpr std::uint32_t kAnswerWaitMs = 5000;
  static constexpr std::uint32_t kPendingStepMs = 10;  // between looks at the pending count

  // Speaks to `port` (open) with the family of `d`.
  CatWorker(gui::Handle notify, std::uint32_t message, std::shared_ptr<SharedPort> port,
            const settings::VEL_DEFINITIONS& d);
};

}  // namespace station::cat

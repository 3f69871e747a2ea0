// The active log as a live score window reads it: its own server, read-only and shared, in record
// order (the log's own orders detached, deleted records included), and the number of the last
// record it has counted, so that an update reads only the records appended since. GUI thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "contest/live_period.h"
#include "contest/live_scores.h"

namespace data {
class LOG_FILE;
}
namespace gui {
class Window;
}

namespace contest {

class LiveLog {
 public:
  LiveLog();
  ~LiveLog();
  LiveLog(const LiveLog&) = delete;
  LiveLog& operator=(const LiveLog&) = delete;

  // The next read starts at the first record, on the log the configuration names then (another
  // log may have been chosen since).
  void restart() {
    close();
    counted_ = 0;
  }
  // Hands `each` every record after the last one counted that lies in `period`, in record order,
  // opening the log when it is not open. When the configuration names another log than the one
  // counted so far, `fromZero` is called first and that log is read from its first record. A
  // table-layer failure (the log cannot be opened or read) is told once in a box owned by
  // `window`; the records counted before it stay counted and the server is closed, to be opened
  // again by the next read. False after a failure.
  bool readNew(gui::Window& window, const LivePeriod& period,
               const std::function<void(const LiveQso&)>& each,
               const std::function<void()>& fromZero);
  void close();
  bool isOpen() const;

 private:
  bool open();

  std::unique_ptr<data::LOG_FILE> server_;
  std::string counting_;       // the log table the counts so far come from
  std::uint32_t counted_ = 0;  // the last record handed on or left out by the period
};

}  // namespace contest

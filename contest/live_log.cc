/*
 * Reads the active log for a live score window and hands on the records it has not yet seen.
 * readNew() checks which log is configured, opens it if need be and walks from counted_ + 1 to the
 * last record; counted_ outlives close(), so a read after a failure resumes where the last one
 * stopped.
 */
#include "contest/live_log.h"

#include <charconv>
#include <string>

#include "data/log_file.h"
#include "data/log_location.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window.h"
#include "platform/lang/texts.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace contest {

namespace {
namespace live_log {

// Reads a blank-filled number field. from_chars skips no blanks, hence the search for the first
// other character: "  20" gives 20. Blank, non-numeric or overflowing text gives 0, and reading
// stops at the first non-digit.
std::uint32_t number(const std::string& raw) {
  const std::size_t first = raw.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  std::uint32_t n = 0;
  std::from_chars(raw.data() + first, raw.data() + raw.size(), n);
  return n;
}

void tellFailure(gui::Window& window, const std::string& reason) {
  gui::messageBox(
      &window,
      lang::pick("Das Log kann nicht gelesen werden: ", "The log cannot be read: ") + reason,
      window.caption(), gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace live_log
}  // namespace

// Defined here and not in the header, where LOG_FILE is only declared: the unique_ptr needs the
// complete type to destroy it.
LiveLog::LiveLog() = default;
LiveLog::~LiveLog() {
  close();
}

bool LiveLog::isOpen() const {
  return server_ && server_->used();
}

bool LiveLog::open() {
  server_ = std::make_unique<data::LOG_FILE>(xbase::Value(true));
  if (!server_->used()) {
    server_.reset();
    return false;
  }
  // Record order, and the log's own index is never touched by this server.
  server_->area().clearIndex();
  // Deleted records are read too, so a recount meets the same records as the updates before it.
  server_->area().setDeletedShown(true);
  return true;
}

void LiveLog::close() {
  if (server_) server_->close();
  server_.reset();
}

bool LiveLog::readNew(gui::Window& window, const LivePeriod& period,
                      const std::function<void(const LiveQso&)>& each,
                      const std::function<void()>& fromZero) {
  try {
    // Another log chosen since: its QSOs are not the ones counted, nor the old log's its new ones.
    if (const std::string configured = data::logTablePath(); configured != counting_) {
      // Must run before counted_ is cleared, as a count above 0 is the sign that the caller's
      // score holds figures of the other log. On a first read, or after restart(), there is
      // nothing to drop.
      if (counted_ > 0 && fromZero) fromZero();
      close();
      counted_ = 0;
      counting_ = configured;
    }
    if (!isOpen() && !open()) {
      live_log::tellFailure(window, data::logTablePath());
      return false;
    }
    table::WorkArea& log = server_->area();
    const int band = log.fieldPos("BAND"), date = log.fieldPos("DATUM"),
              azeit = log.fieldPos("AZEIT"), dxcc = log.fieldPos("DXCC"), cn = log.fieldPos("CN"),
              suffix = log.fieldPos("SUFFIX"), wpx = log.fieldPos("WPX"),
              locator = log.fieldPos("LOCATOR"), points = log.fieldPos("POINTS"),
              dig = log.fieldPos("DIG");
    // Taken once: with counted_ at 120 and 123 records, this call reads 121 to 123, and a record
    // appended meanwhile waits for the next call.
    const std::uint32_t last = log.lastRec();
    // Reused for every record, so `each` must copy what it wants to keep.
    LiveQso qso;
    for (std::uint32_t r = counted_ + 1; r <= last; ++r) {
      log.goTo(r);
      qso.date = log.fieldGetRaw(date);
      qso.azeit = log.fieldGetRaw(azeit);
      if (period.contains(qso.date, qso.azeit)) {
        qso.band = static_cast<int>(live_log::number(log.fieldGetRaw(band)));
        qso.dxcc = log.fieldGetRaw(dxcc);
        qso.cn = log.fieldGetRaw(cn);
        qso.suffix = log.fieldGetRaw(suffix);
        qso.wpx = log.fieldGetRaw(wpx);
        qso.locator = log.fieldGetRaw(locator);
        qso.points = live_log::number(log.fieldGetRaw(points));
        // The DIG field may be absent from the table; position 0 then gives an empty text.
        qso.dig = dig ? log.fieldGetRaw(dig) : std::string();
        each(qso);
      }
      // Advanced only after `each` has returned, so a record whose reading fails is tried again.
      // Records outside the period advance it as well: a changed period reaches them only after
      // restart().
      counted_ = r;
    }
    return true;
  } catch (const xbase::RuntimeError& e) {
    close();
    // A handled error has been shown by the error handler already.
    if (!e.handled()) live_log::tellFailure(window, e.what());
    return false;
  }
}

}  // namespace contest

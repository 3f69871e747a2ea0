/*
 * Marks log QSOs as sent by walking the printed copy and matching each key in the log. The in-view
 * variant wraps this in a switch of order and restores the view whether the booking ends or
 * throws.
 */
#include "qsl/qsl_booking.h"

#include <set>
#include <vector>

#include "exchange/label_run.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/strings.h"

namespace qsl {
namespace {

using xbase::Value;

// Has to be built like the keys walkPrintedUpTo hands out, since the scan compares them for
// equality.
std::string keyHere(const table::DbServer& t) {
  return t.fieldGet(Value("CALLSIGN")).asString() +
         xbase::DTOS(t.fieldGet(Value("DATUM")).asDate()) + t.fieldGet(Value("AZEIT")).asString();
}

}  // namespace

void bookPrintedUpTo(table::DbServer& log, table::DbServer& printed, const std::string& callsign,
                     const std::string& sent) {
  std::set<std::uint32_t> booked;
  walkPrintedUpTo(printed, callsign, [&](const std::string& key) {
    std::vector<std::uint32_t> candidates;
    if (log.seek(Value(key), false))
      for (; !log.eof() && keyHere(log) == key; log.skip(1)) candidates.push_back(log.recNo());
    const std::uint32_t record = bookedRecord(log, printed, candidates, booked);
    // The scan left the log past the run, hence the goTo; record 0 means nothing to book.
    if (record && log.goTo(record)) log.fieldPut(Value("GQSL"), Value(sent));
  });
}

void bookPrintedInView(table::DbServer& log, table::DbServer& printed, const std::string& callsign,
                       const std::string& sent, const xbase::Value& viewOrder) {
  const std::uint32_t at = log.recNo();
  log.suspendNotification();
  log.setOrder(Value(std::string("log1")));
  // Runs on both exits; notices are released only once order and position are back, so the windows
  // see the restored view.
  const auto giveBack = [&] {
    log.commit();
    log.setOrder(viewOrder);
    log.goTo(at);
    log.resetNotification();
    log.notify(table::kNotifyFileChange);
  };
  try {
    bookPrintedUpTo(log, printed, callsign, sent);
  } catch (...) {
    giveBack();
    throw;
  }
  giveBack();
}

}  // namespace qsl

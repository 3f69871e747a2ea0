// The QSL return counts of a date range: QSOs, cards sent, received, answered, to send and
// awaited (with their direct shares), read in one pass over the log in record order. Both
// letters of each QSL pair count, whatever the interface language.
#pragma once

#include <cstdint>
#include <string>

#include "platform/xbase/date.h"

namespace table {
class WorkArea;
}

namespace qsl {

struct QslCounts {
  std::uint32_t qsos = 0;
  std::uint32_t sent = 0, sentDirect = 0;
  std::uint32_t received = 0, receivedDirect = 0;
  std::uint32_t answered = 0;  // sent cards that came back
  std::uint32_t toSend = 0, toSendDirect = 0;
  std::uint32_t awaited = 0, awaitedDirect = 0;
  bool operator==(const QslCounts&) const = default;
};

// Counts the records of the open `log` whose DATUM lies in [from, to], both ends included; an
// empty `from` sets no lower bound, an empty `to` admits only undated records. REQUIRES: `log`
// is open on a log-shaped table with no controlling order.
QslCounts countQslCards(table::WorkArea& log, xbase::Date from, xbase::Date to);

// `part` of `whole` in whole per cent, halves up, followed by "%"; "0" when `whole` is 0.
std::string qslShare(std::uint32_t part, std::uint32_t whole);

}  // namespace qsl

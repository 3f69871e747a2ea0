#include "qsl/qsl_booking.h"

#include <set>

#include "exchange/label_run.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/strings.h"

namespace qsl {
namespace {

using xbase::Value;

std::string keyHere(const table::DbServer& t) {
  return t.fieldGet(Value("CALLSIGN")).asString() +
         xbase::DTOS(t.fieldGet(Value("DATUM")).asDate()) + t.fieldGet(Value("AZEIT")).asString();
}

// The fields a print copy holds as the log does, which tell QSOs of one key apart; one that
// either table lacks tells nothing.
bool sameQso(const table::DbServer& log, const table::DbServer& printed) {
  for (const char* f : {"PREFIX", "BAND", "MODE", "FREQ"})
    if (log.fieldPos(f) && printed.fieldPos(f) &&
        !(log.fieldGet(Value(f)) == printed.fieldGet(Value(f))))
      return false;
  return true;
}

}  // namespace

void bookPrintedUpTo(table::DbServer& log, table::DbServer& printed, const std::string& callsign,
                     const std::string& sent) {
  std::set<std::uint32_t> booked;
  walkPrintedUpTo(printed, callsign, [&](const std::string& key) {
    if (!log.seek(Value(key), false)) return;
    // A work table of another make may cut a field: then the first record of the key not yet
    // booked stands for the QSO.
    std::uint32_t match = 0, free = 0;
    for (; !log.eof() && keyHere(log) == key; log.skip(1)) {
      if (booked.contains(log.recNo())) continue;
      if (!free) free = log.recNo();
      if (sameQso(log, printed)) {
        match = log.recNo();
        break;
      }
    }
    const std::uint32_t record = match ? match : free;
    if (!record || !log.goTo(record)) return;
    booked.insert(record);
    log.fieldPut(Value("GQSL"), Value(sent));
  });
}

}  // namespace qsl

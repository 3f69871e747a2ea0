#include "qsl/qsl_statistics.h"

#include <cmath>
#include <string_view>

#include "platform/table/raw_scan.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"

namespace qsl {
namespace {

std::string_view letter(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

QslCounts countQslCards(table::WorkArea& log, xbase::Date from, xbase::Date to) {
  QslCounts n;
  const int datum = log.fieldPos("DATUM"), gqsl = log.fieldPos("GQSL"), eqsl = log.fieldPos("EQSL"),
            type = log.fieldPos("QSLTYPE");
  // Stored dates are YYYYMMDD, an empty one blanks: their bytes order as the dates do.
  const std::string lower = xbase::DTOS(from), upper = xbase::DTOS(to);
  const bool hideDeleted = !table::deletedVisible();
  table::RawScan scan(log);
  while (scan.next()) {
    if (hideDeleted && !scan.live()) continue;
    const std::string_view d = scan.field(datum);
    if ((!from.empty() && d < lower) || d > upper) continue;
    ++n.qsos;
    const bool direct = letter(scan.field(type)) == "D";
    const std::string_view out = letter(scan.field(gqsl)), in = letter(scan.field(eqsl));
    const bool cardIn = in == "E" || in == "R";
    if (out == "J" || out == "Y") {
      ++n.toSend;
      n.toSendDirect += direct;
    } else if (out == "A" || out == "S") {
      ++n.sent;
      n.sentDirect += direct;
      n.answered += cardIn;
    }
    if (in == "J" || in == "Y") {
      ++n.awaited;
      n.awaitedDirect += direct;
    } else if (cardIn) {
      ++n.received;
      n.receivedDirect += direct;
    }
  }
  return n;
}

std::string qslShare(std::uint32_t part, std::uint32_t whole) {
  if (whole == 0) return "0";
  return std::to_string(static_cast<long>(std::floor(part * 100.0 / whole + 0.5))) + "%";
}

}  // namespace qsl

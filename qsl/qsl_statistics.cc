#include "qsl/qsl_statistics.h"

#include <cmath>
#include <string_view>

#include "platform/table/work_area.h"

namespace qsl {
namespace {

std::string_view letter(const std::string& raw) {
  std::string_view s(raw);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

QslCounts countQslCards(table::WorkArea& log, xbase::Date from, xbase::Date to) {
  QslCounts n;
  const int datum = log.fieldPos("DATUM"), gqsl = log.fieldPos("GQSL"), eqsl = log.fieldPos("EQSL"),
            type = log.fieldPos("QSLTYPE");
  for (log.goTop(); !log.eof(); log.skip()) {
    const xbase::Value v = log.fieldGet(datum);
    const xbase::Date d = v.isDate() ? v.asDate() : xbase::Date();
    if ((!from.empty() && d < from) || d > to) continue;
    ++n.qsos;
    const std::string g = log.fieldGetRaw(gqsl), e = log.fieldGetRaw(eqsl);
    const bool direct = letter(log.fieldGetRaw(type)) == "D";
    const std::string_view out = letter(g), in = letter(e);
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

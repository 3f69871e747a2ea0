#include "awards/statistics/chart_count.h"

#include <algorithm>
#include <charconv>

#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace awards::statistics {
namespace {

// A numeric field's stored text as a whole number; 0 when blank.
int wholeNumber(std::string_view raw) {
  const std::size_t b = raw.find_first_not_of(' ');
  if (b == std::string_view::npos) return 0;
  raw.remove_prefix(b);
  if (!raw.empty() && raw[0] == '+') raw.remove_prefix(1);
  int n = 0;
  std::from_chars(raw.data(), raw.data() + raw.size(), n);
  return n;
}

// Field positions of the log, looked up once per count.
struct Fields {
  explicit Fields(const table::WorkArea& log)
      : datum(log.fieldPos("DATUM")),
        mode(log.fieldPos("MODE")),
        band(log.fieldPos("BAND")),
        cn(log.fieldPos("CN")),
        locator(log.fieldPos("LOCATOR")),
        points(log.fieldPos("POINTS")),
        qthref(log.fieldPos("QTHREF")) {}
  int datum, mode, band, cn, locator, points, qthref;
};

// Whether the range is better read front to back in record order: counting needs no order, and
// over a large share of the log that is several times faster than following the index.
bool readInRecordOrder(table::WorkArea& log, const ChartFilter& filter) {
  if (log.order() == 0) return true;
  return std::uint64_t{rangeEstimate(log, filter.from, filter.to)} * 4 > log.lastRec();
}

// Walks the range; `counted(bandIndex)` sees each record that passes the mode and band filter.
template <typename Counted>
void walkRange(table::WorkArea& log, const ChartFilter& filter, const RecordTick& tick,
               const Fields& f, Counted counted) {
  const std::string first = xbase::DTOS(filter.from), last = xbase::DTOS(filter.to);
  std::string mode;
  if (!xbase::TRIM(filter.mode).empty()) {
    mode = xbase::utf8ToCp1252(filter.mode);
    mode.resize(std::max<std::size_t>(mode.size(), 8), ' ');
  }
  std::uint32_t read = 0;
  const auto visit = [&] {
    ++read;
    if (tick) tick(read);
    if (!mode.empty() && log.fieldGetRaw(f.mode) != mode) return;
    const int band = wholeNumber(log.fieldGetRaw(f.band));
    const auto at = std::find(filter.bands.begin(), filter.bands.end(), band);
    if (at != filter.bands.end()) counted(static_cast<std::size_t>(at - filter.bands.begin()));
  };
  if (readInRecordOrder(log, filter)) {
    const int order = log.order();
    log.setOrder(0);
    for (log.goTop(); !log.eof(); log.skip()) {
      const std::string day = log.fieldGetRaw(f.datum);
      if (day >= first && day <= last) visit();
    }
    log.setOrder(order);
    return;
  }
  log.seek(xbase::Value(filter.from), true);
  for (; !log.eof() && log.fieldGetRaw(f.datum) <= last; log.skip()) visit();
}

}  // namespace

std::vector<int> countPerBand(table::WorkArea& log, const ChartFilter& filter,
                              const RecordTick& tick) {
  std::vector<int> counts(filter.bands.size(), 0);
  walkRange(log, filter, tick, Fields(log), [&](std::size_t band) { ++counts[band]; });
  return counts;
}

int countRange(table::WorkArea& log, const ChartFilter& filter) {
  int n = 0;
  walkRange(log, filter, {}, Fields(log), [&](std::size_t) { ++n; });
  return n;
}

std::array<int, 6> countPerContinent(table::WorkArea& log, const ChartFilter& filter,
                                     const RecordTick& tick) {
  std::array<int, 6> counts{};
  const Fields f(log);
  walkRange(log, filter, tick, f, [&](std::size_t) {
    const std::string cn = log.fieldGetRaw(f.cn);
    const auto at = std::find(kContinents.begin(), kContinents.end(), cn);
    if (at != kContinents.end()) ++counts[static_cast<std::size_t>(at - kContinents.begin())];
  });
  return counts;
}

std::vector<int> countPerDistance(table::WorkArea& log, const ChartFilter& filter,
                                  const DistanceClasses& classes, const OwnPositions& own,
                                  const RecordTick& tick) {
  std::vector<int> counts(classes.labels.size(), 0);
  const Fields f(log);
  walkRange(log, filter, tick, f, [&](std::size_t) {
    const double points = wholeNumber(log.fieldGetRaw(f.points));
    const std::string locator = xbase::cp1252ToUtf8(log.fieldGetRaw(f.locator));
    if (const auto km = qsoDistance(points, locator, log.fieldGetRaw(f.qthref), own))
      ++counts[classes.classOf(*km)];
  });
  return counts;
}

std::uint32_t rangeEstimate(table::WorkArea& log, xbase::Date from, xbase::Date to) {
  log.setScope(xbase::Value(from), xbase::Value(to));
  const std::uint64_t keys = log.orderKeyCount();
  log.clearScope();
  return static_cast<std::uint32_t>(keys);
}

}  // namespace awards::statistics

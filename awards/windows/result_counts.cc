/*
 * Counts rows for the award result windows and derives the WAE figures. The two counting functions
 * walk the server's own work area with notifications off, then return to the starting record,
 * switch notifications on and send one completion notice. The WAE path has two steps:
 * readWaeEntities loads points and deletion marks from the result table, and waeFigures turns them
 * into sums and award classes without touching a table. Both steps need the same classic flag,
 * since it selects the points column in one and the cap in the other.
 */
#include "awards/windows/result_counts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "awards/award_status.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace awards {

std::vector<long> topListCounts(table::DbServer& server, std::span<const int> bands) {
  // With two bands counting 3 and 5 the result is {3, 5, 8}; a closed server gives zeros in the
  // same size.
  std::vector<long> counts(bands.size() + 1, 0);
  if (!server.used()) return counts;
  std::vector<int> status;
  // A band without its DSTATUS column keeps its place here and is passed over below, so counts[k]
  // still belongs to bands[k].
  for (int band : bands) status.push_back(server.fieldPos("DSTATUS" + std::to_string(band)));
  const int deleted = server.fieldPos("DEL_CTRY");
  const std::uint32_t at = server.recNo();
  table::WorkArea& area = server.area();
  server.suspendNotification();
  for (area.goTop(); !area.eof(); area.skip()) {
    if (deleted > 0 && area.fieldGet(deleted).asNumber() == 1) continue;
    for (std::size_t k = 0; k < status.size(); ++k)
      if (status[k] > 0 &&
          classifyStatus(area.fieldGet(status[k]).asString()) == EntryStatus::kConfirmed)
        ++counts[k];
  }
  for (std::size_t k = 0; k < status.size(); ++k) counts.back() += counts[k];
  // The old record is restored before notifications resume, so that listeners do not meet the end
  // position of the walk.
  area.goTo(at);
  server.resetNotification();
  server.notify(table::kNotifyCompletion);
  return counts;
}

StatusCounts statusCounts(table::DbServer& server) {
  StatusCounts n;
  // Without a DSTATUS column the row count stays 0 too, even if the table has rows.
  const int status = server.used() ? server.fieldPos("DSTATUS") : 0;
  if (status <= 0) return n;
  const std::uint32_t at = server.recNo();
  table::WorkArea& area = server.area();
  server.suspendNotification();
  for (area.goTop(); !area.eof(); area.skip()) {
    ++n.rows;
    switch (classifyStatus(area.fieldGet(status).asString())) {
      case EntryStatus::kConfirmed:
        ++n.confirmed;
        break;
      case EntryStatus::kWorked:
        ++n.worked;
        break;
      case EntryStatus::kMissing:
        ++n.missing;
        break;
    }
  }
  area.goTo(at);
  server.resetNotification();
  server.notify(table::kNotifyCompletion);
  return n;
}

WaeFigures waeFigures(std::span<const int> bandCounters, std::span<const WaeEntity> entities,
                      bool classic) {
  WaeFigures f;
  // Fewer than twelve counters are allowed; the absent ones read as 0.
  const auto counter = [&](std::size_t i) { return i < bandCounters.size() ? bandCounters[i] : 0; };
  if (classic) {
    for (int i : kClassicBandIndexes) f.bandPoints.push_back(counter(i));
  } else {
    for (std::size_t i = 0; i < 12; ++i) f.bandPoints.push_back(counter(i));
  }
  f.bands = static_cast<int>(
      std::count_if(f.bandPoints.begin(), f.bandPoints.end(), [](int n) { return n > 0; }));
  const int cap = classic ? 4 : 5;
  for (const WaeEntity& e : entities) {
    const int kind = e.deleted ? 1 : 0;
    // Negative points count as 0 and so cannot lower the sums.
    const int p = std::max(e.points, 0);
    ++f.entities[kind];
    f.total[kind] += p;
    // An entity with 7 points adds 7 to total but 5 to eligible, or 4 for the classic award.
    f.eligible[kind] += std::min(p, cap);
    if (p > 0) ++f.countries[kind];
    if (!classic && !e.deleted && p >= 5) ++f.trophy;
  }
  const int eligible = f.eligible[0] + f.eligible[1];
  const int countries = f.countries[0] + f.countries[1];
  // The first three classes take current and deleted entities together, the last one current
  // entities alone. For example, 160 eligible points from 48 countries reach classes[0] but not
  // classes[1], which needs 50 countries.
  f.classes[0] = eligible >= 100 && countries >= 40;
  f.classes[1] = eligible >= 150 && countries >= 50;
  f.classes[2] = eligible >= 200 && countries >= 60;
  f.classes[3] = !classic && f.eligible[0] >= 300 && f.countries[0] >= 70;
  return f;
}

std::optional<std::vector<WaeEntity>> readWaeEntities(const std::string& path, bool classic) {
  std::vector<WaeEntity> out;
  table::WorkArea area;
  xbase::Error error;
  if (!area.tryUse(path, "WAE_DIPLOM", {.shared = true, .readOnly = true}, &error)) {
    // Zeros alone would read as a log with nothing confirmed.
    xbase::raise(std::move(error));
    // Reached when the error handler returns; the caller can tell this from an empty table, which
    // gives an empty list.
    return std::nullopt;
  }
  const int points = area.fieldPos(classic ? "PUNKTE4" : "PUNKTE");
  const int deleted = area.fieldPos("DEL_WAE");
  if (points == 0) return out;
  for (area.goTop(); !area.eof(); area.skip()) {
    WaeEntity e;
    e.points = static_cast<int>(area.fieldGet(points).asNumber());
    e.deleted = deleted > 0 && area.fieldGet(deleted).asNumber() > 0;
    out.push_back(e);
  }
  return out;
}

}  // namespace awards

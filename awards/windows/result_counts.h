// The figures the award result windows count over their result table: the DXCC top list and
// the WAE award figures. Plain functions over rows, tested without a window.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace table {
class DbServer;
}

namespace awards {

// Top list: per band of `bands` (block order) the current entities whose status on that band is
// confirmed, then the sum of the band counts (entity-band pairs). Reads the rows of `server`
// from its first in its order (DEL_CTRY and "DSTATUS<band>") with its notifications suspended,
// and leaves it on the record it stood on.
std::vector<long> topListCounts(table::DbServer& server, std::span<const int> bands);

// The rows of a single-status result table by the class of DSTATUS.
struct StatusCounts {
  long rows = 0, confirmed = 0, worked = 0, missing = 0;
};
// Counts every row of `server` with its notifications suspended, and leaves it
// on the record it stood on.
StatusCounts statusCounts(table::DbServer& server);

// One entity of the WAE result table: PUNKTE (or PUNKTE4 for the classic award) and whether
// DEL_WAE marks it deleted.
struct WaeEntity {
  int points = 0;
  bool deleted = false;
};

struct WaeFigures {
  std::vector<int> bandPoints;  // the shown bands' confirmed counters
  int bands = 0;                // bands with a counter above 0
  int entities[2] = {0, 0};     // [0] current, [1] deleted
  int countries[2] = {0, 0};    // entities with points
  int trophy = 0;               // current entities with 5 points or more (WAE award only)
  int total[2] = {0, 0};
  int eligible[2] = {0, 0};  // points capped at 5 (classic: 4) per entity
  // WAE III, II, I, and WAE-TOP (never for the classic award).
  std::array<bool, 4> classes = {false, false, false, false};
};

// The twelve bands' positions (0-based) that the classic award counts: 160, 80, 40, 20, 15, 10 m.
inline constexpr int kClassicBandIndexes[] = {0, 1, 2, 4, 6, 8};

// The figures of the WAE award (`classic` false: twelve bands, cap 5, WAE-TOP) or the classic
// award (six bands, cap 4) from the per-band confirmed counters of the twelve bands and the
// entities.
WaeFigures waeFigures(std::span<const int> bandCounters, std::span<const WaeEntity> entities,
                      bool classic);

// The entities of the WAE result table file `path` (PUNKTE, or PUNKTE4 with `classic`), read
// shared. One that cannot be opened goes to the run-time error handler (an error box) and gives
// nothing.
std::optional<std::vector<WaeEntity>> readWaeEntities(const std::string& path, bool classic);

}  // namespace awards

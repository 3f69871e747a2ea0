// The counts of the two summaries over the whole log: per band and per mode (group), how many
// DXCC entities or DOKs are confirmed by a received paper card (EQSL "E" or "R") and how many
// are only worked. Each entity or DOK adds at most one to a band or mode, as confirmed or as
// worked. One pass over the stored records in file order; records the table layer hides (deleted
// ones while they are hidden) stay out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "awards/summaries/summary_sources.h"
#include "exchange/award_modes.h"

namespace table {
class WorkArea;
}

namespace awards::summaries {

// Confirmed and worked-only counts of active and of deleted entities.
struct EntityCounts {
  int acfm = 0, awkd = 0, dcfm = 0, dwkd = 0;
  bool operator==(const EntityCounts&) const = default;
};

// The mode rows of the DXCC summary: mixed, phone, CW, RTTY, satellite.
inline constexpr int kModeRows = 5;

struct DxccSummaryRun {
  std::vector<int> bands = {};                  // the band table's numbers, in table order
  ModeList modes = {};                          // the DXCC award's 24 mode names
  std::vector<Entity> entities = {};            // readEntities()
  std::vector<AdditionalCode> additional = {};  // readAdditionalCodes()
};

struct DxccSummary {
  std::vector<EntityCounts> bands = {};  // parallel to the run's bands
  std::array<EntityCounts, kModeRows> modes{};
  int active = 0, deleted = 0;  // entities with DEL_CTRY 0 and 1, with QSOs or without
};

// The DXCC summary of the open log `log`. A QSO counts for the entity of its DXCC and for the
// entity whose first additional code it is, on its band when the band is one of the run's (band
// 0 and other bands count nowhere, not even as mixed), in "M" and in the first mode group whose
// names hold its trimmed MODE exactly (phone, CW, RTTY, satellite; an empty group is "SSB",
// "CW", "RTTY" or "SAT"). An entity whose DEL_CTRY is 1 counts in the deleted columns.
DxccSummary countDxccSummary(table::WorkArea& log, const DxccSummaryRun& run);

struct DokSummaryRun {
  std::string prefix = {};                  // the chosen country; "DL..." takes every DXCC "DL*"
  std::optional<std::string> homeQth = {};  // only QSOs of this QTHREF
  std::array<std::string, 6> modes = {};    // compared with MODE over its 8 characters
  std::vector<int> bands = {};              // the band table's numbers, in table order
  std::vector<std::string> doks = {};       // readDoks(): the DOKs that count
};

struct DokSummary {
  std::array<int, 6> modeConfirmed{}, modeWorked{};
  std::vector<int> bandConfirmed = {}, bandWorked = {};  // parallel to the run's bands
};

// The DOK summary of the open log `log`: QSOs of the country with a DOK of the run's list and
// without a PREFIX count for the mode among the six whose name equals MODE (the first such) and
// for their band when it is one of the run's, each on its own.
DokSummary countDokSummary(table::WorkArea& log, const DokSummaryRun& run);

// The DOK summary's country test on a stored DXCC: "DL" compares two characters, any other
// prefix the whole padded code.
bool inCountry(std::string_view storedDxcc, std::string_view prefix);

// Whether a paper card was received: EQSL "E" or "R".
bool cardReceived(std::string_view eqsl);

// The number a stored numeric field holds; -1 when it holds none.
int storedNumber(std::string_view stored);

// QTHREF against a home QTH number, both without surrounding blanks.
bool sameHomeQth(std::string_view storedQthref, std::string_view homeQth);

}  // namespace awards::summaries

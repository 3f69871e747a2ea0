// Finding the log QSO a LoTW report record confirms, as the confirmation service itself matches
// two QSOs: the same callsign and band, the same mode (or mode group, where the report gives
// APP_LoTW_MODEGROUP), and begin times at most 30 minutes apart (the service's window, across
// midnight too). Only a single match is booked; a record that matches no QSO or several is
// reported, never booked on a guess.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maintenance/lotw_report.h"
#include "platform/table/work_area.h"

namespace maintenance {

inline constexpr int kLotwTimeWindow = 30;  // minutes either side

// The service's mode group of a log mode: "CW", "PHONE", "IMAGE" or "DATA" (every other mode);
// a submode counts as its ADIF mode.
std::string lotwModeGroup(std::string_view mode);

// Whether a log QSO's MODE (trimmed) is the record's mode: the record's group when it gives one,
// else its SUBMODE, its MODE, or the log mode's ADIF mode equal to the record's MODE.
bool lotwModeMatches(std::string_view logMode, const LotwRecord& record);

struct LotwMatch {
  int count = 0;            // QSOs that match; 1 books
  std::uint32_t recno = 0;  // the match when count is 1
};

// Looks through `log`'s controlling order log1 (CALLSIGN + DTOS(DATUM) + AZEIT) from the day
// before the record's date to the day after. Several matches narrow to those of the record's own
// MODE or SUBMODE (where it matched by group), then to those at its own minute, when any are left.
LotwMatch findLotwQso(table::WorkArea& log, const LotwRecord& record);

}  // namespace maintenance

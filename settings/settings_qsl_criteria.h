// The QSL criteria (section velmar_config_qsl_criteria): the fields that must also agree before a
// QSO with a station on a band counts as a repeat that needs no card of its own, and the repeat
// test the QSO entry window makes with them.
#pragma once

#include <array>
#include <map>
#include <system_error>

#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

// Criterion numbers: 1 mode, 2 DOK, 3 IOTA, 4 locator, 5 US state, 6 US county, 7-21 AWARD1-15.
inline constexpr int kQslCriteria = 21;

void readQslCriteria(const ConfigReader& reader, VEL_DEFINITIONS& record);
// The switch of criterion n (1-21).
bool qslCriterion(const VEL_DEFINITIONS& record, int criterion);

// One band-worked list of the band table for the station being entered: list 0 marks the bands
// of earlier QSOs with the station, list n those whose field of criterion n also agrees.
struct BandWorkedList {
  bool active = false;       // filled for the current callsign
  std::map<int, int> marks;  // band number -> mark (1 worked)
};
using BandWorkedLists = std::array<BandWorkedList, kQslCriteria + 1>;

// 1 when the QSO on `band` is a repeat: list 0's mark for the band, combined by bitwise AND with
// the mark of every switched-on criterion whose list is active and has an entry for the band,
// equals 1; else 0. A criterion that is off, inactive or without an entry changes nothing.
int QSLREPEATTEST(const BandWorkedLists& lists, const VEL_DEFINITIONS& record, int band);

// The twenty-one switches; returns the first failed write (empty on success).
std::error_code PUTINIQSL_CRITERIA(const VEL_DEFINITIONS& record = definitions());

}  // namespace settings

// Printing an award result as a list through the report layer (DIPL_PRINT): which rows the print
// selection keeps, and what each window hands its report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "awards/windows/award_members.h"

namespace awards {

struct AwardPrint {
  std::string_view className;  // DXCCDIPLOM ...
  std::string_view source;     // the name the report files read the result table by
  std::string_view pattern;    // the report files offered in LST_FORM
  std::string_view award;      // the preview title's award and the variables' suffix
  bool asks;                   // the print selection dialog comes first (else: no filter)
  bool deleted;                // the sixth choice and the counters of deleted entities
};

// The print data of `className` (as the member table spells it); null for a window that does not
// print.
const AwardPrint* awardPrint(std::string_view className);

// The report filter of print selection `selection` in the window of `member`: list windows test
// the status text of `german` or English (two characters), matrix windows the row code. nullopt
// when the selection prints nothing there (0, out of range, or 6 without deleted entities).
std::optional<std::string> printFilter(const AwardMember& member, const AwardPrint& print,
                                       std::uint32_t selection, bool german);

}  // namespace awards

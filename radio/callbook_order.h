// Which callbook source its users show: the search order setting ranks the RACB CD, the HamCall
// CD and the online callbook. Every user of the callbook engine decides by this one rule.
#pragma once

#include <string_view>
#include <vector>

namespace radio {

enum CallbookSource { kNoSource = 0, kRacbSource = 1, kBuckSource = 2, kOnlineSource = 3 };

// The sources to try for display, best first, by a search order of three "<source>0<rank>"
// groups ("101202303" when empty). Empty when no group carries rank 1; where two groups carry
// the same rank the last counts.
std::vector<CallbookSource> callbookDisplayOrder(std::string_view order);

}  // namespace radio

// Makes the summaries and the list dialogs of the awards folder known by class name: DXCCSUM,
// DOKSUM, VELDXCCLIST, VELDOKLIST and VELDLTOPLIST with their layouts.
#pragma once

namespace awards {

void registerSummaryClasses();

}  // namespace awards

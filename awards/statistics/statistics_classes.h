// Makes the statistics windows and dialogs of the awards folder known by class name.
#pragma once

namespace awards {

void registerStatisticsClasses();

}  // namespace awards

#include "awards/statistics/statistics_classes.h"

#include "awards/statistics/velnumberstat.h"

namespace awards {

void registerStatisticsClasses() {
  statistics::registerNumberStatClasses();
}

}  // namespace awards

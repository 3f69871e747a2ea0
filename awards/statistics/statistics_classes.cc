#include "awards/statistics/statistics_classes.h"

#include "awards/statistics/graphwindow.h"
#include "awards/statistics/velgraphaxis.h"
#include "awards/statistics/velgraphsel.h"
#include "awards/statistics/velnumberstat.h"

namespace awards {

void registerStatisticsClasses() {
  statistics::registerNumberStatClasses();
  statistics::registerGraphWindowClasses();
  statistics::registerGraphAxisClasses();
  statistics::registerGraphSelClasses();
}

}  // namespace awards

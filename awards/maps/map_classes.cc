#include "awards/maps/map_classes.h"

#include "awards/maps/euroloc_display.h"
#include "awards/maps/europastat.h"
#include "awards/maps/velmap_link.h"

namespace awards {

void registerMapClasses() {
  maps::registerVelMapClasses();
  maps::registerEuroLocDisplayClass();
  maps::registerEuroStatClasses();
}

}  // namespace awards

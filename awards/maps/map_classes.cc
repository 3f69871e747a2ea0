#include "awards/maps/map_classes.h"

#include "awards/maps/dlgscrollbar.h"
#include "awards/maps/dlgscrollbar_el.h"
#include "awards/maps/euroloc_display.h"
#include "awards/maps/europastat.h"
#include "awards/maps/program/map_program.h"
#include "awards/maps/velmap_link.h"

namespace awards {

void registerMapClasses() {
  maps::registerVelMapClasses();
  maps::registerEuroLocDisplayClass();
  maps::registerEuroStatClasses();
  maps::registerScrollbarDialogClasses();
  maps::registerElColourDialogClass();
  maps::program::registerMapProgram();
}

}  // namespace awards

#include "qso/entry/side_pages.h"

#include "qso/pages/log_grid_page.h"

namespace qso {

void registerSidePageClasses() {
  registerLogGridPageClasses();
  defineCopyPrevQsoDialog();
  registerMapsPageClass();
  defineTabQsoAddDxcc();
  registerCallbookPageClass();
  defineTabQsoQslMgr();
  registerNotesPageClass();
  registerAwardsPageClass();
  registerLocatorPageClass();
}

}  // namespace qso

/*
 * Gathers the registrations of the feature folders into a single call that runs them one after
 * another, keeps no state of its own and reports no result. A new folder needs both its include
 * and its call here; without the call its layouts are also missing from the checks that go through
 * allLayouts().
 */
#include "main/program_classes.h"

#include "awards/maps/map_classes.h"
#include "awards/statistics/statistics_classes.h"
#include "awards/summaries/summary_classes.h"
#include "awards/windows/award_window.h"
#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "cluster/cluster_classes.h"
#include "config/config_classes.h"
#include "contest/contest_classes.h"
#include "import/import_classes.h"
#include "lists/lists_classes.h"
#include "log/log_classes.h"
#include "lookups/callbookcd.h"
#include "lookups/cbsearch.h"
#include "lookups/lookup_pickers.h"
#include "maintenance/maintenance_classes.h"
#include "qsl/qsl_classes.h"
#include "qso/qso_data_page.h"
#include "reference/reference_classes.h"
#include "station/station_classes.h"

namespace velmar {

void registerFolderClasses() {
  browse::registerBrowseDialogClasses();
  logbook::registerLogClasses();
  awards::registerStatisticsClasses();
  awards::registerSummaryClasses();
  awards::registerMapClasses();
  awards::registerAwardWindowClasses();
  qsl::registerQslClasses();
  reference::registerReferenceClasses();
  browse::registerBrowseColourClasses();
  station::registerStationClasses();
  // This call brings in the SHOWIOTAS and SHOWUSCOUNTIES pickers; the callbook engine and window
  // have calls of their own below.
  lookups::registerLookupClasses();
  lookups::registerCallbookEngine();
  lookups::registerCallbookWindow();
  lists::registerListsClasses();
  maintenance::registerMaintenanceClasses();
  qso::registerQsoClasses();
  contest::registerContestClasses();
  qsoimport::registerImportClasses();
  cluster::registerClusterClasses();
  config::registerConfigClasses();
}

}  // namespace velmar

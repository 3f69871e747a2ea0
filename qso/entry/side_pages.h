// The entry window's tab pages 2 to 11, each in qso/pages, and their registration by name in one
// call. GUI thread only.
#pragma once

#include "qso/pages/adddxcc_page.h"
#include "qso/pages/awards_page.h"
#include "qso/pages/callbook_page.h"
#include "qso/pages/copy_prevqso_dialog.h"
#include "qso/pages/lastqso_page.h"
#include "qso/pages/locator_page.h"
#include "qso/pages/maps_page.h"
#include "qso/pages/notes_page.h"
#include "qso/pages/postpone_page.h"
#include "qso/pages/prevqso_page.h"
#include "qso/pages/qslmgr_page.h"

namespace qso {

// Registers the page classes (and the copy dialog page 7 opens) by name.
void registerSidePageClasses();

}  // namespace qso

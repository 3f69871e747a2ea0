// Registration by name of every server class of the log database.
#pragma once

namespace data {

// LOGFILE_VO/LOG_FILE, QSOPOSTPONEFILE, SEARCH_FILE, HOMEQTH, VELQSLMGRFILE, USCOUNTYFILE with
// their generated classes and field-description classes, and the index operations that the
// program adds to DBSERVER.
void registerLogDatabaseClasses();

}  // namespace data

// The classes of the maintenance folder that the shell creates by name.
#pragma once

namespace maintenance {

// Registers LOGBACKUP, LOGRESTORE and LOGRESTCF with their layout classes, and the refresh-log
// window with its two questions.
void registerMaintenanceClasses();

}  // namespace maintenance

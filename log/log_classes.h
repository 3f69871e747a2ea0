// The classes of the log folder that other folders create and call by name.
#pragma once

namespace logbook {

// Registers LOGPRINTDATE, the log editor with its pages and the export dialog EDIT_MARK (and
// their layout classes) for creation by class name.
void registerLogClasses();

}  // namespace logbook

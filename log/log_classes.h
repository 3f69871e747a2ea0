// The classes of the log folder that other folders create and call by name.
#pragma once

namespace logbook {

// Registers LOGPRINTDATE and the log editor with its pages (and their layout classes) for
// creation by class name.
void registerLogClasses();

}  // namespace logbook

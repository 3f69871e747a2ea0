// The classes of the log folder that other folders create and call by name.
#pragma once

namespace logbook {

// Registers LOGPRINTDATE (and its layout class) and the QSL image viewer QSLIMAGE for creation by
// class name.
void registerLogClasses();

}  // namespace logbook

// The classes of the log folder that other folders create and call by name.
#pragma once

namespace logbook {

// Registers LOGPRINTDATE, the log editor with its pages, the export dialog EDIT_MARK, the log
// search windows and the QSL image viewer QSLIMAGE (with their layout classes) for creation by
// class name.
void registerLogClasses();

}  // namespace logbook

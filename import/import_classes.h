// The classes of the import folder that other folders create and call by name.
#pragma once

namespace qsoimport {

// Registers QSOIMPORT and its five pages with their layout classes for creation by class name,
// with the operations their owners, pages and buttons call.
void registerImportClasses();

}  // namespace qsoimport

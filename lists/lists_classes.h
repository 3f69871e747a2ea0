// The classes of the lists folder that the shell creates by name.
#pragma once

namespace lists {

// Registers CREATEDIGLISTE (and its layout class) for creation by class name.
void registerListsClasses();

}  // namespace lists

// The classes of the lists folder that the shell creates by name.
#pragma once

namespace lists {

// Registers the windows of this folder (and their layout classes) for creation by class name.
void registerListsClasses();

}  // namespace lists

// The classes of the reference folder that other folders create and call by name.
#pragma once

namespace reference {

// Registers the DOK table editor with its pages (and their layout classes).
void registerReferenceClasses();

}  // namespace reference

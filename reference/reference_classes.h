// The classes of the reference folder that other folders create and call by name.
#pragma once

namespace reference {

// Registers the reference table editors (the seven of the family and the DOK table editor)
// with their pages and layout classes, under their class names.
void registerReferenceClasses();

}  // namespace reference

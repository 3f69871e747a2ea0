// The grid and matrix colour dialogs, the grid context menus and the browse windows' menus as
// classes by name, for the windows that create and call them so.
#pragma once

namespace browse {

// Registers K_BROWSERCOLOR(_VO), K_BRWMATRIXCOLOR(_VO), the five grid context menus and the
// three window menus. REQUIRES: the window layer's and the framework's dialog classes first.
void registerBrowseColourClasses();

}  // namespace browse

// Registers the classes of the locator and beam maps by name: the map program link, the display,
// the two map dialogs and the colour dialog, and the map program of our own under its ProgID.
#pragma once

namespace awards {

void registerMapClasses();

}  // namespace awards

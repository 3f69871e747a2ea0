// The classes of the packet-radio and DX-cluster windows that other folders make by name.
#pragma once

namespace cluster {

// Registers the layouts of the packet-radio windows by resource name, and SERIALMLE.
void registerClusterLayouts();
// Registers those, the DX spot monitor and its DDE classes, the spot lists and their companion
// windows. Called once at start.
void registerClusterClasses();

}  // namespace cluster

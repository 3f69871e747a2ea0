// The classes of the configuration folder that other folders create and call by name.
#pragma once

namespace config {

// Registers KONFIGURATION, K_NEWCFGNAME, K_ALLG and K_ALLG_LIST with their layout classes for
// creation by class name, with the methods their buttons and owners call.
void registerConfigClasses();

}  // namespace config

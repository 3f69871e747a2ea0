// The classes of the configuration folder that other folders create and call by name.
#pragma once

namespace config {

// Registers KONFIGURATION, K_NEWCFGNAME, K_ALLG, K_ALLG_LIST, K_VORBES, K_VORBES_LIST, K_VOREIN,
// K_FIELDS and K_COPY_PREV_QSO with their layout classes for creation by class name, with the
// methods their buttons and owners call.
void registerConfigClasses();

}  // namespace config

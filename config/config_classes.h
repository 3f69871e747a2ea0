// The classes of the configuration folder that other folders create and call by name.
#pragma once

namespace config {

// Registers KONFIGURATION, K_NEWCFGNAME, K_ALLG, K_ALLG_LIST, K_VORBES, K_VORBES_LIST, K_VOREIN,
// K_FIELDS, K_COPY_PREV_QSO, K_FIELDCOLOR, K_SHELLBG, K_BANDPLAN, K_EUROPALOC, K_CONTEST,
// K_QSL_CRITERIA, K_VARIOUS, K_BROWSEREDITMODE, the station link, lookup and spot source dialogs
// with their layout classes for creation by class name, with the methods their buttons and owners
// call.
void registerConfigClasses();

}  // namespace config

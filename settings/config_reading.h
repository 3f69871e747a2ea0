// GETINIVALUES: reads the whole active configuration into the settings record, the log folder
// and name, and the named store entries (paths, fonts, field layout), section by section in a
// fixed order, parsing the file once.
#pragma once

#include <system_error>

#include "settings/settings.h"

namespace settings {

// REQUIRES: the named store holds the INIFILE of the active configuration under VELMARINIFILE;
// anything else raises a Data Type Error.
// Every keyed field is first reset to its unset value, so a section the configuration lacks
// never keeps a value of the configuration read before. May delete the section WindowPos (when
// the screen size changed). Returns the error of a secrets file that was refused or unreadable
// (also in the error log); the configuration is read all the same.
std::error_code GETINIVALUES(VEL_DEFINITIONS& record = definitions());

}  // namespace settings
